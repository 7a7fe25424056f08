#pragma once
// SpriteRenderer: a flat picture in the world, with transparency. The quad lies in its object's
// XY plane facing -Z (a camera looking along the object's +Z sees it), or, with faceCamera,
// turns to face each camera that draws it. Its size is the sprite's pixel size divided by
// pixelsPerUnit, unless `size` is set; the pivot is the point of the picture at the object's
// position (0.5, 0.5 the centre, 0.5, 0 the bottom middle).

#include "platform/render/Renderer.h"
#include "platform/render/SpriteTarget.h"
#include "platform/scene/AssetRef.h"

namespace sn {

class Texture;

class SpriteRenderer : public Renderer, public SpriteTarget {
  SN_COMPONENT(SpriteRenderer, Renderer)

 public:
  AssetRef<Texture> sprite;
  Color color;  ///< tint; alpha fades the picture
  bool flipX = false;
  bool flipY = false;
  float pixelsPerUnit = 100;
  Vec2 size{0, 0};  ///< world size; (0, 0): from the picture and pixelsPerUnit
  Vec2 pivot{0.5f, 0.5f};
  bool faceCamera = false;

  static void Describe(TypeBuilder<SpriteRenderer>& t);

  void SetSprite(const AssetRef<Texture>& s) override { sprite = s; }
  const AssetRef<Texture>& currentSprite() const override { return sprite; }

  /// The quad's size in its object's units.
  Vec2 worldSize() const;
  /// The quad's rectangle in its object's XY plane (lower-left corner and size).
  Vec4 localRect() const;
  Bounds localBounds() const override;
  Bounds worldBounds() const override;
};

}  // namespace sn
