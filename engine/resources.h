#pragma once
// Text and picture assets by path ("NameList", "Skin/Icon/3"). Registered assets come first (procedural
// pictures, test data); texts are then read from the resource folder as PATH or PATH.txt. A picture may be
// registered as its painter, run the first time the picture is loaded: a run that draws nothing paints nothing.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows from the top
};

class Resources {
 public:
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& Root() const { return root_; }

  void RegisterText(const std::string& path, std::string text);
  void RegisterPicture(const std::string& path, Picture picture);
  void RegisterPicture(const std::string& path, std::function<Picture()> paint);
  bool HasPicture(const std::string& path) const { return pictures_.count(path) > 0 || painters_.count(path) > 0; }

  // Throws ResourceError naming the path and the folder searched when the text is missing.
  const std::string& LoadText(const std::string& path);
  // Null when no such picture is registered; paints a registered painter's picture on first use.
  const Picture* LoadPicture(const std::string& path) const;

 private:
  std::filesystem::path root_;
  std::unordered_map<std::string, std::string> texts_;
  mutable std::unordered_map<std::string, Picture> pictures_;
  mutable std::unordered_map<std::string, std::function<Picture()>> painters_;
};

}  // namespace engine
