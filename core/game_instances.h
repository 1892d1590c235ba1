#pragma once
// The game's process-wide state in one place: the records and services it reaches through `Instance` (and
// the static GameConfig) go back to their state at launch with one call. Each stateful instance registers
// its reset when it is first made, so an instance that was never made needs none.
//   GameInstances::ResetForLaunch();     // every test fixture, before its engine builds anything
//   GameInstances::ResetForSceneLoad();  // the scene builder, before it builds a scene
// A launch starts in the launch state; the scene load keeps what outlives loads (GameConfig,
// CurrentLevelData, the stored keys, the bus) and drops only the pointers to the previous scene's components.
namespace GameInstances {

enum class Scope {
  // Lives for the whole run: tables, records, bookkeeping and service singletons.
  Launch,
  // Points at a component of the scene on screen (the sound manager, the idle-interstitial watcher).
  SceneLoad,
};
using ResetFunction = void (*)();

// Registering the same function again changes nothing.
void Register(Scope scope, ResetFunction reset);
// The scene-load resets.
void ResetForSceneLoad();
// Everything: GameConfig, CurrentLevelData, the data store's defaults and tables, the SDK stand-ins, every
// registered reset.
void ResetForLaunch();

}  // namespace GameInstances
