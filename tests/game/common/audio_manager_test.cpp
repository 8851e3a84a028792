/*
 * Runs the game's music manager with two looping sources and checks how it moves between variants
 * of one piece. A request such as MissionStart takes effect in the next frame: the two sources
 * swap their current and next roles, and the newly heard one goes on at the position the old one
 * has reached. Most tests build the object by hand with silent clips; the last two take it from
 * the start scene and from EnsureMusic. Positions are compared in samples, so a gap or a restart
 * of even a few milliseconds shows.
 */
#include "game/common/audio_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/services/settings.h"
#include "game/common/player_settings.h"
#include "results_fixture.h"
#include "vehicle_fixture.h"

namespace cr::testing {
namespace {

// Samples per second. At 60 frames a second a frame plays 66.67 samples; the tests expect kRate /
// 60, which is 66 in whole numbers, and so allow a difference of 1.
constexpr int kRate = 4000;

/// Variants of one silent piece, a minute long: only their names and lengths matter here.
std::shared_ptr<AudioClip> Variant(const std::string& name) {
  // 240000 mono samples. The longest run here plays about 49 seconds, so no position wraps round
  // the loop and spoils a comparison.
  return std::make_shared<AudioClip>(name, std::vector<std::int16_t>(60 * kRate), 1, kRate);
}

class MusicTest : public ResultsTest {
 protected:
  /// The music object as a scene would have it: the manager first, then its two looping sources,
  /// the second starting with the menu track.
  AudioManager& MakeMusic() {
    GameObject& object = GameObject::Create("AudioManager");
    // Kept inactive while it is put together: the manager looks for its sources when the object
    // becomes active, and by then both must be there.
    object.SetActive(false);
    AudioManager& music = object.AddComponent<AudioManager>();
    music.gameAudioClips = {Variant("menu"), Variant("calm"), Variant("action")};
    object.AddComponent<AudioSource>().SetLoop(true);
    AudioSource& second = object.AddComponent<AudioSource>();
    second.SetLoop(true);
    // The first source gets no clip here; the one it plays later comes from a request.
    second.SetClip(music.gameAudioClips[0]);
    object.SetActive(true);
    return music;
  }
  // Looks up the role anew at each call. A reference kept from before a switch goes on naming the
  // old source, which is how the tests tell the two apart.
  static AudioSource& Heard(AudioManager& music) { return *music.currentSource; }
  static const std::string& HeardTrack(AudioManager& music) { return Heard(music).clip()->name(); }
  // What must hold after a switch, and equally when there was none: two different sources, with
  // just the current one unmuted.
  static void ExpectOneHeard(AudioManager& music) {
    EXPECT_FALSE(music.currentSource->mute());
    EXPECT_TRUE(music.nextSource->mute());
    EXPECT_NE(music.currentSource.Get(), music.nextSource.Get());
  }
};

TEST_F(MusicTest, BeforeAnyRequestTheSecondSourcePlaysAsSetUp) {
  AudioManager& music = MakeMusic();
  Frames(30);
  EXPECT_EQ(music.currentSource.Get(), music.audioSources[1].Get());
  EXPECT_TRUE(music.audioSources[0]->mute());
  EXPECT_FALSE(music.audioSources[1]->mute());
  EXPECT_EQ(HeardTrack(music), "menu");
  // The clip the second source was set up with does not count as a request, so both clip fields
  // stay null until one is made.
  EXPECT_EQ(music.currentClip, nullptr);
  EXPECT_EQ(music.nextClip, nullptr);
}

TEST_F(MusicTest, ThePlayersMusicVolumeHoldsFromTheStartAndChangesLive) {
  Settings::SetCurrent(Settings{});
  // Must be set before the object is made, since the volume is checked right after activation with
  // no frame in between.
  Settings::Current().Set("music_volume", "0.3");
  AudioManager& music = MakeMusic();
  for (const ObjectRef<AudioSource>& source : music.audioSources) EXPECT_FLOAT_EQ(source->volume(), 0.3f);
  PlayerSettings::SetMusicVolume(0.6f);
  // The muted source is given the new volume too, so a later switch need not touch it.
  for (const ObjectRef<AudioSource>& source : music.audioSources) EXPECT_FLOAT_EQ(source->volume(), 0.6f);
  music.MissionStart();
  Frames(1);
  ExpectOneHeard(music);
  EXPECT_FLOAT_EQ(Heard(music).volume(), 0.6f) << "a switch only mutes and unmutes";
  Settings::SetCurrent(Settings{});
}

TEST_F(MusicTest, EverySwitchLandsOnTheSamePosition) {
  AudioManager& music = MakeMusic();
  struct Step {
    const char* what;
    void (AudioManager::*request)();
    double seconds;  // of play before the request
    const char* track;
  };
  const Step steps[] = {
      {"level start", &AudioManager::MissionStart, 1, "calm"},
      {"high speed 40 s into the calm track", &AudioManager::MissionEnteredActionMode, 40, "action"},
      {"back to calm", &AudioManager::MissionExitedActionMode, 5, "calm"},
      {"back to the menu", &AudioManager::GameStart, 3, "menu"},
  };
  // Each step notes the heard source and its position, makes the request and runs one frame. After
  // 1 second, for example, the position is about 4000, and the new source must stand near 4066,
  // exactly level with the old one.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    Frames(static_cast<int>(step.seconds * 60));
    AudioSource& before = Heard(music);
    const int reached = before.timeSamples();
    (music.*step.request)();
    Frames(1);
    AudioSource& after = Heard(music);
    EXPECT_NE(&after, &before);
    EXPECT_EQ(HeardTrack(music), step.track);
    EXPECT_TRUE(after.isPlaying());
    EXPECT_TRUE(before.isPlaying()) << "the old variant runs on, muted";
    ExpectOneHeard(music);
    EXPECT_EQ(after.timeSamples(), before.timeSamples());
    EXPECT_NEAR(after.timeSamples(), reached + kRate / 60, 1) << "no gap, no jump";
  }
  // 1 + 40 + 5 + 3 seconds of play plus one frame for each of the four switches. The margin of a
  // millisecond is 4 samples, so drift adding up over the switches would show.
  EXPECT_NEAR(Heard(music).time(), 49.0 + 4 / 60.0, 1e-3);
}

TEST_F(MusicTest, OnlyTheLastRequestOfAFrameCounts) {
  AudioManager& music = MakeMusic();
  music.MissionStart();
  Frames(60);
  AudioSource* calm = &Heard(music);

  // No frame runs between these calls, so the manager sees them together and the last one decides.
  music.MissionEnteredActionMode();
  music.MissionExitedActionMode();
  music.MissionEnteredActionMode();
  Frames(1);
  AudioSource* action = &Heard(music);
  EXPECT_NE(action, calm) << "one switch";
  EXPECT_EQ(HeardTrack(music), "action");

  // Leaving and re-entering high speed within a frame ends where it started: no switch at all.
  const int reached = action->timeSamples();
  music.MissionExitedActionMode();
  music.MissionEnteredActionMode();
  Frames(1);
  EXPECT_EQ(&Heard(music), action);
  EXPECT_EQ(HeardTrack(music), "action");
  EXPECT_NEAR(action->timeSamples(), reached + kRate / 60, 1);
  ExpectOneHeard(music);
}

TEST_F(MusicTest, RequestingThePlayingTrackChangesNothing) {
  AudioManager& music = MakeMusic();
  music.MissionStart();
  Frames(120);
  AudioSource* calm = &Heard(music);
  // A level that restarts asks for calm again. The same source must play on from here and gain
  // just one frame, about 67 samples.
  const int reached = calm->timeSamples();
  music.MissionStart();  // a restarted level
  Frames(1);
  EXPECT_EQ(&Heard(music), calm);
  EXPECT_EQ(HeardTrack(music), "calm");
  EXPECT_NEAR(calm->timeSamples(), reached + kRate / 60, 1) << "not restarted";
  ExpectOneHeard(music);
}

TEST_F(MusicTest, AnObjectWithoutItsSourcesReportsItRatherThanCrashing) {
  GameObject& object = GameObject::Create("AudioManager");
  object.SetActive(false);
  AudioManager& music = object.AddComponent<AudioManager>();
  // One source instead of two: activation logs the problem, and a later request throws instead of
  // using a source that is not there.
  object.AddComponent<AudioSource>();
  object.SetActive(true);
  EXPECT_TRUE(log.Contains("AudioManager needs two audio sources"));
  EXPECT_THROW(music.MissionStart(), std::logic_error);
  Frames(1);
  // Drops the error this test provoked on purpose.
  log.Clear();
}

TEST_F(MusicTest, TheStartSceneHoldsOneMusicObjectForTheWholeRun) {
  runtime->LoadScene("StartScene");
  GameObject* object = GameObject::Find("AudioManager");
  ASSERT_NE(object, nullptr);
  // This reference is used across the scene loads below, which is valid only because the object
  // outlives them.
  AudioManager& music = *object->GetComponent<AudioManager>();
  ASSERT_EQ(music.audioSources.size(), 2u);
  ASSERT_EQ(music.gameAudioClips.size(), 3u);
  for (const auto& clip : music.gameAudioClips) {
    ASSERT_NE(clip, nullptr);
    // Switching carries a sample position from one variant to another, so length and rate must
    // agree for it to mean the same moment in each.
    EXPECT_EQ(clip->samples(), music.gameAudioClips[0]->samples()) << clip->name() << ": variants of one length";
    EXPECT_EQ(clip->frequency(), music.gameAudioClips[0]->frequency()) << clip->name();
  }
  EXPECT_FALSE(Heard(music).isPlaying()) << "silent until the map asks for its track: the intro has its own";
  music.GameStart();
  Frames(90);
  EXPECT_EQ(Heard(music).clip(), music.gameAudioClips[0]);
  const int reached = Heard(music).timeSamples();

  runtime->LoadScene("StartScene");  // as a completed intro does on a first run
  EXPECT_EQ(runtime->FindObjectsOfType<AudioManager>(), std::vector<AudioManager*>{&music});
  EXPECT_EQ(runtime->FindObjectsOfType<AudioSource>().size(), 2u) << "the copy's sources never started";
  Frames(1);
  // Just one frame ran since the position was noted, so loading the scene itself must neither
  // advance nor reset the music.
  EXPECT_NEAR(Heard(music).timeSamples(), reached + music.gameAudioClips[0]->frequency() / 60, 1)
      << "the music plays on undisturbed";

  runtime->LoadScene("MainMenu");
  Frames(1);
  EXPECT_EQ(Heard(music).clip(), music.gameAudioClips[0]) << "the map asks for the menu track";
  music.MissionStart();
  Frames(1);
  EXPECT_EQ(Heard(music).clip(), music.gameAudioClips[1]);
  ExpectOneHeard(music);
}

using DirectStart = VehicleTest;

TEST_F(DirectStart, ALevelStartedDirectlyGetsTheMusicObjectAndPlaysTheCalmTrack) {
  LoadLevel("tests/end_station");
  ASSERT_EQ(GameObject::Find("AudioManager"), nullptr) << "a level brings no music of its own";
  // Called twice to show that the second call finds the existing object and adds none.
  AudioManager::EnsureMusic();
  AudioManager::EnsureMusic();
  ASSERT_EQ(runtime->FindObjectsOfType<AudioManager>().size(), 1u) << "made once";
  AudioManager& music = *runtime->FindObjectsOfType<AudioManager>().front();
  RunFrames(2);
  ASSERT_TRUE(music.currentSource);
  EXPECT_EQ(music.currentSource->clip()->name(), "audio/music_calm.ogg") << "the level asked for it at its start";
  EXPECT_TRUE(music.currentSource->isPlaying());
  EXPECT_FALSE(music.currentSource->mute());

  LoadLevel("tests/end_station");  // a retry
  RunFrames(2);
  // Compares the pointer as well as the count: a new manager in place of the old one would fail
  // here.
  EXPECT_EQ(runtime->FindObjectsOfType<AudioManager>(), std::vector<AudioManager*>{&music}) << "it survives";
}

}  // namespace
}  // namespace cr::testing
