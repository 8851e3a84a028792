/*
 * Builds small levels in code for the HUD and hero tests: a game manager on an inactive object, a
 * vehicle that does not drive, and either the real HUD template or a hero assembled part by part.
 * Each constructor links its objects to each other and to the manager first and only then runs a
 * frame, so that the first frame already finds the links. The helpers then feed scripted input,
 * set the vehicle's motion and read back events, angles and texts.
 */
#include "hud_fixture.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/math/angles.h"
#include "engine/math/quaternions.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/localisation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "game/common/shared_data.h"
#include "game/level/game_manager.h"
#include "game/level/hud.h"
#include "game/vehicle/hero_controller.h"
#include "game/vehicle/vehicle_physics.h"
#include "game/vehicle/wheel_physics.h"
#include "vehicle_probe.h"

namespace cr::testing {

LevelTest::LevelTest() {
  runtime->AddModule(input);
  runtime->AddModule(physics);
  Screen::SetSize(1280, 720);
  Localisation::SetCurrent(
      std::make_unique<Localisation>(CR_SOURCE_DIR "/assets/localisation/strings.json", "English"));

  GameObject& controller = GameObject::Create("GameController");
  controller.tag = "GameController";
  // Made inactive before the manager is added, so the component goes onto an object that is
  // already off and serves the tests as a holder of links.
  controller.SetActive(false);
  manager = &controller.AddComponent<GameManager>();
  manager->localPlayer.SetPlayerData(PlayerData{});
  shared = &GameObject::Create("SharedData").AddComponent<SharedData>();
  manager->sharedData = shared;
}

LevelTest::~LevelTest() { Localisation::SetCurrent(nullptr); }

void LevelTest::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) runtime->Frame(runtime->clock().fixedDeltaTime);
}

