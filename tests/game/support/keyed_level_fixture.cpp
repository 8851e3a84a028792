/*
 * Plays a real level by key input alone. Start saves a progress record and only then loads the
 * scene; Run and Press step frames while the scripted keys go in. The string table is a global,
 * set in the constructor and cleared in the destructor.
 */
#include "keyed_level_fixture.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/services/localisation.h"
#include "game/common/local_player.h"
#include "game/level/hud.h"

namespace cr::testing {

KeyedLevelTest::KeyedLevelTest() {
  runtime->AddModule(input);
  runtime->AddModule(physics);
  Localisation::SetCurrent(
      std::make_unique<Localisation>(CR_SOURCE_DIR "/assets/localisation/strings.json", "English"));
}

KeyedLevelTest::~KeyedLevelTest() { Localisation::SetCurrent(nullptr); }

void KeyedLevelTest::Start(const std::string& level, const PlayerData& record, int width, int height) {
  Screen::SetSize(width, height);
  LocalPlayer store;
  store.SetPlayerData(record);
  store.Save();
  runtime->LoadScene(level);
}

void KeyedLevelTest::Run(int frames) {
  RunUntil([] { return false; }, frames);
}

// Down and up fall in separate frames, so a press costs two.
void KeyedLevelTest::Press(KeyCode key) {
  script.KeyDown(key);
  Run(1);
  script.KeyUp(key);
  Run(1);
}

HUD& KeyedLevelTest::Hud() const { return *runtime->FindObjectOfType<HUD>(); }

}  // namespace cr::testing
