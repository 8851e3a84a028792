/*
 * Feeds ReadRasterHeader hand-built byte strings, cut off soon after the size fields, and checks
 * the format and size it reports. Truncated, malformed and unsupported input must give no header
 * at all.
 */
#include "engine/render/raster_header.h"

#include <gtest/gtest.h>

#include <string>

namespace cr {
namespace {

// Builds the text byte by byte, since a string literal converted to std::string would end at its
// first zero byte.
std::string Bytes(std::initializer_list<int> values) {
  std::string text;
  for (const int v : values) text += static_cast<char>(v);
  return text;
}

// The PNG signature, then the big-endian length 13 and type of the first chunk.
const std::string kPng = "\x89PNG\r\n\x1a\n" + Bytes({0, 0, 0, 13}) + "IHDR";

TEST(RasterHeader, TheSizeIsReadFromEachFormatsHeader) {
  struct Row {
    const char* what;
    std::string bytes;
    std::string format;  // empty: no header
    long long width;
    long long height;
  };
  // A segment's length counts its own two bytes, so 16 leaves 14 of filler.
  const std::string jfif = Bytes({0xFF, 0xE0, 0, 16}) + std::string(14, 'j');
  // PNG and JPEG are big-endian, and JPEG puts height first: 07 D0, 0B B8 is 2000 high, 3000 wide.
  // BMP is little-endian: 40 1F is 8000. A top-down BMP stores −16, reported as 16.
  const Row kRows[] = {
      {"PNG", kPng + Bytes({0, 0, 0x3E, 0x80, 0, 0, 0x3E, 0x80, 8, 6, 0, 0, 0}), "PNG", 16000, 16000},
      {"PNG without IHDR first", "\x89PNG\r\n\x1a\n" + Bytes({0, 0, 0, 13}) + "tEXt" + std::string(8, 1), "", 0, 0},
      {"PNG cut short", kPng + Bytes({0, 0, 1}), "", 0, 0},
      {"PNG of no width", kPng + Bytes({0, 0, 0, 0, 0, 0, 0, 9, 8, 6, 0, 0, 0}), "", 0, 0},
      {"JPEG after its JFIF segment",
       Bytes({0xFF, 0xD8}) + jfif + Bytes({0xFF, 0xC0, 0, 17, 8, 0x07, 0xD0, 0x0B, 0xB8}), "JPG", 3000, 2000},
      {"progressive JPEG, fill bytes", Bytes({0xFF, 0xD8, 0xFF, 0xFF, 0xC2, 0, 17, 8, 0, 16, 0, 32}), "JPG", 32, 16},
      {"JPEG with its tables first", Bytes({0xFF, 0xD8, 0xFF, 0xC4, 0, 4, 0, 0, 0xFF, 0xC1, 0, 17, 8, 0, 5, 0, 6}),
       "JPG", 6, 5},
      {"JPEG whose scan comes before a frame", Bytes({0xFF, 0xD8, 0xFF, 0xDA, 0, 4, 0, 0}), "", 0, 0},
      {"JPEG of a length that runs off", Bytes({0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 0}), "", 0, 0},
      {"BMP", "BM" + std::string(12, 0) + Bytes({40, 0, 0, 0, 0x40, 0x1F, 0, 0, 0x10, 0, 0, 0}), "BMP", 8000, 16},
      {"top-down BMP", "BM" + std::string(12, 0) + Bytes({40, 0, 0, 0, 8, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0xFF}), "BMP", 8,
       16},
      {"old BMP", "BM" + std::string(12, 0) + Bytes({12, 0, 0, 0, 0x10, 0x27, 0x20, 0, 0, 0, 0, 0}), "BMP", 10000, 32},
      {"GIF", "GIF89a" + std::string(20, 1), "", 0, 0},
      {"text", "not an image at all", "", 0, 0},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    const std::optional<RasterHeader> header = ReadRasterHeader(row.bytes);
    if (row.format.empty()) {
      EXPECT_FALSE(header.has_value());
      continue;
    }
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->format, row.format);
    EXPECT_EQ(header->width, row.width);
    EXPECT_EQ(header->height, row.height);
  }
}

}  // namespace
}  // namespace cr
