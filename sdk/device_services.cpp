/*
 * Answers the game's requests to vibrate, test the network and open a link, passing each to an
 * installed handler or else to a desktop default. The network answer is cached between reads of
 * the interface list, and a forced answer comes before both handler and cache. Links are checked
 * before a handler or the opener sees them. Opener processes run on by themselves, and their ids
 * are kept so that a later OpenUrl can collect the finished ones.
 */
#include "sdk/device_services.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

extern char** environ;

namespace sdk {
namespace {

constexpr int64_t kReachabilityRefreshMs = 1000;

// The steady clock has no meaningful start, so only differences between two readings count;
// changing the system time does not disturb them.
int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A non-loopback interface that is up, running and has an IPv4 or IPv6 address.
bool AnyInterfaceUp() {
  ifaddrs* list = nullptr;
  // A list that cannot be read counts as no network.
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* i = list; i != nullptr && !up; i = i->ifa_next) {
    // An interface may have no address at all, so this test must come before sa_family is read.
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) != 0) continue;
    const bool running = (i->ifa_flags & IFF_UP) != 0 && (i->ifa_flags & IFF_RUNNING) != 0;
    const int family = i->ifa_addr->sa_family;
    up = running && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return up;
}

// Openers started earlier; reaped once they have finished, so none lingers as a zombie for long.
std::vector<pid_t>& Openers() {
  static std::vector<pid_t> openers;
  return openers;
}

void ReapOpeners() {
  auto& openers = Openers();
  // With WNOHANG, waitpid gives 0 while the process still runs, its id once it has been collected,
  // and -1 when there is no such child to wait for; the last two both drop the entry.
  std::erase_if(openers, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

// Starts the desktop's link opener without a shell and without waiting for it: some openers stay until
// the browser closes.
bool SpawnOpener(const std::string& url) {
  ReapOpeners();
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // Success means only that the process started; whether the link really opened is not known here.
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  Openers().push_back(pid);
  return true;
}

}  // namespace

DeviceServices& DeviceServices::Instance() {
  static DeviceServices instance;
  return instance;
}

void DeviceServices::Vibrate(int32_t milliseconds) {
  if (vibrate_) {
    vibrate_(milliseconds);
    return;
  }
  engine::log::Info("Device vibrate " + std::to_string(milliseconds));
}

void DeviceServices::SetVibrateHandler(VibrateHandler handler) { vibrate_ = std::move(handler); }

bool DeviceServices::IsNetworkReachable() {
  if (forcedReachability_) return *forcedReachability_;
  if (reachability_) return reachability_();
  const int64_t now = SteadyMs();
  // A negative lastCheckMs_ means never read. After a read at 5000 ms, calls up to 5999 reuse the
  // answer and the one at 6000 reads again.
  if (lastCheckMs_ < 0 || now - lastCheckMs_ >= kReachabilityRefreshMs) {
    lastReachable_ = AnyInterfaceUp();
    lastCheckMs_ = now;
  }
  return lastReachable_;
}

void DeviceServices::SetReachabilityHandler(ReachabilityHandler handler) { reachability_ = std::move(handler); }

bool DeviceServices::IsOpenableUrl(std::string_view url) {
  size_t rest = 0;
  if (url.rfind("https://", 0) == 0)
    rest = 8;
  else if (url.rfind("http://", 0) == 0)
    rest = 7;
  else
    return false;
  if (url.size() <= rest || url[rest] == '/') return false;
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  return true;
}

bool DeviceServices::OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    // Logs only the length, which keeps the refused text and any control characters in it out of
    // the log.
    engine::log::Error("Device OpenUrl refused a link that is not a plain http(s) address (" +
                       std::to_string(url.size()) + " bytes)");
    return false;
  }
  // The opener needs a terminated string, which a string_view does not promise.
  const std::string link(url);
  if (openUrl_) return openUrl_(link);
  const bool opened = SpawnOpener(link);
  if (opened)
    engine::log::Info("Device OpenUrl " + link);
  else
    engine::log::Error("Device OpenUrl could not start xdg-open for " + link);
  return opened;
}

void DeviceServices::SetOpenUrlHandler(OpenUrlHandler handler) { openUrl_ = std::move(handler); }

}  // namespace sdk
