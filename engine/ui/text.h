#pragma once
#include <string>

#include "engine/ui/ui_element.h"

namespace cr {

/// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// A text label. Lines break at "\n" only; a line longer than the rectangle runs over its edge
/// on the side away from the alignment. Mixed Arabic and Latin text is laid out by the Unicode
/// bidirectional rules (see TextRun), so numbers read left to right inside Arabic. Text never
/// catches pointers: a label on a button leaves the touches to the button.
class Text : public UiElement {
 public:
  CR_COMPONENT(Text, UiElement);

  // Scene fields.
  /// UTF-8.
  std::string text;
  /// Font file inside assets/fonts; empty is DejaVu Sans.
  std::string font;
  /// Glyph size in canvas units.
  int fontSize = 14;
  /// DejaVu Sans Bold for the default font; other fonts are emboldened.
  bool bold = false;
  Color color{0, 0, 0, 1};
  TextAnchor alignment = TextAnchor::UpperLeft;

  void SetText(std::string value) { text = std::move(value); }
};

}  // namespace cr
