/*
 * Replaces bake settings that are out of range or not finite with the struct's defaults. Sanitized
 * edits a copy, passing each float through Check by reference, and handles the integer tile size
 * inline.
 */
#include "platform/nav/NavBuildSettings.h"

#include <cmath>

namespace sn {
namespace {

void Check(float& value, float lo, float hi, float fallback, const char* name,
           std::vector<std::string>* problems) {
  // Both limits are accepted, so an agentRadius of 0 stays; NaN and infinity fail isfinite and
  // take the fallback.
  if (std::isfinite(value) && value >= lo && value <= hi) return;
  if (problems) {
    problems->push_back(std::string("navigation setting ") + name + " " + std::to_string(value) +
                        " is outside [" + std::to_string(lo) + ", " + std::to_string(hi) +
                        "]; using " + std::to_string(fallback));
  }
  // Assigned after the message is built, because the message quotes the rejected value.
  value = fallback;
}

}  // namespace

NavBuildSettings NavBuildSettings::Sanitized(std::vector<std::string>* problems) const {
  const NavBuildSettings d;
  NavBuildSettings s = *this;
  Check(s.agentRadius, 0.0f, 20.0f, d.agentRadius, "agentRadius", problems);
  Check(s.agentHeight, 0.1f, 50.0f, d.agentHeight, "agentHeight", problems);
  Check(s.agentMaxClimb, 0.0f, 20.0f, d.agentMaxClimb, "agentMaxClimb", problems);
  Check(s.agentMaxSlope, 0.0f, 89.0f, d.agentMaxSlope, "agentMaxSlope", problems);
  Check(s.cellSize, 0.02f, 5.0f, d.cellSize, "cellSize", problems);
  Check(s.cellHeight, 0.01f, 5.0f, d.cellHeight, "cellHeight", problems);
  // 16 and 1024 themselves pass; 15 becomes the default 64.
  if (s.tileSize < 16 || s.tileSize > 1024) {
    if (problems) {
      problems->push_back("navigation setting tileSize " + std::to_string(s.tileSize) +
                          " is outside [16, 1024]; using " + std::to_string(d.tileSize));
    }
    s.tileSize = d.tileSize;
  }
  return s;
}

}  // namespace sn
