/*
 * Runs the machine's sound alongside the teacher's deafness. Play starts both, and Update then
 * compares the time scale with the state of the audio source to decide whether to hold or resume
 * the sound. The deafness timer itself lives in the teacher, so this component only reads it.
 */
#include "game/control/TapePlayerScript.h"

#include "game/characters/VarnoScript.h"
#include "game/control/DataBase.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace sn {

void TapePlayerScript::Describe(TypeBuilder<TapePlayerScript>& t) {
  t.Field("closedSprite", &TapePlayerScript::closedSprite)
      .Field("sprite", &TapePlayerScript::sprite)
      .Field("varno", &TapePlayerScript::varno)
      .Field("audioDevice", &TapePlayerScript::audioDevice)
      .Message("Play", &TapePlayerScript::Play);
}

void TapePlayerScript::Start() {
  if (DataBase* db = DataBase::instance.get()) varno = db->varno;
  audioDevice = GetComponent<AudioSource>();
}

void TapePlayerScript::Update() {
  AudioSource* device = audioDevice.get();
  if (!device) return;
  const float scale = time().timeScale();
  if (device->isPlaying() && scale == 0) {
    device->Pause();
  } else if (scale > 0 && device->isPaused() && varno && varno->antiHearingTime > 0) {
    device->UnPause();
  }
}

// The three effects do not depend on each other: a missing picture or audio source is passed over
// and the teacher is still made deaf.
void TapePlayerScript::Play() {
  if (SpriteRenderer* picture = sprite.get()) picture->sprite = closedSprite;
  if (AudioSource* device = audioDevice.get()) device->Play();
  if (VarnoScript* teacher = varno.get()) {
    teacher->ActivateAntiHearing(kDeafness);
  } else {
    Log::Warning("TapePlayerScript: no teacher to make deaf", ToText());
  }
}

}  // namespace sn
