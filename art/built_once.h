#pragma once
// Art built once per process and shared by every scene load. The art's builders are pure functions of
// their inputs and nobody writes to a mesh once it is built, so what one load built serves every later
// load that asks for the same thing. Keys name the builder and carry the bytes of its inputs:
//   return BuiltOnce(ArtKey("coin", radius, thickness), [&] { return BuildCoin(radius, thickness); });
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace art {

namespace detail {
std::shared_ptr<const void> FindBuilt(const std::string& key, std::type_index type);
// Keeps `value` under `key` unless another thread kept one first; returns the one kept.
std::shared_ptr<const void> KeepBuilt(const std::string& key, std::type_index type, std::shared_ptr<const void> value);

template <class Value>
void AppendBytes(std::string& key, const Value& value) {
  static_assert(std::is_trivially_copyable_v<Value>, "keys carry plain values");
  key.append(reinterpret_cast<const char*>(&value), sizeof(Value));
}
template <class Value>
void AppendBytes(std::string& key, const std::vector<Value>& values) {
  AppendBytes(key, values.size());
  for (const Value& v : values) AppendBytes(key, v);
}
}  // namespace detail

// The builder's name and its inputs: numbers, enums, glm vectors, structs of those without padding, and
// vectors of them.
template <class... Values>
std::string ArtKey(std::string_view builder, const Values&... values) {
  std::string key(builder);
  key.push_back('\0');
  (detail::AppendBytes(key, values), ...);
  return key;
}

// What `build` returns for `key`, built the first time it is asked for.
template <class Build>
auto BuiltOnce(const std::string& key, Build&& build) -> std::invoke_result_t<Build> {
  using Value = std::invoke_result_t<Build>;
  const std::type_index type(typeid(Value));
  std::shared_ptr<const void> found = detail::FindBuilt(key, type);
  if (!found) found = detail::KeepBuilt(key, type, std::make_shared<const Value>(build()));
  return *static_cast<const Value*>(found.get());
}

}  // namespace art
