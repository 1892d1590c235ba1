#pragma once
// The mark adder containers placed on the desk, in placement order: payload of "Game.OnInitMarkAddersFinish"
// (read it with msg->GetParam<MarkAdderSet>()).
#include <vector>

class MarkAdderContainer;

using MarkAdderSet = std::vector<MarkAdderContainer*>;
