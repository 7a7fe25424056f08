/*
 * Keeps a label in step with the office door's remaining lock time, which it reads afresh each
 * frame; with no door linked the time counts as 0 and the label is emptied.
 */
#include "game/characters/DetentionTextScript.h"

#include <algorithm>
#include <cmath>

#include "game/doors/DoorScript.h"
#include "platform/ui/UiText.h"

namespace sn {

namespace {
// No detention lasts anywhere near this long; a larger lock time (a damaged scene) shows this.
constexpr double kLargestShown = 999999;
}  // namespace

void DetentionTextScript::Describe(TypeBuilder<DetentionTextScript>& t) {
  t.Field("door", &DetentionTextScript::door).Field("text", &DetentionTextScript::text);
}

std::string DetentionTextScript::Notice(float lockTime) {
  // Written as a negated test so that NaN also gives the empty notice.
  if (!(lockTime > 0)) return {};
  // Rounding up shows 0.2 seconds as 1, so a running lock never reads 0. The cap comes before the
  // cast to keep the value within long's range.
  const double seconds = std::min(std::ceil(static_cast<double>(lockTime)), kLargestShown);
  return "You have detention! \n" + std::to_string(static_cast<long>(seconds)) + " seconds remain!";
}

void DetentionTextScript::Start() {
  text = GetComponent<UiText>();
}

void DetentionTextScript::Update() {
  UiText* label = text.get();
  if (!label) return;
  const DoorScript* office = door.get();
  const std::string notice = Notice(office ? office->lockTime : 0);
  if (label->text != notice) label->text = notice;
}

}  // namespace sn
