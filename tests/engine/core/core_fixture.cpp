/*
 * Implements the shared test fixture: each test gets registered test types, an empty journal and
 * its own temporary assets folder with a runtime on top.
 */
#include "core_fixture.h"

#include <unistd.h>
#include <fstream>
#include <random>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"

namespace cr::testing {

std::vector<std::string>& Probe::Journal() {
  // Created on first use and shared by all probes of the process, so entries outlive both the
  // probes and the test that caused them.
  static std::vector<std::string> journal;
  return journal;
}

void RegisterTestTypes() {
  // Scene files create components by these names, and deferred calls look up their methods by
  // them.
  TypeRegistry& registry = TypeRegistry::Current();
  registry.Register<Probe>("Probe")
      .Field("label", &Probe::label)
      .Method("Ping", &Probe::Ping)
      .Method("Take", &Probe::Take);
  registry.Register<Quiet>("Quiet").Method("Ping", &Quiet::Ping);
}

CoreTest::CoreTest() {
  RegisterTestTypes();
  Probe::Journal().clear();
  Log::SetEcho(false);
  // A random number and the process id keep tests that run in parallel out of each other's
  // folders.
  assets = std::filesystem::temp_directory_path() /
           ("cr-core-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(assets / "scenes");
  std::filesystem::create_directories(assets / "templates");
  runtime = std::make_unique<Runtime>(RuntimeOptions{.assetsDir = assets});
}

CoreTest::~CoreTest() {
  // The runtime goes first, while its assets folder still exists.
  runtime.reset();
  std::filesystem::remove_all(assets);
  Log::SetEcho(true);
}

void CoreTest::WriteAsset(const std::string& relativePath, const std::string& text) {
  const auto path = assets / relativePath;
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // runtime can read it.
  std::ofstream(path) << text;
}

std::vector<std::string> CoreTest::Entries(const std::string& prefix) {
  std::vector<std::string> found;
  // Only a match at position 0 counts: "victim." does not select "victim-child.OnDestroy".
  for (const auto& e : Probe::Journal())
    if (e.rfind(prefix, 0) == 0) found.push_back(e);
  return found;
}

}  // namespace cr::testing
