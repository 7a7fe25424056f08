/*
 * Holds announcement clips in a fixed row of slots and feeds them to the object's audio source.
 * When Update finds the source silent it starts the front clip and then removes it, so playing and
 * unqueuing are two steps that belong together in that order. The methods that use the slots
 * normalize them first, because the count and the vector are public fields that a scene can set.
 */
#include "game/characters/AudioQueueScript.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace sn {

void AudioQueueScript::Describe(TypeBuilder<AudioQueueScript>& t) {
  t.Field("audioDevice", &AudioQueueScript::audioDevice)
      .Field("audioInQueue", &AudioQueueScript::audioInQueue)
      .Field("audioQueue", &AudioQueueScript::audioQueue);
}

void AudioQueueScript::Start() {
  audioDevice = GetComponent<AudioSource>();
  Normalize();
}

void AudioQueueScript::Update() {
  Normalize();
  const AudioSource* device = audioDevice.get();
  if (!device || device->isPlaying() || audioInQueue <= 0) return;
  PlayQueue();
  // PlayQueue leaves the clip in its slot; without this step the same clip would start again at
  // the next silence.
  UnqueueAudio();
}

bool AudioQueueScript::QueueAudio(const AssetRef<AudioClip>& sound) {
  Normalize();
  if (audioInQueue >= kSlots) {
    Log::Warning("Announcement queue full; dropped " + sound.path, ToText());
    return false;
  }
  audioQueue[static_cast<size_t>(audioInQueue)] = sound;
  ++audioInQueue;
  return true;
}

void AudioQueueScript::PlayQueue() {
  Normalize();
  if (audioInQueue <= 0) return;
  const AssetRef<AudioClip>& first = audioQueue.front();
  Log::Info("Announcement: " + first.path, ToText());
  if (AudioSource* device = audioDevice.get(); device && first) device->PlayOneShot(first);
}

void AudioQueueScript::UnqueueAudio() {
  Normalize();
  if (audioInQueue <= 0) return;
  // With three clips waiting, slots 1 and 2 move to 0 and 1, the count drops to 2 and slot 2 is
  // cleared. With one waiting the moved range is empty.
  std::move(audioQueue.begin() + 1, audioQueue.begin() + audioInQueue, audioQueue.begin());
  --audioInQueue;
  audioQueue[static_cast<size_t>(audioInQueue)] = {};
}

void AudioQueueScript::ClearAudioQueue() {
  Normalize();
  std::fill(audioQueue.begin(), audioQueue.begin() + audioInQueue, AssetRef<AudioClip>{});
  audioInQueue = 0;
}

void AudioQueueScript::Normalize() {
  if (audioQueue.size() != static_cast<size_t>(kSlots)) audioQueue.resize(kSlots);
  audioInQueue = std::clamp(audioInQueue, 0, kSlots);
}

}  // namespace sn
