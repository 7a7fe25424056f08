/*
 * Merges meshes into world-space groups and later tells which parts of them may still be drawn.
 * Build records for each member the material, matrix and index run it was built with.
 * MemberIsCurrent compares that record with the live renderer, and both DrawsFromBatch and
 * CurrentRanges rely on it, so a renderer is either in a group's runs or drawn alone.
 */
#include "platform/render/StaticBatch.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace sn {

void StaticBatch::Clear() {
  groups_.clear();
  members_.clear();
  ++revision_;
}

// Swapping with an empty vector frees the memory, which clear() would keep. The revision stays as
// it is, since a new one would call for a GPU refresh from vectors that are now empty.
void StaticBatch::ReleaseGeometry() {
  for (StaticBatchGroup& group : groups_) {
    std::vector<MeshVertex>().swap(group.vertices);
    std::vector<uint32_t>().swap(group.indices);
  }
}

void StaticBatch::Build(const std::vector<MeshRenderer*>& renderers, float cellSize) {
  Clear();
  if (cellSize <= 0) cellSize = 40;
  // Groups by (cell x, cell z) then by material look.
  std::map<std::pair<int, int>, std::vector<size_t>> cells;
  for (MeshRenderer* r : renderers) {
    if (!r || !r->isActiveAndEnabled()) continue;
    std::shared_ptr<Material> material = r->sharedMaterial();
    if (!material || material->transparent) continue;  // blended surfaces are sorted each frame
    const std::shared_ptr<const Mesh> mesh = r->meshData();
    const Mat4 m = r->transform().localToWorld();
    const Bounds world = mesh->bounds().Transformed(m);
    // floor, not a plain cast, keeps cells equally wide across zero: with size 40, x = -5 lands in
    // cell -1 and x = 5 in cell 0.
    const std::pair<int, int> cell{static_cast<int>(std::floor(world.center.x / cellSize)),
                                   static_cast<int>(std::floor(world.center.z / cellSize))};
    std::vector<size_t>& inCell = cells[cell];
    StaticBatchGroup* group = nullptr;
    for (size_t g : inCell) {
      if (groups_[g].material->SameLook(*material)) {
        group = &groups_[g];
        break;
      }
    }
    if (!group) {
      // The size before emplace_back is the new group's index. Cells hold indices because growing
      // groups_ may move the groups.
      inCell.push_back(groups_.size());
      groups_.emplace_back();
      group = &groups_.back();
      group->material = std::make_shared<Material>(*material);  // the look as built
      group->bounds = world;
    }
    group->bounds.Encapsulate(world);

    // The inverse transpose keeps normals perpendicular to their surface under uneven scale.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    // Negative when an odd number of axes is flipped: scale (-1, 1, 1) gives -1, and triangle a,
    // b, c is stored as a, c, b.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
    const auto base = static_cast<uint32_t>(group->vertices.size());
    for (const MeshVertex& v : mesh->vertices) {
      group->vertices.push_back(
          {Vec3(m * Vec4(v.position, 1)), math::Normalized(normalMatrix * v.normal), v.uv});
    }
    StaticBatchMember member;
    member.renderer = r;
    member.material = material.get();
    member.matrix = m;
    member.firstIndex = static_cast<uint32_t>(group->indices.size());
    member.indexCount = static_cast<uint32_t>(mesh->indices.size());
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
      // A mirroring scale turns the winding around; keep the front faces in front.
      const uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
      group->indices.insert(group->indices.end(),
                            {base + a, base + (mirrored ? c : b), base + (mirrored ? b : c)});
    }
    members_[r] = {static_cast<size_t>(group - groups_.data()), group->members.size()};
    group->members.push_back(member);
  }
}

bool StaticBatch::MemberIsCurrent(const StaticBatchMember& member,
                                  const StaticBatchGroup& group) const {
  const MeshRenderer* r = member.renderer.get();
  if (!r || !r->isActiveAndEnabled()) return false;
  // Another material, or the same one (a renderer's own look) with other values.
  const std::shared_ptr<Material> now = r->sharedMaterial();
  // Build takes no null material, so a renderer that has lost its own fails the pointer test
  // before SameLook is called. SameLook compares with the group's copy, which edits to the shared
  // material don't reach.
  if (now.get() != member.material || !now->SameLook(*group.material)) return false;
  return r->transform().localToWorld() == member.matrix;
}

bool StaticBatch::DrawsFromBatch(const MeshRenderer* renderer) const {
  auto it = members_.find(renderer);
  if (it == members_.end()) return false;
  const StaticBatchGroup& group = groups_[it->second.first];
  return MemberIsCurrent(group.members[it->second.second], group);
}

std::vector<IndexRange> StaticBatch::CurrentRanges(size_t g) const {
  std::vector<IndexRange> ranges;
  const StaticBatchGroup& group = groups_[g];
  for (const StaticBatchMember& m : group.members) {
    if (!MemberIsCurrent(m, group)) continue;
    // Build lays members end to end, so neighbours join: runs (0, 36), (36, 36) and (72, 6) give
    // one range (0, 78), or (0, 36) and (72, 6) when the middle one is stale.
    if (!ranges.empty() && ranges.back().first + ranges.back().second == m.firstIndex) {
      ranges.back().second += m.indexCount;
    } else {
      ranges.emplace_back(m.firstIndex, m.indexCount);
    }
  }
  return ranges;
}

}  // namespace sn
