#pragma once
// SpriteTarget: anything that shows one picture that an Animator may switch (a SpriteRenderer
// in the world, a UI image on screen). The Animator finds it on its object or below.

#include <memory>

#include "platform/scene/AssetRef.h"

namespace sn {

class Texture;

class SpriteTarget {
 public:
  virtual ~SpriteTarget() = default;
  virtual void SetSprite(const AssetRef<Texture>& sprite) = 0;
  virtual const AssetRef<Texture>& currentSprite() const = 0;
};

}  // namespace sn
