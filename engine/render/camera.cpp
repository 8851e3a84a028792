/*
 * Picks the camera in use and converts between world points and pixels. Both conversions take the
 * view's half size at the point's depth from HalfExtent, which depends on the aspect of the pinned
 * or Screen picture size, so they undo each other only while that size and the camera's fields
 * stay the same.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/render/screen.h"

namespace cr {

Camera* Camera::Current() {
  if (!Runtime::HasCurrent()) return nullptr;
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  Runtime::Current().VisitObjects([&](GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    for (Camera* camera : object.GetComponents<Camera>()) {
      if (!camera->enabled()) continue;
      // Only a fallback: the visit goes on, since a tagged camera may come later.
      if (!first) first = camera;
      if (object.CompareTag("MainCamera")) {
        tagged = camera;
        return true;
      }
    }
    return false;
  });
  return tagged ? tagged : first;
}

// Width and height fall back to Screen's separately, so pinning one leaves the other following
// Screen.
int Camera::pixelWidth() const { return pinnedWidth_ > 0 ? pinnedWidth_ : Screen::width(); }
int Camera::pixelHeight() const { return pinnedHeight_ > 0 ? pinnedHeight_ : Screen::height(); }

void Camera::SetPixelSize(int width, int height) {
  pinnedWidth_ = width;
  pinnedHeight_ = height;
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Vec2 Camera::HalfExtent(float depth) const {
  float halfHeight = orthographic ? orthographicSize : depth * std::tan(glm::radians(fieldOfView) * 0.5f);
  // Widths become half heights through the aspect: a minimumWidth of 8 at aspect 0.5 needs 8 * 0.5
  // / 0.5 = 8, so a size of 5 grows to 8.
  if (orthographic && minimumWidth > 0) halfHeight = std::max(halfHeight, minimumWidth * 0.5f / aspect());
  if (minimumAspect > aspect()) halfHeight *= minimumAspect / aspect();
  // Applied last, so it also caps what minimumAspect added.
  if (orthographic && maximumWidth > 0) halfHeight = std::min(halfHeight, maximumWidth * 0.5f / aspect());
  return {halfHeight * aspect(), halfHeight};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  // Only rotation and position are undone; the transform's scale has no effect on the picture.
  const Vec3 view = glm::inverse(transform().rotation()) * (world - transform().position());
  const Vec2 half = HalfExtent(view.z);
  // Maps -half..half to 0..width: view.x 4 with half.x 8 on 800 pixels gives 1.5 * 0.5 * 800 =
  // 600.
  const float x = (view.x / half.x + 1.0f) * 0.5f * static_cast<float>(pixelWidth());
  const float y = (view.y / half.y + 1.0f) * 0.5f * static_cast<float>(pixelHeight());
  return {x, y, view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 half = HalfExtent(screen.z);
  const Vec3 view{(screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f) * half.x,
                  (screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f) * half.y, screen.z};
  return transform().position() + transform().rotation() * view;
}

void Camera::Bind(TypeBuilder<Camera>& type) {
  CR_FIELDS(type, orthographic, orthographicSize, minimumWidth, maximumWidth, fieldOfView, minimumAspect, nearClipPlane, farClipPlane,
            backgroundColor);
}

}  // namespace cr
