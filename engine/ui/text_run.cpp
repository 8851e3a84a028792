/*
 * Splits a line of UTF-8 into runs that can be shaped one at a time and puts them in screen order.
 * The line is decoded to code points, fribidi gives each an embedding level, neighbours of equal
 * level become spans, and the spans are reordered and encoded again. Only whole runs move: the
 * characters inside one stay in logical order.
 */
#include "engine/ui/text_run.h"

#include <fribidi.h>

#include <algorithm>

namespace cr {

std::vector<TextRun> TextRun::VisualRuns(std::string_view line) {
  if (line.empty()) return {};
  // One slot per byte is enough, as a code point takes at least one byte of UTF-8.
  std::vector<FriBidiChar> chars(line.size());
  const FriBidiStrIndex length = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, line.data(),
                                                            static_cast<FriBidiStrIndex>(line.size()), chars.data());
  const auto count = static_cast<std::size_t>(length);
  std::vector<FriBidiCharType> types(count);
  std::vector<FriBidiBracketType> brackets(count);
  std::vector<FriBidiLevel> levels(count);
  fribidi_get_bidi_types(chars.data(), length, types.data());
  fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;
  // Zero means that fribidi failed; the whole line then goes out as a single left-to-right run.
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0)
    return {TextRun{std::string(line), false, false}};

  // Runs of one level, in logical order.
  struct Span {
    std::size_t from, to;
    FriBidiLevel level;
  };
  std::vector<Span> spans;
  for (std::size_t i = 0; i < count; ++i) {
    // Levels 0 0 1 1 1 0 give the spans [0,2), [2,5) and [5,6).
    if (spans.empty() || spans.back().level != levels[i]) spans.push_back({i, i, levels[i]});
    spans.back().to = i + 1;
  }

  // Reversing every stretch at or above each level, highest first, gives the visual order.
  const FriBidiLevel highest = std::max_element(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
                                 return a.level < b.level;
                               })->level;
  // Without an odd level this stays above `highest`, so the loop below never runs and the order is
  // kept.
  FriBidiLevel lowestOdd = highest + 1;
  for (const Span& s : spans)
    if (s.level % 2 == 1) lowestOdd = std::min(lowestOdd, s.level);
  // Spans of levels 1, 2, 1 (a number inside Hebrew): level 2 reverses the number's span alone,
  // level 1 reverses all three, so the last span comes first.
  for (int level = highest; level >= lowestOdd; --level) {
    for (auto it = spans.begin(); it != spans.end();) {
      if (it->level < level) {
        ++it;
        continue;
      }
      auto end = std::find_if(it, spans.end(), [&](const Span& s) { return s.level < level; });
      std::reverse(it, end);
      it = end;
    }
  }

  std::vector<TextRun> runs;
  std::vector<char> utf8;
  for (const Span& s : spans) {
    const auto size = static_cast<FriBidiStrIndex>(s.to - s.from);
    // Four bytes is the longest UTF-8 character, and one more holds the terminator fribidi writes.
    utf8.assign(static_cast<std::size_t>(size) * 4 + 1, '\0');
    const FriBidiStrIndex bytes =
        fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, chars.data() + s.from, size, utf8.data());
    const bool arabic = std::any_of(types.begin() + static_cast<std::ptrdiff_t>(s.from),
                                    types.begin() + static_cast<std::ptrdiff_t>(s.to),
                                    [](FriBidiCharType t) { return t == FRIBIDI_TYPE_AL; });
    runs.push_back({std::string(utf8.data(), static_cast<std::size_t>(bytes)), s.level % 2 == 1, arabic});
  }
  return runs;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // "aé" is 3 bytes; with a limit of 2, byte 2 is a continuation, so the end moves to 1 and "a" is
  // left.
  std::size_t end = maxBytes;
  // Step back over continuation bytes (10xxxxxx) to the start of the cut character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace cr
