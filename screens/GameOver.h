#pragma once
// GameOver: the game-over return screen. Before its first frame it asks the first interstitial
// ad of the loaded scenes to show (no ad component: no ad). Its `timer` counts scaled time; the
// first frame it is no longer below 5 seconds it loads scene index 0, the launch scene.
// Restart (sent by a button in the scene) loads it early, but only once 3 seconds have passed.

#include "platform/scene/Engine.h"

namespace sn {

class GameOver : public Component {
  SN_COMPONENT(GameOver, Component)

 public:
  static constexpr float kReturnTime = 5;
  static constexpr float kEarliestRestart = 3;
  static constexpr int kLaunchScene = 0;

  float timer = 0;  ///< scaled seconds since the screen's first frame

  static void Describe(TypeBuilder<GameOver>& t);

  void Start() override;
  void Update() override;
  /// Loads the launch scene once `timer` has reached 3 seconds; before that does nothing.
  void Restart();

 private:
  void ShowInterstitialAd();
};

}  // namespace sn
