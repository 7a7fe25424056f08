#pragma once
// AudioQueueScript: plays a character's announcements one after another on the audio source of
// its own scene object. Waiting clips occupy the first audioInQueue slots of audioQueue in
// playing order; each frame that finds the source silent plays the first one (one-shot) and
// moves the rest up a slot, so queued clips play back to back. Each clip it starts is written
// to the log ("Announcement: principal/time_15.wav").
//
// The queue has kSlots slots. A clip queued while every slot is taken is dropped with a
// warning: the clips already waiting keep their order and nothing is written past the end.
// A count read from a scene file outside 0..kSlots is brought into that range.

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Engine.h"

namespace sn {

class AudioSource;

class AudioQueueScript : public Component {
  SN_COMPONENT(AudioQueueScript, Component)

 public:
  static constexpr int kSlots = 100;

  Ref<AudioSource> audioDevice;  ///< looked up before the first frame
  int audioInQueue = 0;          ///< number of waiting clips
  std::vector<AssetRef<AudioClip>> audioQueue = std::vector<AssetRef<AudioClip>>(kSlots);

  static void Describe(TypeBuilder<AudioQueueScript>& t);

  void Start() override;
  void Update() override;

  /// Appends `sound` behind the waiting clips; false (and the clip dropped) when the queue is
  /// full.
  bool QueueAudio(const AssetRef<AudioClip>& sound);
  /// Plays the first waiting clip once on audioDevice.
  void PlayQueue();
  /// Removes the first waiting clip and moves the others up a slot.
  void UnqueueAudio();
  /// Drops every waiting clip; the one playing now goes on.
  void ClearAudioQueue();

 private:
  /// Keeps the slots at kSlots and the count within them.
  void Normalize();
};

}  // namespace sn
