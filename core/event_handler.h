#pragma once
// One bus handler: an owner and one of its member functions, checked at compile time.
//   EventHandler::Bind<&GameController::TurnPlayer>(this)
// Two handlers are equal when owner and member function are the same, whichever call site built them, so a
// handler built afresh at removal finds the one registered earlier.
#include <type_traits>

class EventMessage;

namespace event_handler_detail {

template <class M>
struct MethodTraits {
  static_assert(!std::is_same_v<M, M>, "a bus handler is a member function void (const EventMessage* msg)");
};
template <class C>
struct MethodTraits<void (C::*)(const EventMessage*)> {
  using Owner = C;
};
template <class C>
struct MethodTraits<void (C::*)(const EventMessage*) noexcept> {
  using Owner = C;
};

template <auto Method>
using OwnerOf = typename MethodTraits<decltype(Method)>::Owner;

}  // namespace event_handler_detail

class EventHandler {
 public:
  template <auto Method>
  static EventHandler Bind(event_handler_detail::OwnerOf<Method>* owner) {
    return EventHandler(static_cast<void*>(owner), &Call<Method>);
  }

  // `msg` is null for events published without a message.
  void operator()(const EventMessage* msg) const { call_(owner_, msg); }

  const void* owner() const { return owner_; }
  friend bool operator==(const EventHandler& a, const EventHandler& b) {
    return a.owner_ == b.owner_ && a.call_ == b.call_;
  }

 private:
  using CallFunction = void (*)(void* owner, const EventMessage* msg);

  // One function per member function: its address is the member function's identity.
  template <auto Method>
  static void Call(void* owner, const EventMessage* msg) {
    (static_cast<event_handler_detail::OwnerOf<Method>*>(owner)->*Method)(msg);
  }

  EventHandler(void* owner, CallFunction call) : owner_(owner), call_(call) {}

  void* owner_;
  CallFunction call_;
};
