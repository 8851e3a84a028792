#include "engine/core/asset_path.h"

#include <system_error>

#include "engine/core/runtime.h"

namespace cr {

bool IsSafeAssetName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The <= gives a trailing slash one more pass: for "a/" start becomes 2, the size, so the
  // segment is empty and the name is refused.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string AssetFileRefusal(const std::filesystem::path& root, const std::filesystem::path& file) {
  if (!root.empty()) {
    // With root "assets", the file "assets/../x" folds to "x", whose relative form "../x" begins
    // with ".." and is refused.
    const std::filesystem::path inside = file.lexically_normal().lexically_relative(root.lexically_normal());
    if (inside.empty() || *inside.begin() == ".." || inside.is_absolute())
      return "cannot be read: outside the assets folder";
  }
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found || error) return "cannot be read: not found";
  if (status.type() != std::filesystem::file_type::regular) return "cannot be read: not a regular file";
  return {};
}

std::filesystem::path AssetFile(const std::filesystem::path& assets, AssetKind kind, std::string_view name) {
  const std::string file(name);
  switch (kind) {
    case AssetKind::Art:
      return assets / "art" / file;
    case AssetKind::Font:
      return assets / "fonts" / file;
    case AssetKind::Clip:
      return assets / "anim" / (file + ".json");
    case AssetKind::Template:
      return assets / "templates" / (file + ".json");
    case AssetKind::Sound:
    case AssetKind::File:
      return assets / file;
    case AssetKind::None:
      break;
  }
  return {};
}

std::filesystem::path CurrentAssetsRoot() {
  return Runtime::HasCurrent() ? Runtime::Current().options().assetsDir : std::filesystem::path();
}

}  // namespace cr
