#pragma once
// AutoplayAdCloser: closes a shown ad as a player would: once the ad's close control is up, a
// touch goes down on its centre and comes up in the next frame. Autoplay calls Step once a frame.

#include "platform/scene/Ref.h"

namespace sn {

class Engine;
class GameObject;

class AutoplayAdCloser {
 public:
  /// A finger of its own, so a touch the game or the menu driver holds is left alone.
  static constexpr int kFinger = 9;

  explicit AutoplayAdCloser(Engine& engine) : engine_(engine) {}
  /// Pushes the next touch event, if an ad waits to be closed; events take effect next frame.
  void Step();

 private:
  Engine& engine_;
  bool pressed_ = false;
};

}  // namespace sn
