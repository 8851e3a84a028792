#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace cr::testing {

/// Records every hook it receives as "<name>.<Hook>" in a shared journal.
class Probe : public Component {
 public:
  static std::vector<std::string>& Journal();
  std::string label = "probe";
  int pings = 0;
  float lastValue = 0;

  void OnCreate() override { Note("OnCreate"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnStart() override { Note("OnStart"); }
  void OnUpdate() override { Note("OnUpdate"); }
  void OnLateUpdate() override { Note("OnLateUpdate"); }
  void OnPhysicsStep() override { Note("OnPhysicsStep"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() {
    ++pings;
    Note("Ping");
  }
  void Take(float value) {
    lastValue = value;
    Note("Take");
  }
  void Note(const std::string& hook) { Journal().push_back(label + "." + hook); }
};

/// A component that overrides no per-frame hook.
class Quiet : public Component {
 public:
  int pings = 0;
  void Ping() { ++pings; }
};

void RegisterTestTypes();

/// A fresh runtime over a temporary assets folder that tests write scene files into.
class CoreTest : public ::testing::Test {
 protected:
  CoreTest();
  ~CoreTest() override;
  void WriteAsset(const std::string& relativePath, const std::string& text);
  /// Journal entries that start with `prefix`, in order.
  static std::vector<std::string> Entries(const std::string& prefix);

  std::filesystem::path assets;
  std::unique_ptr<Runtime> runtime;
};

}  // namespace cr::testing
