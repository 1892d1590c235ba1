/*
 * Checks which addresses the device services agree to open and who decides whether the network
 * counts as reachable. Both tests talk to one shared instance, so TearDown lifts the forced answer
 * and removes both handlers after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/device_services.h"

namespace {

class DeviceServicesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    services.ForceReachability(std::nullopt);
    services.SetReachabilityHandler(nullptr);
    services.SetOpenUrlHandler(nullptr);
  }
  sdk::DeviceServices& services = sdk::DeviceServices::Instance();
};

TEST_F(DeviceServicesTest, OnlyPlainWebLinksAreOpened) {
  struct Case {
    const char* url;
    bool openable;
  };
  const Case cases[] = {
      {"https://deskdarts.example/app?id=deskdarts", true},
      {"http://example.org", true},
      {"https://", false},
      {"https:///path", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://a.example/x y", false},
      {"https://a.example/\n--help", false},
      {"--help", false},
      {"", false},
  };
  std::vector<std::string> opened;
  // The handler refers to the local `opened`, which ends with the test body; TearDown then removes
  // the handler before another test can reach it.
  services.SetOpenUrlHandler([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  for (const Case& c : cases) {
    opened.clear();
    EXPECT_EQ(sdk::DeviceServices::IsOpenableUrl(c.url), c.openable) << c.url;
    EXPECT_EQ(services.OpenUrl(c.url), c.openable) << c.url;
    // A refused address must not reach the handler, whatever OpenUrl returns.
    EXPECT_EQ(opened.size(), c.openable ? 1u : 0u) << c.url;
  }
}

TEST_F(DeviceServicesTest, ReachabilityCanBeForcedOrAskedOfAHandler) {
  services.SetReachabilityHandler([] { return false; });
  EXPECT_FALSE(services.IsNetworkReachable());
  // The forced answer wins over the handler, which still says false here.
  services.ForceReachability(true);
  EXPECT_TRUE(services.IsNetworkReachable());
  services.ForceReachability(std::nullopt);
  services.SetReachabilityHandler([] { return true; });
  EXPECT_TRUE(services.IsNetworkReachable());
}

}  // namespace
