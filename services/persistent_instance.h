#pragma once
// The one component of its kind on an object of its own that survives scene loads, made on first use in the
// running engine and forgotten when it is destroyed or the process state is reset:
//   static AdsManager& Instance() { return PersistentInstance<AdsManager>::Get("AdsManager"); }
//   void OnDestroy() override { PersistentInstance<AdsManager>::Forget(this); }
#include "core/game_instances.h"
#include "engine/engine.h"

template <class T>
class PersistentInstance {
 public:
  static T& Get(const char* objectName) {
    T*& slot = Slot();
    if (!slot) {
      engine::Engine& engine = engine::Engine::Current();
      engine::GameObject& object = engine.CreateObject(objectName);
      engine.DontDestroyOnLoad(object);
      slot = &object.template AddComponent<T>();
      GameInstances::Register(GameInstances::Scope::Launch, [] { Slot() = nullptr; });
    }
    return *slot;
  }
  static bool Exists() { return Slot() != nullptr; }
  static void Forget(const T* self) {
    if (Slot() == self) Slot() = nullptr;
  }

 private:
  static T*& Slot() {
    static T* slot = nullptr;
    return slot;
  }
};
