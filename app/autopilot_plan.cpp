/*
 * Reads an autopilot plan from a JSON file of limited size, converting one entry of "rules" at a
 * time. Failures to read, parse or convert all leave as a std::runtime_error naming the file, so a
 * caller never gets a partly filled plan.
 */
#include "app/autopilot_plan.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/regular_file.h"

namespace cr {
namespace {
constexpr std::size_t kMaxFileBytes = 1 << 20;
}  // namespace

AutopilotPlan AutopilotPlan::Load(const std::filesystem::path& file) {
  std::string why;
  const std::optional<FileHead> text = ReadRegularFile(file, kMaxFileBytes, why);
  if (!text || text->truncated)
    throw std::runtime_error("cannot read autopilot plan '" + file.string() + "' (" + (text ? "too large" : why) + ")");
  try {
    const nlohmann::json json = nlohmann::json::parse(text->text);
    AutopilotPlan plan;
    for (const nlohmann::json& entry : json.at("rules")) {
      Rule rule;
      if (entry.contains("at")) {
        // A stop has no length: the autopilot asks only whether x has reached `from`, so a fast
        // vehicle cannot skip it between two frames.
        rule.from = rule.to = entry.at("at").get<float>();
        if (entry.contains("wait")) rule.wait = entry.at("wait").get<float>();
        if (entry.contains("untilHeight")) rule.untilHeight = entry.at("untilHeight").get<float>();
        if (!rule.wait && !rule.untilHeight) throw std::runtime_error("a stop needs 'wait' or 'untilHeight'");
      } else {
        rule.from = entry.at("from").get<float>();
        rule.to = entry.at("to").get<float>();
      }
      if (entry.contains("maxSpeed")) rule.maxSpeed = entry.at("maxSpeed").get<float>();
      if (entry.contains("relative")) rule.relative = entry.at("relative").get<bool>();
      if (entry.contains("above")) rule.above = entry.at("above").get<float>();
      if (entry.contains("below")) rule.below = entry.at("below").get<float>();
      if (entry.contains("once")) rule.once = entry.at("once").get<bool>();
      if (entry.contains("pedal")) {
        const std::string pedal = entry.at("pedal").get<std::string>();
        // Checked first, since the choice below would turn a misspelt word into Pedal::None.
        if (pedal != "gas" && pedal != "brake" && pedal != "none") throw std::runtime_error("unknown pedal " + pedal);
        rule.pedal = pedal == "gas" ? Pedal::Gas : pedal == "brake" ? Pedal::Brake : Pedal::None;
      }
      // File order matters: where stretches overlap, the autopilot obeys the first rule that
      // settles on a pedal.
      plan.rules.push_back(rule);
    }
    return plan;
  } catch (const std::exception& e) {
    throw std::runtime_error("autopilot plan '" + file.string() + "': " + e.what());
  }
}

}  // namespace cr
