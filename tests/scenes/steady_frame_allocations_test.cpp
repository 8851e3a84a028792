// A frame of play allocates nothing once the level runs: every new and delete in the program is
// counted, and three seconds of the vehicle driving on through level "0" must add none.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/level/hud.h"
#include "headless_game.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(alignment);
  if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
// The standard library's temporary buffers (std::stable_sort) ask for these; left to the sanitizer's
// own, they would be freed by the free below as if malloc had made them.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace cr::testing {
namespace {

TEST(SteadyFrameTest, DrivingThroughLevelZeroAllocatesNothing) {
  const auto folder = std::filesystem::temp_directory_path() / "cr-steady-frame";
  std::filesystem::remove_all(folder);
  HeadlessGame game(folder);
  game.runtime().LoadScene("0");
  game.Frame();
  HUD* hud = game.runtime().FindObjectOfType<HUD>();
  ASSERT_NE(hud, nullptr);
  hud->GasDown();
  // The first ten seconds do everything once (the first cookie, jump, thrust, high speed), making
  // what is kept: pools, caches, room in lists. The next three are steady play, ending before the
  // crest that throws a driver who only holds gas.
  for (int i = 0; i < 600; ++i) game.Frame();
  const long long before = allocations.load();
  for (int i = 0; i < 180; ++i) game.Frame();
  EXPECT_EQ(allocations.load() - before, 0);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace cr::testing
