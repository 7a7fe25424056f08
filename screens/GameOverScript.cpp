/*
 * Rolls an outcome once in Start, and that stored roll then steers both the picture and what
 * Update does when time is up. A single countdown, delay, times both stages by running on below
 * zero.
 */
#include "screens/GameOverScript.h"

#include "platform/audio/AudioSource.h"
#include "platform/input/DeviceInput.h"
#include "platform/ui/UiImage.h"

namespace sn {

void GameOverScript::Describe(TypeBuilder<GameOverScript>& t) {
  t.Field("image", &GameOverScript::image)
      .Field("delay", &GameOverScript::delay)
      .Field("images", &GameOverScript::images)
      .Field("rare", &GameOverScript::rare)
      .Field("chance", &GameOverScript::chance)
      .Field("audioDevice", &GameOverScript::audioDevice);
}

void GameOverScript::Start() {
  image = GetComponent<UiImage>();
  audioDevice = GetComponent<AudioSource>();
  delay = kShowTime;
  // The roll must come before ShowPicture, which reads it through rareOutcome.
  chance = random().Range(kLowestRoll, kHighestRoll);
  ShowPicture();
}

void GameOverScript::ShowPicture() {
  if (!image) return;
  if (rareOutcome()) {
    image->sprite = rare;
    return;
  }
  const auto index = static_cast<size_t>(random().RandomInteger(0, kCommonPictures - 1));
  // A scene may list fewer pictures than five: the image then keeps the picture it has.
  if (index < images.size()) image->sprite = images[index];
}

void GameOverScript::Update() {
  // In the rare outcome delay falls from 5 to 0 while the picture shows, then to -5 before
  // quitting, ten seconds in all.
  delay -= time().deltaTime();
  if (delay > 0) return;
  if (rareOutcome()) {
    GrowRarePicture();
    if (delay <= -kRareTime) engine().Quit(0);
  } else {
    ReturnToMenu();
  }
}

void GameOverScript::ReturnToMenu() {
  if (DeviceInput* device = engine().GetService<DeviceInput>()) {
    device->SetCursorLocked(false);
    device->SetCursorVisible(true);
  }
  engine().LoadScene(kMenuScene);
}

void GameOverScript::GrowRarePicture() {
  transform().SetLocalScale({kRareScale, kRareScale, 1});
  if (image) image->color = Color{1, 0, 0, 1};
  // This runs every frame of the rare stage, so the isPlaying test keeps the sound from
  // restarting; a sound that ends early plays again.
  if (audioDevice && !audioDevice->isPlaying()) audioDevice->Play();
}

}  // namespace sn
