#pragma once
// The payload of one bus event: nothing, or one value. Objects of the game travel as pointers (Player*,
// Dart*), collections and numbers by value (std::map<int, int>, int, float, bool, enums).
#include <any>
#include <type_traits>
#include <utility>

#include "core/invalid_cast_error.h"
#include "engine/component.h"

class EventMessage {
 public:
  // The payload; empty for a message built without one, or built with a null pointer.
  const std::any param;

  EventMessage() = default;
  template <class P>
    requires(!std::is_same_v<std::decay_t<P>, EventMessage>)
  explicit EventMessage(P&& p) : param(MakeParam(std::forward<P>(p))), component_(AsComponent(p)) {}

  // The payload read as T. An empty payload gives T's default (false, 0, 0.0f, the enum's 0, nullptr);
  // a payload of another type throws InvalidCastError. A component pointer also reads as any of its bases.
  template <class T>
  T GetParam() const {
    if (!param.has_value()) return T{};
    if (const T* value = std::any_cast<T>(&param)) return *value;
    if constexpr (std::is_pointer_v<T>) {
      using Pointee = std::remove_pointer_t<T>;
      if (auto* value = std::any_cast<std::remove_const_t<Pointee>*>(&param)) return *value;
      if constexpr (std::is_base_of_v<engine::Component, std::remove_cv_t<Pointee>>)
        if (T cast = dynamic_cast<T>(component_)) return cast;
    }
    throw InvalidCastError("EventMessage: payload of type " + TypeName(param.type()) + " read as " +
                           TypeName(typeid(T)));
  }

 private:
  // A null pointer is no payload, as a null reference would be.
  template <class P>
  static std::any MakeParam(P&& p) {
    using Value = std::decay_t<P>;
    if constexpr (std::is_pointer_v<Value> || std::is_null_pointer_v<Value>) {
      if (p == nullptr) return {};
    }
    return std::any(std::forward<P>(p));
  }
  template <class P>
  static engine::Component* AsComponent(const P& p) {
    using Value = std::decay_t<P>;
    if constexpr (std::is_pointer_v<Value>) {
      using Pointee = std::remove_cv_t<std::remove_pointer_t<Value>>;
      if constexpr (std::is_base_of_v<engine::Component, Pointee>) return const_cast<Pointee*>(p);
    }
    return nullptr;
  }

  engine::Component* const component_ = nullptr;
};
