// The hero's message of the day, fetched from a loopback server.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "engine/services/localisation.h"
#include "engine/services/preferences.h"
#include "game/vehicle/hero_controller.h"
#include "hud_fixture.h"
#include "loopback_server.h"

namespace cr::testing {
namespace {

/// Answers "/motd" with a status and body the test chooses, and notes the language asked for.
class MotdServer {
 public:
  MotdServer(int status, std::string body)
      : server_([=, this](httplib::Server& server) {
          server.Get("/motd", [=, this](const httplib::Request& request, httplib::Response& response) {
            {
              std::lock_guard lock(mutex_);
              language_ = request.get_header_value("Accept-Language");
            }
            response.status = status;
            response.set_content(body, "text/plain");
            ++requests;
          });
        }) {}
  /// As the start scene stores it: the configuration's JSON escapes the slashes.
  std::string StoredUrl() const { return "http:\\/\\/127.0.0.1:" + std::to_string(server_.port()) + "\\/motd"; }
  std::string Language() const {
    std::lock_guard lock(mutex_);
    return language_;
  }
  std::atomic<int> requests{0};

 private:
  mutable std::mutex mutex_;  // declared before the server, which stops first
  std::string language_;
  LoopbackServer server_;
};

class MotdTest : public HeroTest {
 protected:
  /// Starts the fetch and runs until the server has answered and the reply has had time to land.
  void Fetch(const MotdServer& server) {
    hero->StartRoutine(hero->GetMOTD());
    RunUntil([&] { return server.requests > 0; }, 400, true);
    RunUntil([] { return false; }, 20, true);
  }
};

TEST_F(MotdTest, TheBodyIsShownAsReceivedAndFailuresShowNothing) {
  struct Row {
    int status;
    const char* body;
    const char* shown;  // null: nothing
  };
  const Row rows[] = {
      {200, "  Cookies taste better at speed.\n", "  Cookies taste better at speed.\n"},
      {200, "", nullptr},
      {404, "Not here", nullptr},
      {500, "Oops", nullptr},
  };
  for (const Row& row : rows) {
    hero->HideMessage();
    MotdServer server(row.status, row.body);
    Preferences::Current().SetString("motd_url", server.StoredUrl());
    Fetch(server);
    EXPECT_EQ(server.requests, 1) << "the stored URL works once its backslashes are gone";
    EXPECT_EQ(server.Language(), "English");
    EXPECT_EQ(BubbleShown(), row.shown != nullptr) << row.status << " '" << row.body << "'";
    EXPECT_EQ(LabelText(), row.shown ? row.shown : "") << row.status;
    EXPECT_FALSE(hero->receivedMOTD);
  }
  EXPECT_TRUE(Events().empty()) << "failures are not reported";
}

TEST_F(MotdTest, AHugeBodyShowsOnlyItsStartCutBetweenCharacters) {
  // 256 KB crashed the text blit at the next level start; "é" is two bytes and straddles the cut.
  std::string body(279, 'x');
  body += "\xC3\xA9";
  body.append(256 * 1024, 'y');
  MotdServer server(200, body);
  Preferences::Current().SetString("motd_url", server.StoredUrl());
  hero->StartRoutine(hero->GetMOTD());
  ASSERT_TRUE(RunUntil([&] { return BubbleShown(); }, 400, true));
  EXPECT_EQ(LabelText(), std::string(279, 'x'));
}

TEST_F(MotdTest, TheLanguageAskedForIsTheTablesLanguage) {
  Localisation::Current().SetLanguage("Arabic");
  MotdServer server(200, "مرحبا");
  Preferences::Current().SetString("motd_url", server.StoredUrl());
  Fetch(server);
  EXPECT_EQ(server.Language(), "Arabic");
  EXPECT_EQ(LabelText(), "مرحبا");
}

TEST_F(MotdTest, NoStoredUrlOrNoServerShowsNothing) {
  std::string closed;
  {
    MotdServer gone(200, "Hello");
    closed = gone.StoredUrl();
  }
  for (const std::string& url : {std::string(), closed}) {
    Preferences::Current().SetString("motd_url", url);
    hero->SaySomethingFunny();
    RunUntil([] { return false; }, 30, true);
    EXPECT_FALSE(BubbleShown()) << "'" << url << "'";
  }
}

TEST_F(MotdTest, AMessageArrivingAtSpeedIsShownAndHiddenInOneFrame) {
  SetVehicleMotion(12, 0);
  MotdServer server(200, "Hello");
  Preferences::Current().SetString("motd_url", server.StoredUrl());
  Fetch(server);
  EXPECT_FALSE(BubbleShown());
  EXPECT_EQ(LabelText(), "");
  EXPECT_FALSE(hero->receivedMOTD) << "it was taken and shown before the speed hid it";
}

TEST_F(HeroTest, AReceivedMessageWaitsForTheNextLatePassAndEmptyOnesAreDropped) {
  hero->motdReceived("");
  EXPECT_FALSE(hero->receivedMOTD);
  hero->motdReceived("Hi");
  EXPECT_FALSE(BubbleShown());
  RunFrames(1);
  EXPECT_TRUE(BubbleShown());
  EXPECT_EQ(LabelText(), "Hi");
}

}  // namespace
}  // namespace cr::testing