// Parses the whole file anew on each call, one JSON object per line. A file that cannot be opened
// gives an empty list, while a malformed line throws.
std::vector<nlohmann::json> LevelTest::EventRecords() const {
  std::vector<nlohmann::json> records;
  std::ifstream in(folder / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
  return records;
}

// Searches from the end, so the latest of several events with the same name wins. When there is
// none, the test is marked as failed but goes on with an empty object.
nlohmann::json LevelTest::LastEvent(const std::string& name) const {
  const auto records = EventRecords();
  for (auto it = records.rbegin(); it != records.rend(); ++it)
    if (it->at("name") == name) return *it;
  ADD_FAILURE() << "no event " << name;
  return nlohmann::json::object();
}

VehiclePhysics& LevelTest::MakeStillVehicle() {
  GameObject& player = GameObject::Create("Player");
  player.tag = "Player";
  VehiclePhysics& vehicle = player.AddComponent<VehiclePhysics>();
  // With the component disabled the tests set the vehicle's motion themselves, while the manager,
  // HUD and hero still have a vehicle to refer to.
  vehicle.SetEnabled(false);
  for (const char* name : {"frontWheel", "rearWheel"}) {
    GameObject& wheel = GameObject::Create(name);
    wheel.transform().SetParent(&player.transform(), false);
    // The first letter tells the wheels apart: "frontWheel" goes to x = 0.85 and "rearWheel" to x
    // = -0.85, and the same test picks the field to fill below.
    wheel.transform().SetLocalPosition({name[0] == 'f' ? 0.85f : -0.85f, -0.55f, 0});
    (name[0] == 'f' ? vehicle.frontWheelPhysics : vehicle.rearWheelPhysics) = &wheel.AddComponent<WheelPhysics>();
  }
  manager->vehiclePhysics = &vehicle;
  return vehicle;
}

// --- HUD ---------------------------------------------------------------------------------------------

HudTest::HudTest() {
  vehicle = &MakeStillVehicle();
  GameObject* root = runtime->Spawn("HUD", {0, 1.6f, 0});
  // Thrown because GoogleTest's fatal assertions cannot be used in a constructor.
  if (!root || !root->GetComponent<HUD>()) throw std::runtime_error("the HUD template did not spawn");
  hud = root->GetComponent<HUD>();
  hud->SetGameManager(*manager);
  hud->SetCurrentMissionName("4");
  manager->hud = hud;
  RunFrames(1);
}

GameObject& HudTest::Widget(const std::string& path) const {
  Transform* found = hud->transform().Find(path);
  if (!found) throw std::runtime_error("the HUD has no " + path);
  return found->gameObject();
}

Vec2 HudTest::Centre(const std::string& path) const {
  // Worked out from the layout on each call, so a touch lands where the widget is at that moment.
  // If it moves between TouchDown and TouchUp, the finger is lifted at the new place.
  const auto rect = RectLayout::ScreenRect(Widget(path));
  if (!rect) throw std::runtime_error(path + " is not on a canvas");
  return rect->center();
}

void HudTest::TouchDown(int finger, const std::string& path) { script.TouchDown(finger, Centre(path)); }
void HudTest::TouchUp(int finger, const std::string& path) { script.TouchUp(finger, Centre(path)); }

// Press and lift get a frame each. Without the frame between them both would fall into the same
// one.
void HudTest::Tap(const std::string& path) {
  TouchDown(1, path);
  RunFrames(1);
  TouchUp(1, path);
  RunFrames(1);
}

void HudTest::PressKey(KeyCode key) {
  script.KeyDown(key);
  RunFrames(1);
  script.KeyUp(key);
  RunFrames(1);
}

// --- hero --------------------------------------------------------------------------------------------

namespace {

GameObject& Child(const std::string& name, GameObject& parent, Vec3 localPosition = {0, 0, 0}) {
  GameObject& object = GameObject::Create(name);
  object.transform().SetParent(&parent.transform(), false);
  object.transform().SetLocalPosition(localPosition);
  return object;
}

/// `value` moved `steps` floats up (or down when negative).
float Nudged(float value, int steps) {
  // The targets 2 and -2 lie outside the range of a unit quaternion's components, so each step
  // goes the intended way. Only one of the two loops runs, and zero steps return the value
  // unchanged.
  for (; steps > 0; --steps) value = std::nextafter(value, 2.0f);
  for (; steps < 0; ++steps) value = std::nextafter(value, -2.0f);
  return value;
}

SpriteRenderer& Sprite(GameObject& object, const std::string& art) {
  SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
  renderer.sprite = art;
  return renderer;
}

}  // namespace

HeroTest::HeroTest() {
  vehicle = &MakeStillVehicle();
  GameObject& player = vehicle->gameObject();
  // The body's velocity is read, the vehicle object's angle set: kept apart, so that physics never
  // rewrites an angle a test chose exactly.
  vehicleBody = &GameObject::Create("VehicleBody").AddComponent<Rigidbody2D>();
  // Kinematic, so gravity and contacts leave the velocity set by a test alone.
  vehicleBody->bodyType = RigidbodyType2D::Kinematic;
  VehicleProbe{*vehicle}.body() = vehicleBody;

  GameObject& riding = Child("Hero", player, {0, 1, 0});
  hero = &riding.AddComponent<HeroController>();
  animator = &riding.AddComponent<Animator>();
  animator->parameters = {{"isExcited", AnimatorParameterType::Bool},
                          {"isReversing", AnimatorParameterType::Bool},
                          {"levelComplete", AnimatorParameterType::Trigger}};
  animator->states = {{"Ride"}};
  // Comes after the parameters and states are filled in, so that it works on the finished lists.
  animator->Rebind();

  GameObject& head = Child("Head", riding);
  Sprite(head, "hero/head.svg");
  Sprite(Child("Eye", head, {-0.1f, 0.05f, 0}), "hero/eye.svg");
  Sprite(Child("Seated", riding), "hero/body.svg");
  GameObject& ragdoll = Child("Ragdoll", riding);
  // Switched off before its body and collider are added, so the ragdoll takes no part in the
  // physics while the hero is seated.
  ragdoll.SetActive(false);
  Rigidbody2D& ragdollBody = ragdoll.AddComponent<Rigidbody2D>();
  // Automatic mass is turned off so that the 5 below holds instead of a mass derived from the
  // collider.
  ragdollBody.useAutoMass = false;
  ragdollBody.mass = 5;
  ragdoll.AddComponent<CircleCollider2D>().radius = 0.3f;

  AudioSource& voice = Child("Voice", riding).AddComponent<AudioSource>();
  voice.SetPlayOnAwake(false);
  AudioSource& crunch = Child("CookieSound", riding).AddComponent<AudioSource>();
  crunch.SetPlayOnAwake(false);
  crunch.SetClip(AudioClip::Load(WriteClip("crunch", 0.5f)));

  GameObject& speech = Child("Speech", riding, {0.8f, 1, 0});
  Canvas& canvas = speech.AddComponent<Canvas>();
  canvas.renderMode = CanvasRenderMode::WorldSpace;
  Image& bubble = Child("Bubble", speech).AddComponent<Image>();
  bubble.sprite = "hud/speech_bubble.svg";
  bubble.fillCenter = false;
  Text& label = Child("Label", speech).AddComponent<Text>();

  hero->cookieAudioSource = &crunch;
  hero->heroAudioSource = &voice;
  hero->excitedClips = {WriteClip("excited_a", 1), WriteClip("excited_b", 1)};
  hero->collisionClips = {WriteClip("collision_a", 1)};
  hero->finishedClip = WriteClip("finished", 1);
  // The result of Find is dereferenced at once, so the name must match the child created above.
  // The same goes for "Eye" below.
  hero->spriteHero = &riding.transform().Find("Seated")->gameObject();
  hero->ragdollHero = &ragdoll;
  hero->heroAnimator = animator;
  hero->vehiclePhysics = vehicle;
  hero->heroHead = &head;
  hero->heroEye = &head.transform().Find("Eye")->gameObject();
  hero->blinkEyeSprite = "hero/eye_blink.svg";
  hero->happyHeadSprite = "hero/head_happy.svg";
  hero->speechCanvas = &canvas;
  hero->speechLabel = &label;
  hero->setGameManager(*manager);
  manager->heroController = hero;
  hero->HideMessage();  // as the manager does when it spawns the hero
  RunFrames(1);
}

// Writes a silent 16-bit mono WAV file into the test's own assets folder and returns its full
// path. Only the length matters: 0.5 s at 8000 Hz gives 4000 frames, hence 8000 bytes of samples.
std::string LevelTest::WriteClip(const std::string& name, float seconds) const {
  constexpr std::uint32_t kRate = 8000;
  const auto frames = static_cast<std::uint32_t>(seconds * kRate);
  const std::filesystem::path path = folder / "assets" / (name + ".wav");
  std::ofstream out(path, std::ios::binary);
  // Numbers are written as they lie in memory. WAV is little-endian, so this relies on a
  // little-endian host.
  const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data
  // header make 36, plus two bytes a frame. The 0.5 s clip gets 8036.
  u32(36 + frames * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  // Bytes per second, followed by bytes per frame and bits per sample. All three must agree with
  // the two bytes written for each frame below.
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i) u16(0);
  return path.string();
}

void HeroTest::SetVehicleMotion(float vx, float degrees) {
  vehicleBody->SetVelocity({vx, 0});
  // The plain rotation may read back a float step off, and the thresholds are tested exactly:
  // try the quaternions a few steps around it.
  const Quat exact = AngleAxis(degrees, {0, 0, 1});
  // Nearest steps first, so the plain rotation is tried before the others and the smallest changes
  // come early. Nine offsets for w and nine for z give at most 81 tries.
  const int offsets[] = {0, -1, 1, -2, 2, -3, 3, -4, 4};
  for (int w : offsets) {
    for (int z : offsets) {
      vehicle->transform().SetRotation(Quat(Nudged(exact.w, w), exact.x, exact.y, Nudged(exact.z, z)));
      // Compared exactly on purpose, through the same getter the game code offers. The first match
      // stays set on the vehicle; if none matches, the last one tried stays and the test fails.
      if (vehicle->GetRotation() == degrees) return;
    }
  }
  ADD_FAILURE() << "no rotation reads back as " << degrees;
}

float HeroTest::HeadAngle() const { return Angle360(hero->heroHead->transform().eulerAngles().z); }

std::string HeroTest::LabelText() const { return hero->speechLabel->text; }

bool HeroTest::BubbleShown() const { return hero->speechCanvas->enabled(); }

}  // namespace cr::testing
