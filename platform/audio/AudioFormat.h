#pragma once
// The mixer's fixed output format. Clips are resampled to this rate when they are decoded, so the
// mixer never converts rates while it plays.

namespace sn {

/// Frames per second of the mixer and of every decoded clip's sample data.
inline constexpr int kMixerRate = 48000;
/// The mixer writes interleaved stereo: left, right.
inline constexpr int kMixerChannels = 2;

}  // namespace sn
