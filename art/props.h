#pragma once
// The props in one include: darts and the crown, the skin pendants, the mark adder pads, the trap, balloons,
// roaches and coins, the aiming aids, the flags, and the match arena with its crowd. Each lives in a file of
// its own, named after what it makes.
#include "art/aim_visuals.h"
#include "art/dart_models.h"
#include "art/desk_props.h"
#include "art/flags.h"
#include "art/mark_pads.h"
#include "art/match_arena.h"
#include "art/pendants.h"
