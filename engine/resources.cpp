/*
 * Serves texts and pictures from maps that also act as caches: a text read from disk or a picture
 * painted on demand is stored under its path and found there next time.
 */
#include "engine/resources.h"

#include <fstream>
#include <sstream>

namespace engine {

void Resources::RegisterText(const std::string& path, std::string text) { texts_[path] = std::move(text); }

void Resources::RegisterPicture(const std::string& path, Picture picture) {
  painters_.erase(path);
  pictures_[path] = std::move(picture);
}

void Resources::RegisterPicture(const std::string& path, std::function<Picture()> paint) {
  // LoadPicture looks among finished pictures first, so an old one left here would hide the new
  // painter.
  pictures_.erase(path);
  painters_[path] = std::move(paint);
}

const std::string& Resources::LoadText(const std::string& path) {
  if (auto it = texts_.find(path); it != texts_.end()) return it->second;
  // Registered texts are found before this check. It matches ".." anywhere, so even "a..b" is
  // refused.
  if (path.find("..") != std::string::npos || (!path.empty() && path.front() == '/'))
    throw ResourceError("Resources: refusing resource path \"" + path + "\"");
  for (const auto& candidate : {root_ / path, root_ / (path + ".txt")}) {
    // A folder opens as a stream on Linux and reads as empty: only files count.
    std::error_code ec;
    // With an error code, a failed lookup counts as no file instead of throwing.
    if (!std::filesystem::is_regular_file(candidate, ec)) continue;
    std::ifstream in(candidate, std::ios::binary);
    if (!in) continue;
    std::ostringstream text;
    text << in.rdbuf();
    return texts_[path] = std::move(text).str();
  }
  throw ResourceError("Resources: missing text resource \"" + path + "\" in " + root_.string());
}

const Picture* Resources::LoadPicture(const std::string& path) const {
  if (auto it = pictures_.find(path); it != pictures_.end()) return &it->second;
  auto painter = painters_.find(path);
  if (painter == painters_.end()) return nullptr;
  // The painter is dropped only after it returns, so one that throws stays registered for the next
  // load.
  Picture painted = painter->second();
  painters_.erase(painter);
  return &(pictures_[path] = std::move(painted));
}

}  // namespace engine
