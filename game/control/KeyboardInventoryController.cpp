/*
 * Replaces the base class's start-up and counting with plain bookkeeping: the counter text is
 * written once at start and again through UpdateNotebookCount, from the inherited notebooks field.
 */
#include "game/control/KeyboardInventoryController.h"

#include "platform/audio/AudioSource.h"
#include "platform/ui/UiText.h"

namespace sn {

void KeyboardInventoryController::Start() {
  audioDevice = GetComponent<AudioSource>();
  UpdateNotebookCount();
  itemSelected = 0;
}

void KeyboardInventoryController::UpdateNotebookCount() {
  if (UiText* counter = notebookCount.get()) counter->text = std::to_string(notebooks) + "/7";
}

void KeyboardInventoryController::ExitReached() {
  exitsReached += 1;
}

}  // namespace sn
