#pragma once
// Reading a value as a type it does not hold: an event payload of another type, or a stored key read through
// a getter whose type differs from its default's. A programming error, never caught by the game.
#include <stdexcept>
#include <string>
#include <typeinfo>

class InvalidCastError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Readable C++ name of a type, for error messages ("Player*", "std::map<int, int>").
std::string TypeName(const std::type_info& type);
