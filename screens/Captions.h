#pragma once
// Captions: shows the words of the voice lines playing now, so a player without sound can
// follow the game. After every frame's work it asks the audio system which clips play, looks
// each one up in the captions table (a text table beside the sounds, keyed by the clip's path
// below the table's folder: "teacher/intro.wav"), and shows the words of those that have any,
// one line per clip, at most kMaxLines, in `text`; `box` (the backdrop) is active only while
// there are words. A clip that has ended is gone from the line the same frame. Clips without
// words (effects, music) show nothing. A source placed in the world is captioned only while the
// listener hears it at kMinHeardGain or louder by its place (AudioSystem::PlacementGains, the
// louder ear), so a voice far off is not read as if someone on screen said it; 2D sources are
// always captioned.
//
// A screen that fills the lower part of the view with its own controls (the math screen's answer
// box and number pad) can be named in `raiseWhile`: while it is active the box sits at
// `raisedY` (its anchored height) instead of where it was placed.
//
// The setting lives in the preferences under "Captions" (1 shown, 0 hidden; shown when never
// set) and is read every frame, so the options screen's switch takes effect at once. A captions
// table that is missing or damaged gives one warning and no captions; the game plays on.

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/TextTable.h"

namespace sn {

class AudioSystem;
class Preferences;
class UiRect;
class UiText;

class Captions : public Component {
  SN_COMPONENT(Captions, Component)

 public:
  static constexpr const char* kPreferenceKey = "Captions";
  static constexpr size_t kMaxLines = 3;
  /// A placed source's gain at the listener below which its words are not shown (-20 dB).
  static constexpr float kMinHeardGain = 0.1f;

  Ref<UiText> text;                            ///< where the words go
  Ref<GameObject> box;                         ///< shown only while there are words
  std::string table = "sounds/captions.json";  ///< the captions table, under the assets folder
  Ref<GameObject> raiseWhile;  ///< while this is active, the box moves up to raisedY
  float raisedY = 0;           ///< the box's anchored height while raised

  static void Describe(TypeBuilder<Captions>& t);

  /// Whether captions are shown (the stored setting; true without preferences or a setting).
  static bool Shown(const Engine& engine);
  static void SetShown(Engine& engine, bool shown);

  /// The words of the clips playing now, one line per clip (empty when captions are off).
  std::string CurrentWords() const;

  void Start() override;
  void LateUpdate() override;

 private:
  void LoadTable();
  /// The words of the clips playing now, one entry per line, into `lines`.
  void FindLines(std::vector<const std::string*>& lines) const;
  static std::string Joined(const std::vector<const std::string*>& lines);
  static bool ShownBy(const Preferences* prefs);
  /// The engine's services, looked up until found (services stay for the engine's life).
  const AudioSystem* audio() const;
  const Preferences* prefs() const;
  /// The table key of a clip path: its path below the table's folder, or empty.
  std::string_view KeyOf(std::string_view clipPath) const;
  /// Puts the box at its placed or its raised height.
  void PlaceBox();

  TextTable words_;
  std::string folder_;  // the table's folder, "sounds/"
  float placedY_ = 0;   // the box's anchored height as placed
  // The lines found this frame and those shown, with their words: the words are joined again
  // only when the lines change.
  std::vector<const std::string*> lines_;
  std::vector<const std::string*> shownLines_;
  std::string shownWords_;
  // The box's rectangle, found again when the box or the object tree changed.
  Ref<UiRect> boxRect_;
  const GameObject* boxRectOf_ = nullptr;
  uint64_t boxRectStructure_ = 0;
  mutable const AudioSystem* audio_ = nullptr;
  mutable const Preferences* prefs_ = nullptr;
};

}  // namespace sn
