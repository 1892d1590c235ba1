#include "app/name_lookup.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

// The lookup answers as FindByName does while objects come and go, turn inactive or are renamed as they are
// made.
TEST(NameLookupTest, AnswersAsFindByNameWhileObjectsComeAndGo) {
  engine::Engine engine({});
  app::NameLookup names(engine);
  auto& first = engine.CreateObject("Button");
  auto& second = engine.CreateObject("Button");
  EXPECT_EQ(names.Find("Button"), &first);
  EXPECT_EQ(names.Find("Missing"), nullptr);

  first.SetActive(false);
  EXPECT_EQ(names.Find("Button"), &second);
  EXPECT_EQ(names.Find("Button"), engine.FindByName("Button"));

  engine.Destroy(second);
  EXPECT_EQ(names.Find("Button"), nullptr);
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(names.Find("Button"), nullptr);

  first.SetActive(true);
  auto& renamed = engine.CreateObject("Dart");
  renamed.name = "Dart-0";
  EXPECT_EQ(names.Find("Dart"), nullptr);
  EXPECT_EQ(names.Find("Dart-0"), &renamed);
  EXPECT_EQ(names.Find("Button"), &first);

  // A child counts only while its whole chain is active.
  auto& child = engine.CreateObject("Label", &first.transform());
  EXPECT_EQ(names.Find("Label"), &child);
  first.SetActive(false);
  EXPECT_EQ(names.Find("Label"), nullptr);
  EXPECT_EQ(engine.FindByName("Label"), nullptr);
}

}  // namespace
