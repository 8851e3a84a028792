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

/// A text label. Lines break at "\n", and at spaces where the label wraps; a label may shrink to
/// fit its rectangle down to its minimum size. Text that still does not fit runs over the edge on
/// the side away from the alignment. Mixed Arabic and Latin text is laid out by the Unicode
/// bidirectional rules (see TextRun), so numbers read left to right inside Arabic. Text never
/// catches pointers: a label on a button leaves the touches to the button.
class Text : public UiElement {
 public:
  CR_COMPONENT(Text, UiElement);

  // Scene fields.
  /// UTF-8.
  std::string text;
  /// Font file inside assets/fonts; empty is the game's display face (DefaultFontFaces).
  std::string font;
  /// Glyph size in canvas units.
  int fontSize = 14;
  /// The smallest glyph size the label shrinks to while its text does not fit; 0 never shrinks.
  int minFontSize = 0;
  /// Breaks lines at spaces to fit the rectangle's width.
  bool wrap = false;
  /// The bold cut of the default faces; other fonts are emboldened.
  bool bold = false;
  Color color{0, 0, 0, 1};
  TextAnchor alignment = TextAnchor::UpperLeft;

  void SetText(std::string value) { text = std::move(value); }
};

}  // namespace cr
