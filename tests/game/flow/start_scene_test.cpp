/*
 * Launches the start scene against a local HTTP server and checks what is stored, which scene
 * follows and which analytics event is sent. The scene creates or updates the player's record,
 * asks the server for its configuration, and moves to the intro or the menu once the request
 * succeeds, fails or times out after five seconds. The server answers on another thread, so what
 * it shares with the test is atomic and the tests run frames until an effect appears.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <regex>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/services/preferences.h"
#include "game/flow/game_settings.h"
#include "game_fixture.h"
#include "loopback_server.h"

namespace cr::testing {
namespace {

/// Serves the configuration path on a free loopback port with whatever the test sets.
class ConfigServer {
 public:
  // With `hold` set, a request is counted and then kept waiting until the server object is
  // destroyed, which plays a server that accepts but never answers.
  explicit ConfigServer(int status, std::string body, bool hold = false)
      : server_([=, this](httplib::Server& server) {
          server.Get("/quosten/playerconfig.php", [=, this](const httplib::Request&, httplib::Response& response) {
            // Counted before the wait, so a test can tell that a request has arrived even while
            // its reply is held back.
            ++requests;
            while (hold && !release_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            response.status = status;
            response.set_content(body, "application/json");
          });
        }) {}
  // Frees a held handler before the members are destroyed; otherwise stopping the server could
  // wait for it forever.
  ~ConfigServer() { release_ = true; }
  std::string Host() const { return server_.Base(); }
  std::atomic<int> requests{0};

 private:
  std::atomic<bool> release_{false};  // declared before the server, which stops first
  LoopbackServer server_;
};

class StartSceneTest : public GameTest {
 protected:
  void Launch(const std::string& host) {
    GameSettings::Current().configHost = host;
    runtime->LoadScene("StartScene");
  }
  /// Runs until a scene other than the start scene is loaded; returns its name.
  std::string NextScene() {
    // 400 frames are about 6.7 seconds, enough to outlast the five-second time-out. If the scene
    // never changes, the result is "StartScene" and the caller's comparison fails.
    RunUntil([&] { return runtime->ActiveSceneName() != "StartScene"; }, 400, true);
    return runtime->ActiveSceneName();
  }
  bool Stored(const char* key) const { return Preferences::Current().HasKey(key); }
};

TEST_F(StartSceneTest, FirstLaunchCreatesTheRecordAndGoesToTheIntro) {
  Launch("");
  // Checked before any frame is run, so loading the scene must already have written the record.
  EXPECT_EQ(Preferences::Current().GetInt("launch_count"), 1);
  EXPECT_TRUE(std::regex_match(Preferences::Current().GetString("id"),
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
  for (const char* flag : {"gcflag", "acflag", "collflag", "fgflag"})
    EXPECT_EQ(Preferences::Current().GetInt(flag, 7), 0) << flag;
  // A new record opens level 0 with no cookies and locks the other eleven with -1.
  EXPECT_EQ(Preferences::Current().GetInt("lvl0", 7), 0);
  for (int i = 1; i < 12; ++i) EXPECT_EQ(Preferences::Current().GetInt("lvl" + std::to_string(i)), -1) << i;

  EXPECT_EQ(NextScene(), "IntroScene");
  EXPECT_EQ(Preferences::Current().GetInt("seenIntro", 7), 0);
  EXPECT_EQ(Events(), (std::vector<std::string>{"config_load_failed_network_error"})) << "no host: fails at once";
}

TEST_F(StartSceneTest, LaterLaunchesGoToTheMenuOnceTheIntroWasSeenOrSkipped) {
  // A seenIntro of 1 means seen and -1 skipped; only 0 leads to the intro.
  const std::pair<int, const char*> rows[] = {{1, "MainMenu"}, {-1, "MainMenu"}, {0, "IntroScene"}};
  for (const auto& [seenIntro, expected] : rows) {
    Preferences::Current().SetInt("seenIntro", seenIntro);
    Preferences::Current().SetString("id", "kept");
    runtime->LoadScene("StartScene");
    EXPECT_EQ(NextScene(), expected) << seenIntro;
    EXPECT_EQ(Preferences::Current().GetString("id"), "kept") << "an existing record is not replaced";
  }
  // The count rises with each of the three launches even though the record already exists.
  EXPECT_EQ(Preferences::Current().GetInt("launch_count"), 3);
}

TEST_F(StartSceneTest, TheLaunchCountStopsAtTheLargestInt) {
  // One more launch would overflow the int, so the count has to stay where it is.
  Preferences::Current().SetInt("launch_count", INT_MAX);
  Launch("");
  EXPECT_EQ(Preferences::Current().GetInt("launch_count"), INT_MAX);
}

TEST_F(StartSceneTest, AGoodConfigurationIsStoredAsWritten) {
  ConfigServer server(200, R"({"player_config": {"rating_request_enabled": true, "rating_request_launch_count": 5,
      "motd_url": "https:\/\/example.org\/motd", "extra": 1}, "other": []})");
  Launch(server.Host());
  EXPECT_EQ(NextScene(), "IntroScene");
  EXPECT_EQ(Preferences::Current().GetInt("rating_enabled"), 1);
  EXPECT_EQ(Preferences::Current().GetInt("rating_request_launch_count"), 5);
  // The value is stored as its raw JSON text: each `\/` keeps its backslash instead of becoming a
  // plain slash.
  EXPECT_EQ(Preferences::Current().GetString("motd_url"), R"(https:\/\/example.org\/motd)") << "escapes are kept";
  EXPECT_TRUE(Events().empty());
}

TEST_F(StartSceneTest, ConfigurationValuesReadTheWayTheReaderDoes) {
  ConfigServer server(200, R"({"player_config": {"rating_request_enabled": "yes", "rating_request_launch_count": 5.0,
      "motd_url": "m"}})");
  Launch(server.Host());
  RunUntil([&] { return Stored("motd_url"); }, 400, true);
  // A string is not the literal true, so it reads as 0. The fallback of 7 shows that the 0 was
  // really stored.
  EXPECT_EQ(Preferences::Current().GetInt("rating_enabled", 7), 0);
  EXPECT_EQ(Preferences::Current().GetInt("rating_request_launch_count", 7), 0) << "5.0 reads as 0";
}

TEST_F(StartSceneTest, AnIncompleteReplyStoresNothingAndWaitsForTheTimeOut) {
  // motd_url is absent. The two values that are present must not be stored either, so a reply
  // counts as a whole or not at all.
  ConfigServer server(200, R"({"player_config": {"rating_request_enabled": true, "rating_request_launch_count": 5}})");
  Launch(server.Host());
  RunUntil([&] { return server.requests > 0; }, 400, true);
  runtime->RunFrames(20);
  EXPECT_EQ(runtime->ActiveSceneName(), "StartScene");
  EXPECT_FALSE(Stored("rating_enabled"));
  EXPECT_FALSE(Stored("motd_url"));
  const long long before = Time::frameCount();
  EXPECT_EQ(NextScene(), "IntroScene");
  // The time-out is 300 frames at 60 a second. Some had passed before counting began, hence the
  // lower bound of 250.
  EXPECT_GE(Time::frameCount() - before, 250) << "moved on only at the 5 s time-out";
  EXPECT_EQ(Events(), (std::vector<std::string>{"config_load_failed_timeout"}));
}

TEST_F(StartSceneTest, FailedRequestsSendTheirEventAndMoveOn) {
  struct Row {
    int status;
    const char* body;
    const char* event;
  };
  const Row rows[] = {
      {200, "", "config_load_failed_null_value"},
      {200, "<html>not json</html>", "config_load_failed_null_value"},
      {500, "{}", "config_load_failed_network_error"},
  };
  for (const Row& row : rows) {
    ConfigServer server(row.status, row.body);
    // Events pile up over the rows, so each row compares only those added after this index.
    const std::size_t before = Events().size();
    Launch(server.Host());
    EXPECT_EQ(NextScene(), "IntroScene") << row.body;
    const auto events = Events();
    EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(before), events.end()),
              (std::vector<std::string>{row.event}))
        << row.status << " " << row.body;
  }
}

TEST_F(StartSceneTest, AClosedPortIsANetworkError) {
  std::string host;
  {
    // The server is started and destroyed to obtain an address whose port has just been closed.
    ConfigServer gone(200, "{}");
    host = gone.Host();
  }
  Launch(host);
  EXPECT_EQ(NextScene(), "IntroScene");
  EXPECT_EQ(Events(), (std::vector<std::string>{"config_load_failed_network_error"}));
}

TEST_F(StartSceneTest, ASilentServerTimesOutOnceAtFiveSeconds) {
  ConfigServer server(200, R"({"player_config": {}})", /*hold=*/true);
  Launch(server.Host());
  RunUntil([&] { return Time::timeSinceLevelLoad() >= 4.9f; }, 400);
  EXPECT_TRUE(Events().empty());
  // From 4.9 s, 12 frames reach to about 5.1 s. The event must fall within one and a half frames
  // of 5 s.
  RunUntil([&] { return !Events().empty(); }, 12);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 5.0f, 1.5f / 60);
  EXPECT_EQ(NextScene(), "IntroScene");
  // A further second shows that the time-out is reported once, with the request still unanswered.
  runtime->RunFrames(60);
  EXPECT_EQ(Events(), (std::vector<std::string>{"config_load_failed_timeout"}));
}

}  // namespace
}  // namespace cr::testing
