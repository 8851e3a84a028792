/*
 * Runs fades frame by frame, 1/60 s each, and checks the fade alpha, which is kept apart from the
 * image's own colour.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "ui_fixture.h"

namespace cr::testing {
namespace {

class ImageTest : public UiTest {
 protected:
  ImageTest() : cookie(MakeObject("Cookie", &canvas->gameObject()).AddComponent<Image>()) {}
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  Image& cookie;
};

TEST_F(ImageTest, CrossFadeAlphaMovesTheDrawnAlphaOverTime) {
  cookie.CrossFadeAlpha(0, 0, true);
  EXPECT_EQ(cookie.fadeAlpha(), 0) << "no duration: at once";
  EXPECT_EQ(cookie.color.a, 1) << "the colour is left alone";

  cookie.CrossFadeAlpha(1, 0.5f, true);
  // 15 frames are 0.25 s, half of the 0.5 s fade.
  Frames(15);
  EXPECT_NEAR(cookie.fadeAlpha(), 0.5f, 1e-4f);
  Frames(15);
  EXPECT_EQ(cookie.fadeAlpha(), 1) << "done after 0.5 s";
  Frames(5);
  EXPECT_EQ(cookie.fadeAlpha(), 1);
}

TEST_F(ImageTest, ANewFadeStartsWhereTheLastOneIs) {
  cookie.CrossFadeAlpha(0, 1, false);
  // 30 frames are 0.5 s of a 1 s fade from 1 to 0, which leaves 0.5 as the start for the next one.
  Frames(30);
  ASSERT_NEAR(cookie.fadeAlpha(), 0.5f, 1e-4f);
  cookie.CrossFadeAlpha(1, 0.5f, false);
  Frames(15);
  EXPECT_NEAR(cookie.fadeAlpha(), 0.75f, 1e-4f) << "half way from 0.5 to 1; the first fade no longer pulls";
}

TEST_F(ImageTest, AnInactiveImageTakesItsFadeAtOnce) {
  cookie.gameObject().SetActive(false);
  // No frame runs before the check: the 2 s duration is ignored.
  cookie.CrossFadeAlpha(0.25f, 2, true);
  EXPECT_EQ(cookie.fadeAlpha(), 0.25f);
}

}  // namespace
}  // namespace cr::testing
