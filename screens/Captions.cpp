/*
 * Turns the clips now playing into caption text. Start notes the box's height and loads the word
 * table; LateUpdate then gathers lines with FindLines, joins them when they differ from the last
 * ones, and updates the text, the box's visibility and its height. CurrentWords takes the same
 * path without touching the screen. The gathered lines are pointers into the loaded table, so they
 * hold only while that table stays unchanged.
 */
#include "screens/Captions.h"

#include <algorithm>
#include <filesystem>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace sn {

void Captions::Describe(TypeBuilder<Captions>& t) {
  t.Field("text", &Captions::text)
      .Field("box", &Captions::box)
      .Field("table", &Captions::table)
      .Field("raiseWhile", &Captions::raiseWhile)
      .Field("raisedY", &Captions::raisedY);
}

bool Captions::Shown(const Engine& engine) {
  return ShownBy(engine.GetService<Preferences>());
}

// Any stored value except 0 counts as shown, not just 1.
bool Captions::ShownBy(const Preferences* prefs) {
  return !prefs || prefs->GetFloat(kPreferenceKey, 1) != 0;
}

void Captions::SetShown(Engine& engine, bool shown) {
  if (auto* prefs = engine.GetService<Preferences>())
    prefs->SetFloat(kPreferenceKey, shown ? 1 : 0);
}

void Captions::Start() {
  // The height is read before the first LateUpdate, because PlaceBox overwrites it and a later
  // read could return raisedY.
  if (const UiRect* rect = box ? box->GetComponent<UiRect>() : nullptr)
    placedY_ = rect->anchoredPosition.y;
  LoadTable();
  LateUpdate();
}

void Captions::LoadTable() {
  const std::filesystem::path full = engine().assets().Resolve(table);
  // This text is used only when Resolve gives an empty path, since LoadFile is not called then.
  std::string error = table + ": the path leaves the assets folder";
  size_t skipped = 0;
  std::optional<TextTable> loaded;
  if (!full.empty()) loaded = TextTable::LoadFile(full, error, skipped);
  if (!loaded) {
    Log::Warning("Captions: no captions (" + error + ")", ToText());
    return;
  }
  if (skipped > 0) {
    Log::Warning("Captions: " + table + ": skipped " + std::to_string(skipped) +
                     " entries that are not texts of at most " +
                     std::to_string(TextTable::kMaxTextBytes) + " bytes",
                 ToText());
  }
  // Replacing the table later would leave lines_ and shownLines_ pointing at old strings; here
  // both are still empty.
  words_ = std::move(*loaded);
  const std::string parent = std::filesystem::path(table).parent_path().generic_string();
  // For "sounds/captions.json" the folder is "sounds/", so the clip "sounds/teacher/intro.wav"
  // gets the key "teacher/intro.wav".
  folder_ = parent.empty() ? "" : parent + "/";
}

std::string_view Captions::KeyOf(std::string_view clipPath) const {
  if (!clipPath.starts_with(folder_)) return {};
  return clipPath.substr(folder_.size());
}

const AudioSystem* Captions::audio() const {
  if (!audio_) audio_ = engine().GetService<AudioSystem>();
  return audio_;
}

const Preferences* Captions::prefs() const {
  if (!prefs_) prefs_ = engine().GetService<Preferences>();
  return prefs_;
}

void Captions::FindLines(std::vector<const std::string*>& lines) const {
  lines.clear();
  const AudioSystem* sound = audio();
  if (!sound || !ShownBy(prefs())) return;
  // Placing a source by the listener costs more than the rest together: only a source that
  // plays a clip with words is placed, once.
  const AudioSource* placed = nullptr;
  bool heard = false;
  sound->ForEachPlayingClip([&](const AudioSource& source, const AudioClip* clip) {
    const std::string* words = words_.Find(KeyOf(clip->path()));
    // Comparing pointers drops a second playing of the same table entry. An unheard source adds
    // nothing, so another source with the same clip can still supply the line.
    if (!words || lines.size() >= kMaxLines ||
        std::find(lines.begin(), lines.end(), words) != lines.end()) {
      return;
    }
    if (placed != &source) {
      heard = sound->HeardAtLeast(source, kMinHeardGain);
      placed = &source;
    }
    if (heard) lines.push_back(words);
  });
}

std::string Captions::Joined(const std::vector<const std::string*>& lines) {
  std::string joined;
  for (const std::string* line : lines)
    joined += (joined.empty() ? "" : "\n") + *line;
  return joined;
}

std::string Captions::CurrentWords() const {
  std::vector<const std::string*> lines;
  FindLines(lines);
  return Joined(lines);
}

void Captions::LateUpdate() {
  FindLines(lines_);
  // Comparing pointers is enough because the table keeps its entries after loading; a changed
  // order also counts as a difference.
  if (lines_ != shownLines_) {
    shownLines_ = lines_;
    shownWords_ = Joined(shownLines_);
  }
  if (text && text->text != shownWords_) text->text = shownWords_;
  const bool empty = shownWords_.empty();
  // The two being equal means a mismatch: the box is active without words, or inactive with words.
  if (box && box->activeSelf() == empty) box->SetActive(!empty);
  PlaceBox();
}

void Captions::PlaceBox() {
  if (!box) return;
  const uint64_t structure = engine().structureChangeCount();
  if (boxRectOf_ != box.get() || boxRectStructure_ != structure) {
    boxRect_ = box->GetComponent<UiRect>();
    boxRectOf_ = box.get();
    boxRectStructure_ = structure;
  }
  UiRect* rect = boxRect_.get();
  if (!rect) return;
  const bool raised = raiseWhile && raiseWhile->activeInHierarchy();
  rect->anchoredPosition.y = raised ? raisedY : placedY_;
}

}  // namespace sn
