#include "engine/render/raster_header.h"

#include <cstdint>

namespace cr {
namespace {

std::uint32_t Big32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}
std::uint32_t Big16(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1]));
}
std::int32_t Little32(std::string_view b, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
  return static_cast<std::int32_t>(value);
}
std::int16_t Little16(std::string_view b, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// The signature, then IHDR, which must come first: width and height as big-endian 32-bit numbers.
std::optional<RasterHeader> Png(std::string_view b) {
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
  return RasterHeader{"PNG", Big32(b, 16), Big32(b, 20)};
}

// Segments after the start marker, each with its length, up to the first frame header (SOF0..15
// without DHT, JPG and DAC): precision, then height and width as big-endian 16-bit numbers.
std::optional<RasterHeader> Jpeg(std::string_view b) {
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
    const unsigned char marker = static_cast<unsigned char>(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
      at += 2;
      continue;
    }
    const std::size_t length = Big16(b, at + 2);
    if (length < 2) return std::nullopt;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > b.size() || length < 7) return std::nullopt;
      return RasterHeader{"JPG", Big16(b, at + 7), Big16(b, at + 5)};
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // an end or the scan before any frame
    at += 2 + length;
  }
  return std::nullopt;
}

// The file header, then the bitmap header: a 12-byte one holds 16-bit sizes, later ones 32-bit
// (a negative height runs top down).
std::optional<RasterHeader> Bmp(std::string_view b) {
  if (b.size() < 26) return std::nullopt;
  if (Little32(b, 14) == 12) return RasterHeader{"BMP", Little16(b, 18), Little16(b, 20)};
  const long long height = Little32(b, 22);
  return RasterHeader{"BMP", Little32(b, 18), height < 0 ? -height : height};
}

}  // namespace

std::optional<RasterHeader> ReadRasterHeader(std::string_view bytes) {
  std::optional<RasterHeader> header;
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) {
    header = Png(bytes);
  } else if (bytes.starts_with("\xFF\xD8")) {
    header = Jpeg(bytes);
  } else if (bytes.starts_with("BM")) {
    header = Bmp(bytes);
  }
  if (header && (header->width <= 0 || header->height <= 0)) return std::nullopt;
  return header;
}

}  // namespace cr
