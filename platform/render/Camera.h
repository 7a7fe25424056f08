#pragma once
// Camera: a perspective view of the world from its object's transform, looking along the
// object's forward axis (+Z) with its up axis up. Every active camera draws, lower `depth`
// first; the main camera is the one tagged "MainCamera", else the one on the object named
// "Main Camera".
//
// The aspect ratio is the render service's window (or headless screen) size; with no render
// service, the device input's screen size; with neither, 16:9.

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Frustum.h"
#include "platform/scene/Component.h"

namespace sn {

class Engine;

/// A ray from a camera into the world (direction of length 1).
struct CameraRay {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};
};

enum class CameraClear { SolidColor = 0, DepthOnly = 1, Nothing = 2 };

class Camera : public Component {
  SN_COMPONENT(Camera, Component)

 public:
  float fieldOfView = 60;  ///< vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.05f, 0.05f, 0.08f, 1};
  CameraClear clearFlags = CameraClear::SolidColor;
  float depth = 0;                ///< cameras draw in increasing depth
  Vec4 viewportRect{0, 0, 1, 1};  ///< x, y, width, height as fractions of the screen

  static void Describe(TypeBuilder<Camera>& t);

  /// The main camera of the loaded scenes (see above), or nullptr.
  static Camera* Main(const Engine& engine);
  /// Every enabled camera on an active object, by depth.
  static std::vector<Camera*> AllActive(const Engine& engine);

  /// Width over height of what this camera draws into.
  float aspect() const;
  /// The size in pixels of the screen it draws on.
  Vec2 screenSize() const;
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }
  Frustum frustum() const { return Frustum(viewProjection()); }

  /// The ray from the camera through a screen point (pixels from the lower-left corner).
  CameraRay ScreenPointToRay(Vec2 screenPoint) const;
  /// A world point on screen: x, y in pixels from the lower-left corner, z the distance in
  /// front of the camera (negative behind it).
  Vec3 WorldToScreenPoint(Vec3 world) const;
};

}  // namespace sn
