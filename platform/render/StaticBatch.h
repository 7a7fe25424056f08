#pragma once
// StaticBatch: the mesh renderers of static objects merged into few vertex buffers, built when
// a scene loads. Renderers are grouped by material look and by a square cell of the ground
// (so cameras can skip cells out of view); each group is one buffer and, while nothing changed,
// one draw call.
//
// A batched renderer that was switched off, deactivated, destroyed, moved or given another
// material since the build no longer draws from the batch: the group draws the runs of members
// that are still as built, and the renderer is drawn on its own like any other.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Ref.h"

namespace sn {

class Material;
class MeshRenderer;

struct StaticBatchMember {
  Ref<MeshRenderer> renderer;
  const Material* material = nullptr;  ///< the material it was built with
  Mat4 matrix{1};                      ///< its local-to-world matrix at the build
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct StaticBatchGroup {
  std::shared_ptr<Material> material;
  Bounds bounds;
  std::vector<MeshVertex> vertices;  ///< world space
  std::vector<uint32_t> indices;
  std::vector<StaticBatchMember> members;
};

/// A run of indices of one group to draw: first index and count.
using IndexRange = std::pair<uint32_t, uint32_t>;

class StaticBatch {
 public:
  /// Rebuilds from these renderers (only those enabled on active objects are taken).
  void Build(const std::vector<MeshRenderer*>& renderers, float cellSize = 40);
  void Clear();
  /// Lets go of the groups' vertices and indices once the GPU holds them; the groups, their
  /// members and bounds stay, so the batch draws and tells who is current as before.
  void ReleaseGeometry();

  const std::vector<StaticBatchGroup>& groups() const { return groups_; }
  /// Grows with every build (the GPU copy is refreshed when it changes).
  uint64_t revision() const { return revision_; }
  /// True when the renderer was taken into the batch at the last build.
  bool Contains(const MeshRenderer* renderer) const { return members_.count(renderer) > 0; }
  /// True when a batched renderer still draws from the batch (unchanged since the build).
  bool MemberIsCurrent(const StaticBatchMember& member, const StaticBatchGroup& group) const;
  /// True when the renderer is in the batch and current (so it needs no draw of its own).
  bool DrawsFromBatch(const MeshRenderer* renderer) const;
  /// The runs of a group's indices whose members are current.
  std::vector<IndexRange> CurrentRanges(size_t group) const;

 private:
  std::vector<StaticBatchGroup> groups_;
  std::unordered_map<const MeshRenderer*, std::pair<size_t, size_t>> members_;  // group, member
  uint64_t revision_ = 0;
};

}  // namespace sn
