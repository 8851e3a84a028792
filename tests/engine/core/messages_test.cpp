/*
 * Checks how a call by method name travels from a GameObject to its components, through
 * SendMessage or a stored MethodBinding. Probe and Quiet, which the fixture supplies, count pings
 * and keep the last value taken, so a test sends and then reads those fields. LogCapture shows
 * whether a delivery problem was logged or passed over in silence.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/method_binding.h"
#include "engine/core/runtime.h"

namespace cr::testing {
namespace {

class MessagesTest : public CoreTest {};

TEST_F(MessagesTest, AMessageReachesEveryComponentThatHasTheMethod) {
  GameObject& o = GameObject::Create("o");
  Probe& first = o.AddComponent<Probe>();
  Quiet& second = o.AddComponent<Quiet>();
  Probe& disabled = o.AddComponent<Probe>();
  disabled.SetEnabled(false);
  o.SendMessage("Ping");
  EXPECT_EQ(first.pings, 1);
  EXPECT_EQ(second.pings, 1);
  EXPECT_EQ(disabled.pings, 1) << "disabled components still take messages";
}

TEST_F(MessagesTest, AMessageWithoutAReceiverIsFine) {
  LogCapture log;
  GameObject& o = GameObject::Create("o");
  o.AddComponent<Quiet>();
  o.SendMessage("ReachedEnd");
  GameObject::Create("empty").SendMessage("ReachedEnd", 3);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MessagesTest, ArgumentsConvertBetweenNumbers) {
  GameObject& o = GameObject::Create("o");
  Probe& p = o.AddComponent<Probe>();
  // std::any keeps the exact type, so the rows hold a float, an int, a double and a bool. Take
  // must get a float from each: true arrives as 1.0.
  const std::pair<std::any, float> rows[] = {{2.5f, 2.5f}, {3, 3.0f}, {4.0, 4.0f}, {true, 1.0f}};
  for (const auto& [argument, expected] : rows) {
    o.SendMessage("Take", argument);
    EXPECT_FLOAT_EQ(p.lastValue, expected);
  }
}

TEST_F(MessagesTest, AWrongArgumentIsLoggedAndOthersStillReceive) {
  LogCapture log;
  GameObject& o = GameObject::Create("o");
  o.AddComponent<Probe>();
  Quiet& q = o.AddComponent<Quiet>();
  // A string has no conversion to Take's number. The failure ends up in the log under type and
  // method name, and the next message still gets through.
  o.SendMessage("Take", std::string("five"));
  o.SendMessage("Ping");
  EXPECT_TRUE(log.Contains("Probe.Take"));
  EXPECT_EQ(q.pings, 1);
}

TEST_F(MessagesTest, InactiveObjectsReceiveNothing) {
  GameObject& o = GameObject::Create("o");
  Probe& p = o.AddComponent<Probe>();
  o.SetActive(false);
  o.SendMessage("Ping");
  EXPECT_EQ(p.pings, 0);
}

TEST_F(MessagesTest, BindingsCallOneTypeOrEveryReceiver) {
  GameObject& o = GameObject::Create("o");
  Probe& p = o.AddComponent<Probe>();
  Quiet& q = o.AddComponent<Quiet>();
  // Only the named type is called here. The argument is stored as the int 7 and converted when
  // Invoke runs.
  MethodBinding toProbe{&o, "Probe", "Take", 7};
  toProbe.Invoke();
  EXPECT_FLOAT_EQ(p.lastValue, 7);
  MethodBinding toAll{&o, "", "Ping", {}};
  toAll.Invoke();
  EXPECT_EQ(p.pings, 1);
  EXPECT_EQ(q.pings, 1);
  Destroy(o);
  toAll.Invoke();  // target gone: nothing happens
}

}  // namespace
}  // namespace cr::testing
