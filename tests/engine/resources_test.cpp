// Text assets: registered first, then files of the resource folder, with clear errors.
#include "engine/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Checks how text and picture assets are found by path, against a small folder tree built before
// each test and removed after it. SetUp writes the files and then points the shared `resources` at
// the folder, so a test can load at once. A registered text wins over a file of the same name. A
// text that cannot be had throws ResourceError, while a missing picture gives null.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    root_ = fs::temp_directory_path() / ("deskdarts_resources_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Sub");
    fs::create_directories(root_ / "Levels");
    Write("NameList.txt", "Ann\nBob\n");
    Write("Plain", "no extension");
    Write("Sub/Deep.txt", "deep");
    // "Levels" now fits both a folder and this file, so the loader has to pass over the folder to
    // find the text.
    Write("Levels.txt", "the file beside the folder");
    resources.SetRoot(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  void Write(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // test loads it. Binary mode keeps line ends as given.
    std::ofstream(root_ / path, std::ios::binary) << text;
  }

  fs::path root_;
  Resources resources;
};

TEST_F(ResourcesTest, TextsComeFromTheFolderWithOrWithoutTxt) {
  const std::pair<const char*, const char*> cases[] = {
      {"NameList", "Ann\nBob\n"},
      {"Plain", "no extension"},
      {"Sub/Deep", "deep"},
      {"Levels", "the file beside the folder"},
  };
  for (auto [path, text] : cases) EXPECT_EQ(resources.LoadText(path), text) << path;
}

TEST_F(ResourcesTest, RegisteredTextsComeFirst) {
  resources.RegisterText("NameList", "Cy");
  resources.RegisterText("Generated", "made in code");
  EXPECT_EQ(resources.LoadText("NameList"), "Cy");
  EXPECT_EQ(resources.LoadText("Generated"), "made in code");
}

// A painted picture costs nothing until it is loaded, is painted once, and a picture registered later under
// its path replaces it.
TEST_F(ResourcesTest, APainterRunsOnceAndOnlyWhenItsPictureIsLoaded) {
  int paints = 0;
  resources.RegisterPicture("Icon", [&paints] {
    ++paints;
    return Picture{1, 1, {255, 0, 0, 255}};
  });
  resources.RegisterPicture("Unused", [&paints] {
    ++paints;
    return Picture{};
  });
  EXPECT_TRUE(resources.HasPicture("Icon"));
  EXPECT_EQ(paints, 0);
  const Picture* icon = resources.LoadPicture("Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->rgba[0], 255);
  // The same pointer comes back, so the painted picture is stored and not painted again.
  EXPECT_EQ(resources.LoadPicture("Icon"), icon);
  EXPECT_EQ(paints, 1);

  // This replaces a painter that has not run, so `paints` stays at 1. The 8 bytes are 2 x 1 pixels
  // of 4 channels.
  resources.RegisterPicture("Unused", Picture{2, 1, std::vector<uint8_t>(8, 7)});
  EXPECT_EQ(resources.LoadPicture("Unused")->width, 2);
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(resources.LoadPicture("Missing"), nullptr);
  EXPECT_FALSE(resources.HasPicture("Missing"));
}

TEST_F(ResourcesTest, AMissingTextNamesThePathAndTheFolder) {
  try {
    resources.LoadText("Sub/Nothing");
    FAIL() << "no error";
  } catch (const ResourceError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("Sub/Nothing"), std::string::npos) << message;
    EXPECT_NE(message.find(root_.string()), std::string::npos) << message;
  }
}

TEST_F(ResourcesTest, PathsOutsideTheFolderAreRefused) {
  // The file exists, so only a refusal keeps it from being read.
  const std::string outside = root_.filename().string() + "_outside";
  Write("../" + outside + ".txt", "secret");
  // One step up, a detour through a real subfolder that still ends above the root, and an absolute
  // path.
  for (const std::string& path : {"../" + outside, "Sub/../../" + outside, (root_.parent_path() / outside).string()}) {
    SCOPED_TRACE(path);
    try {
      resources.LoadText(path);
      // Unlike FAIL, this does not return, so the other paths are still tried and the file is
      // still removed below.
      ADD_FAILURE() << "read";
    } catch (const ResourceError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
  // The file lies beside the root, where TearDown does not reach.
  fs::remove(root_.parent_path() / (outside + ".txt"));
}

TEST_F(ResourcesTest, PicturesAreRegistered) {
  EXPECT_EQ(resources.LoadPicture("Skin/Icon/3"), nullptr);
  resources.RegisterPicture("Skin/Icon/3", {.width = 1, .height = 1, .rgba = {1, 2, 3, 255}});
  const Picture* picture = resources.LoadPicture("Skin/Icon/3");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->rgba.size(), 4u);
}

}  // namespace
}  // namespace engine
