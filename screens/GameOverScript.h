#pragma once
// GameOverScript: the game-over picture screen. Before its first frame it rolls `chance` in
// [1, 99]; below 98 it shows one of the five common pictures (a random integer 0 to 4, halves to
// even, so the first and last come up half as often as the others), otherwise the rare one.
// Five seconds of scaled time later the common outcome frees the cursor and loads "MainMenu";
// the rare outcome grows the picture fivefold, tints it red, plays its sound and quits the
// application five seconds after that. It never returns to the menu from the rare picture.

#include <vector>

#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"

namespace sn {

class AudioSource;
class UiImage;

class GameOverScript : public Component {
  SN_COMPONENT(GameOverScript, Component)

 public:
  static constexpr int kCommonPictures = 5;
  static constexpr float kShowTime = 5;
  /// Rolls of at least this value show the rare picture.
  static constexpr float kRareFrom = 98;
  static constexpr float kLowestRoll = 1;
  static constexpr float kHighestRoll = 99;
  /// The rare picture stays up this long after it grew, then the application quits.
  static constexpr float kRareTime = 5;
  static constexpr float kRareScale = 5;
  /// The scene the common outcome returns to.
  static constexpr const char* kMenuScene = "MainMenu";

  Ref<UiImage> image;  ///< the image on this object, found before the first frame
  float delay = 0;     ///< scaled seconds until the picture's time is up
  std::vector<AssetRef<Texture>> images = std::vector<AssetRef<Texture>>(kCommonPictures);
  AssetRef<Texture> rare;        ///< the picture of the rare outcome
  float chance = 0;              ///< the roll that picks the outcome
  Ref<AudioSource> audioDevice;  ///< the sound of the rare outcome, on this object

  static void Describe(TypeBuilder<GameOverScript>& t);

  void Start() override;
  void Update() override;
  /// Shows the picture the current `chance` picks (Start calls it after the roll).
  void ShowPicture();
  bool rareOutcome() const { return chance >= kRareFrom; }

 private:
  void ReturnToMenu();
  void GrowRarePicture();
};

}  // namespace sn
