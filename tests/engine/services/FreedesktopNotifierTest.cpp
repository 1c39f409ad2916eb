/*
 * Sends notifications through the notifier to a fake D-Bus server, or to an address where no bus
 * listens, and checks what arrives or which problem is reported. Delivery goes on after Show
 * returns, so the tests poll for the outcome with a time limit.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/services/FreedesktopNotifier.h"
#include "support/FakeNotificationServer.h"

using namespace engine;

namespace {

// Polls every 10 ms and asks once more after the deadline, so that a condition met during the last
// sleep still counts. The condition may run many times.
template <class Condition>
bool WaitFor(Condition condition, double seconds = 5) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

}  // namespace

// Each test runs in a process of its own (ctest), so the session bus that GLib connects to once is
// the one the test sets.
TEST(FreedesktopNotifier, HandsTheNotificationToTheDesktopsService) {
  FakeNotificationServer server;
  if (!server.Available()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/install-deps.sh installs it)";
  setenv("DBUS_SESSION_BUS_ADDRESS", server.Address().c_str(), 1);
  auto notifier = MakeFreedesktopNotifier("تاورو");
  const auto begin = std::chrono::steady_clock::now();
  notifier->Show("فصل تازه", "فصل دوازدهم آمد");
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(100)) << "Show does not wait";
  // An assertion that ends the test here, since front() below must not be called on an empty list.
  ASSERT_TRUE(WaitFor([&] { return !server.Received().empty(); }));
  EXPECT_EQ(server.Received().front(), (std::pair<std::string, std::string>{"فصل تازه", "فصل دوازدهم آمد"}));
  EXPECT_EQ(notifier->TakeProblem(), std::nullopt);
}

TEST(FreedesktopNotifier, TheBodyReachesTheDesktopAsPlainTextNotMarkup) {
  FakeNotificationServer server;
  if (!server.Available()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/install-deps.sh installs it)";
  setenv("DBUS_SESSION_BUS_ADDRESS", server.Address().c_str(), 1);
  auto notifier = MakeFreedesktopNotifier("تاورو");
  notifier->Show("<b>فصل</b>", R"(<a href="x">سکه</a> & <img src='y'/>)");
  ASSERT_TRUE(WaitFor([&] { return !server.Received().empty(); }));
  EXPECT_EQ(server.Received().front().first, "<b>فصل</b>") << "the summary is plain text to the desktop already";
  // The five characters special in markup, the ampersand among them, arrive as entities, so the
  // body shows as it was typed.
  EXPECT_EQ(server.Received().front().second,
            "&lt;a href=&quot;x&quot;&gt;سکه&lt;/a&gt; &amp; &lt;img src=&apos;y&apos;/&gt;");
}

TEST(FreedesktopNotifier, WithoutAServiceItSaysSoOnceAndGoesOn) {
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tavro-test-bus", 1);
  auto notifier = MakeFreedesktopNotifier("تاورو");
  notifier->Show("a", "b");
  notifier->Show("c", "d");
  std::optional<std::string> problem;
  // TakeProblem hands a problem over only once, so the condition stores what it took; polling
  // stops at the first value.
  ASSERT_TRUE(WaitFor([&] { return (problem = notifier->TakeProblem()).has_value(); }));
  EXPECT_FALSE(problem->empty());
  // Gives the second Show time to fail as well; without the pause, an empty answer could just mean
  // that it was asked too early.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(notifier->TakeProblem(), std::nullopt) << "the same problem is reported once";
}
