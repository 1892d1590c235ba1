#pragma once
// Builds the start screen's skin shop (a grid of SkinItems made from a template) and its match series view
// (the bracket and the level of the next match), hidden under `parent` until the start screen's buttons show
// them.
namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

class SkinsDialog;

SkinsDialog& BuildSkinsDialog(engine::Engine& engine, engine::Transform* parent);
engine::GameObject& BuildMatchSeriesDialog(engine::Engine& engine, engine::Transform* parent);
