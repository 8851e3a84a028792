/*
 * Checks a clip file with no object at hand, so it can only ask whether some registered type fits.
 * The text is first parsed as a clip, and a failure there is the one fault reported. It is then
 * read again as plain JSON, so that each later fault can point at its event or curve by index.
 * Whether the clip suits the object that plays it is left to CheckBuiltUses.
 */
#include "tools/asset_check/clip_file_check.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/anim/animation_clip.h"
#include "engine/core/type_registry.h"
#include "tools/asset_check/json_files.h"

namespace cr {
namespace {

bool SomeTypeHasMethod(const std::string& method) {
  // An event does not say which component receives it, so one type with the method is enough.
  const std::vector<const TypeInfo*> types = TypeRegistry::Current().Types();
  return std::any_of(types.begin(), types.end(), [&](const TypeInfo* type) { return type->FindMethod(method); });
}

/// What is wrong with a curve's property on its own, or nothing: a component's field must be
/// registered; the object's own properties are the clip player's to judge.
std::string PropertyFault(std::string_view property) {
  const std::size_t dot = property.find('.');
  const std::string head(property.substr(0, dot));
  if (dot == std::string_view::npos || head == "localPosition" || head == "localEulerAngles" || head == "localScale")
    return {};
  const TypeInfo* type = TypeRegistry::Current().Find(head);
  if (!type) return "no component type '" + head + "'";
  // For "Light.color.r" the head is "Light" and the field looked up is "color"; what follows the
  // second dot is not checked.
  const std::string_view rest = property.substr(dot + 1);
  const std::string field(rest.substr(0, rest.find('.')));
  if (!type->FindField(field)) return head + " has no field '" + field + "'";
  return {};
}

}  // namespace

void CheckClipFile(const std::filesystem::path& assets, const std::string& file, std::vector<AssetFault>& faults) {
  const std::string text = ReadText(assets / file);
  try {
    AnimationClip::Parse(text, file);
  } catch (const AnimationClipError& error) {
    faults.push_back({file, "", error.what()});
    return;
  }
  // This parse throws on malformed text, so it belongs after the clip parse has accepted the same
  // text.
  const nlohmann::json clip = nlohmann::json::parse(text);
  // A missing key gives an empty array, so the loop runs zero times.
  const nlohmann::json& events = clip.value("events", nlohmann::json::array());
  for (std::size_t i = 0; i < events.size(); ++i) {
    const std::string method = events[i].value("method", std::string());
    if (!SomeTypeHasMethod(method))
      faults.push_back(
          {file, "/events/" + std::to_string(i) + "/method", "no component type has a method '" + method + "'"});
  }
  const nlohmann::json& curves = clip.value("curves", nlohmann::json::array());
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const std::string fault = PropertyFault(curves[i].value("property", std::string()));
    if (!fault.empty()) faults.push_back({file, "/curves/" + std::to_string(i) + "/property", fault});
  }
}

}  // namespace cr
