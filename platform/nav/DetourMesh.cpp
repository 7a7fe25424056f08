/*
 * Wraps a Detour navigation mesh: builds it from stored tiles, answers nearest-point, path and ray
 * queries on it, and marks polygons under obstacles as blocked. Create runs ValidateTile on each
 * tile before Detour gets the bytes, because the later queries follow the indices and edges stored
 * in them. Queries first snap world points to a polygon through Locate or FindNearest, then work
 * with polygon references. SetBlocked changes a flag on polygons, and the two filters decide
 * whether a query heeds it, so blocking takes effect without rebuilding the mesh.
 */
#include "platform/nav/DetourMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace sn {
namespace {

constexpr int kMaxQueryNodes = 8192;
constexpr int kMaxCount = 1 << 20;  // no sane tile holds more of anything

bool Finite(const float* v, int n) {
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(v[i])) return false;
  }
  return true;
}

// Mesh coordinates far beyond any level: the queries square distances, and a vertex near the
// float limit turns them into infinities that leave the closest-point search with no edge.
constexpr float kMaxCoordinate = 1e6f;

bool WithinWorld(const float* v, int n) {
  for (int i = 0; i < n; ++i) {
    // Written as a negated <= so that NaN, for which <= is false, is refused together with
    // infinities and far values.
    if (!(std::fabs(v[i]) <= kMaxCoordinate)) return false;
  }
  return true;
}

int64_t Align4(int64_t x) {
  // Rounds up to a multiple of four, as Detour pads its tile sections: 5 becomes 8 and 8 stays 8.
  return (x + 3) & ~int64_t{3};
}

// Copies `out.size()` elements from `p` (nothing for an empty section).
template <class T>
void Take(std::vector<T>& out, const uint8_t* p) {
  // An empty vector may hand out a null pointer, which memcpy must not get even for a size of
  // zero.
  if (!out.empty()) std::memcpy(out.data(), p, out.size() * sizeof(T));
}

// Twice the signed area of a polygon seen from above, and whether it is convex with that turn
// (collinear corners allowed).
bool ConvexWithArea(const dtPoly& poly, const std::vector<float>& verts, double& area2) {
  area2 = 0;
  int turn = 0;
  const int n = poly.vertCount;
  for (int j = 0; j < n; ++j) {
    const float* a = &verts[poly.verts[j] * 3u];
    const float* b = &verts[poly.verts[(j + 1) % n] * 3u];
    const float* c = &verts[poly.verts[(j + 2) % n] * 3u];
    // Shoelace sum over x and z; height does not matter from above. A unit square gives 2 or -2
    // depending on its direction. Doubles keep the products of coordinates up to a million from
    // losing the small differences.
    area2 += double{a[0]} * b[2] - double{b[0]} * a[2];
    const double cross = (double{b[0]} - a[0]) * (double{c[2]} - b[2]) -
                         (double{b[2]} - a[2]) * (double{c[0]} - b[0]);
    // Three corners in line give 0 and leave the turn undecided, so straight corners pass, but a
    // polygon with nothing but such corners ends with turn 0 and is refused.
    const int sign = (cross > 0) - (cross < 0);
    if (sign != 0 && turn != 0 && sign != turn) return false;
    if (sign != 0) turn = sign;
  }
  return turn != 0;
}

// The ray and path walks step from polygon to polygon through shared edges and have no step
// limit: on a folded or inconsistent mesh they can go round for ever. Every polygon must be
// convex, of some area and turn the same way as the others, and every inner neighbour must
// share the edge the other way round and name this polygon back.
bool ConsistentPolygons(const std::vector<dtPoly>& polys, const std::vector<float>& verts,
                        std::string& why) {
  constexpr double kMinArea2 = 1e-6;
  int winding = 0;
  for (const dtPoly& poly : polys) {
    double area2 = 0;
    if (!ConvexWithArea(poly, verts, area2) || std::fabs(area2) < kMinArea2) {
      why = "tile polygon not convex or without area";
      return false;
    }
    const int sign = area2 > 0 ? 1 : -1;
    if (winding != 0 && sign != winding) {
      why = "tile polygons turn different ways";
      return false;
    }
    winding = sign;
  }
  for (size_t i = 0; i < polys.size(); ++i) {
    const dtPoly& poly = polys[i];
    for (int j = 0; j < poly.vertCount; ++j) {
      const unsigned short nei = poly.neis[j];
      // Neighbours are stored as index plus one, with 0 for a border. Edges marked DT_EXT_LINK
      // lead to another tile and cannot be judged from this one.
      if (nei == 0 || (nei & DT_EXT_LINK)) continue;
      const dtPoly& other = polys[nei - 1u];
      const unsigned short a = poly.verts[j];
      const unsigned short b = poly.verts[(j + 1) % poly.vertCount];
      bool mutual = false;
      // Polygons turning the same way run along a shared edge in opposite directions. If polygon 0
      // goes from vertex 4 to 7 and names neighbour 2, polygon 1 must go from 7 to 4 and name 1.
      for (int k = 0; k < other.vertCount && !mutual; ++k) {
        mutual = other.verts[k] == b && other.verts[(k + 1) % other.vertCount] == a &&
                 other.neis[k] == i + 1;
      }
      if (!mutual) {
        why = "tile polygon neighbours do not match";
        return false;
      }
    }
  }
  return true;
}

// Collects the polygons a box query touches, however many there are.
class PolyCollector final : public dtPolyQuery {
 public:
  std::vector<dtPolyRef> refs;
  void process(const dtMeshTile*, dtPoly**, dtPolyRef* found, int count) override {
    refs.insert(refs.end(), found, found + count);
  }
};

}  // namespace

void DetourMesh::NavMeshDeleter::operator()(dtNavMesh* p) const {
  dtFreeNavMesh(p);
}
void DetourMesh::QueryDeleter::operator()(dtNavMeshQuery* p) const {
  dtFreeNavMeshQuery(p);
}

DetourMesh::~DetourMesh() = default;

// Works through the sections in the order they are stored, and the steps rely on earlier ones:
// counts are bounded before sizes are computed, the size is matched before sections are read, and
// indices are in range before they are followed. why is set on each failure.
bool DetourMesh::ValidateTile(const std::vector<uint8_t>& bytes, std::string& why) {
  const int64_t size = static_cast<int64_t>(bytes.size());
  const int64_t headerSize = Align4(sizeof(dtMeshHeader));
  if (size < headerSize) {
    why = "tile shorter than its header";
    return false;
  }
  dtMeshHeader h;
  std::memcpy(&h, bytes.data(), sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
    why = "tile magic or version mismatch";
    return false;
  }
  const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                        h.detailVertCount, h.detailTriCount, h.bvNodeCount};
  for (int c : counts) {
    if (c < 0 || c > kMaxCount) {
      why = "tile count out of range";
      return false;
    }
  }
  const float scalars[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bvQuantFactor};
  // Off-mesh connections are refused here, which is why the size sum below has no section for them
  // and the polygon loop accepts ground polygons alone.
  if (h.layer != 0 || h.offMeshConCount != 0 || h.polyCount == 0 || h.maxLinkCount == 0 ||
      h.detailMeshCount != h.polyCount || !WithinWorld(h.bmin, 3) || !WithinWorld(h.bmax, 3) ||
      !Finite(scalars, 4)) {
    why = "tile header inconsistent";
    return false;
  }
  // A vertex is three floats, 12 bytes, and a detail triangle 4 bytes: three corner numbers and
  // edge flags. The counts are at most 2^20 and the products 64-bit, so nothing overflows.
  const int64_t vertsSize = Align4(int64_t{12} * h.vertCount);
  const int64_t polysSize = Align4(int64_t{sizeof(dtPoly)} * h.polyCount);
  const int64_t linksSize = Align4(int64_t{sizeof(dtLink)} * h.maxLinkCount);
  const int64_t detailMeshesSize = Align4(int64_t{sizeof(dtPolyDetail)} * h.detailMeshCount);
  const int64_t detailVertsSize = Align4(int64_t{12} * h.detailVertCount);
  const int64_t detailTrisSize = Align4(int64_t{4} * h.detailTriCount);
  const int64_t bvSize = Align4(int64_t{sizeof(dtBVNode)} * h.bvNodeCount);
  if (headerSize + vertsSize + polysSize + linksSize + detailMeshesSize + detailVertsSize +
          detailTrisSize + bvSize !=
      size) {
    why = "tile size does not match its header";
    return false;
  }
  const uint8_t* p = bytes.data() + headerSize;
  std::vector<float> verts(static_cast<size_t>(h.vertCount) * 3);
  Take(verts, p);
  if (!WithinWorld(verts.data(), static_cast<int>(verts.size()))) {
    why = "tile vertex not finite or out of the world";
    return false;
  }
  p += vertsSize;
  std::vector<dtPoly> polys(static_cast<size_t>(h.polyCount));
  Take(polys, p);
  for (const dtPoly& poly : polys) {
    if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 ||
        poly.vertCount > DT_VERTS_PER_POLYGON) {
      why = "tile polygon malformed";
      return false;
    }
    for (int j = 0; j < poly.vertCount; ++j) {
      const unsigned short nei = poly.neis[j];
      if (poly.verts[j] >= h.vertCount ||
          (!(nei & DT_EXT_LINK) && nei != 0 && nei - 1 >= h.polyCount)) {
        why = "tile polygon index out of range";
        return false;
      }
    }
  }
  // Must follow the range loop above: it uses vertex and neighbour numbers as indices without
  // testing them.
  if (!ConsistentPolygons(polys, verts, why)) return false;
  // The links are stepped over unread, because Detour rebuilds that section when the tile is
  // added.
  p += polysSize + linksSize;
  std::vector<dtPolyDetail> details(static_cast<size_t>(h.detailMeshCount));
  Take(details, p);
  p += detailMeshesSize;
  std::vector<float> detailVerts(static_cast<size_t>(h.detailVertCount) * 3);
  Take(detailVerts, p);
  if (!WithinWorld(detailVerts.data(), static_cast<int>(detailVerts.size()))) {
    why = "tile detail vertex not finite or out of the world";
    return false;
  }
  p += detailVertsSize;
  const uint8_t* tris = p;
  for (size_t i = 0; i < details.size(); ++i) {
    const dtPolyDetail& d = details[i];
    if (int64_t{d.vertBase} + d.vertCount > h.detailVertCount ||
        int64_t{d.triBase} + d.triCount > h.detailTriCount) {
      why = "tile detail mesh out of range";
      return false;
    }
    // Corner numbers below the polygon's vertCount mean its own corners, the rest its detail
    // vertices. Four corners and two detail vertices allow 0 to 5.
    const int limit = polys[i].vertCount + d.vertCount;
    bool boundary = false;
    for (int t = 0; t < d.triCount; ++t) {
      const uint8_t* tri = tris + (static_cast<size_t>(d.triBase) + static_cast<size_t>(t)) * 4;
      if (tri[0] >= limit || tri[1] >= limit || tri[2] >= limit) {
        why = "tile detail triangle out of range";
        return false;
      }
      for (int edge = 0; edge < 3; ++edge)
        boundary = boundary || (dtGetDetailTriEdgeFlags(tri[3], edge) & DT_DETAIL_EDGE_BOUNDARY);
    }
    // The queries' closest-point search walks a polygon's boundary edges and has nothing to
    // fall back on when there are none.
    if (!boundary) {
      why = "tile detail mesh without boundary edges";
      return false;
    }
  }
  p += detailTrisSize;
  std::vector<dtBVNode> nodes(static_cast<size_t>(h.bvNodeCount));
  Take(nodes, p);
  for (size_t i = 0; i < nodes.size(); ++i) {
    const int idx = nodes[i].i;
    // A leaf holds a polygon index. A negative value says how many nodes to move on when the box
    // misses, and the jump may land just past the end: with 10 nodes, node 4 may hold -6 but not
    // -7.
    const bool ok = idx >= 0 ? idx < h.polyCount
                             : idx > -kMaxCount && static_cast<int64_t>(i) - idx <=
                                                       static_cast<int64_t>(nodes.size());
    if (!ok) {
      why = "tile bounding volume out of range";
      return false;
    }
  }
  return true;
}

// Builds the mesh in steps and returns null with error set as soon as one fails; the owning
// pointers then release what exists so far. Tiles already added are freed with the mesh.
std::unique_ptr<DetourMesh> DetourMesh::Create(const NavMeshData& data, std::string& error) {
  std::unique_ptr<DetourMesh> mesh(new DetourMesh());
  mesh->agentRadius_ = data.agentRadius;
  mesh->agentHeight_ = data.agentHeight;
  mesh->agentMaxClimb_ = data.agentMaxClimb;
  mesh->cellSize_ = data.cellSize;
  const float origin[3] = {data.origin.x, data.origin.y, data.origin.z};
  // The negated comparisons also refuse NaN. maxTiles is known to be at least 1 before it is cast
  // to an unsigned type for the comparison with the tile count.
  if (!WithinWorld(origin, 3) || !(data.tileWidth > 0) || !(data.tileHeight > 0) ||
      !std::isfinite(data.tileWidth) || !std::isfinite(data.tileHeight) || data.maxTiles < 1 ||
      data.maxTiles > (1 << 14) || data.maxPolys < 1 ||
      static_cast<size_t>(data.maxTiles) < data.tiles.size() || !(data.cellSize > 0) ||
      !std::isfinite(data.cellSize) || !std::isfinite(data.agentRadius) ||
      !std::isfinite(data.agentHeight) || !std::isfinite(data.agentMaxClimb)) {
    error = "navigation mesh parameters out of range";
    return nullptr;
  }
  mesh->nav_.reset(dtAllocNavMesh());
  mesh->query_.reset(dtAllocNavMeshQuery());
  if (!mesh->nav_ || !mesh->query_) {
    error = "out of memory";
    return nullptr;
  }
  dtNavMeshParams params{};
  dtVcopy(params.orig, origin);
  params.tileWidth = data.tileWidth;
  params.tileHeight = data.tileHeight;
  params.maxTiles = data.maxTiles;
  params.maxPolys = data.maxPolys;
  if (dtStatusFailed(mesh->nav_->init(&params))) {
    error = "navigation mesh parameters rejected";
    return nullptr;
  }
  for (size_t i = 0; i < data.tiles.size(); ++i) {
    const auto& tile = data.tiles[i];
    std::string why;
    if (!ValidateTile(tile, why)) {
      error = "tile " + std::to_string(i) + ": " + why;
      return nullptr;
    }
    dtMeshHeader header;
    std::memcpy(&header, tile.data(), sizeof header);
    if (header.polyCount > data.maxPolys) {
      error = "tile " + std::to_string(i) + ": too many polygons";
      return nullptr;
    }
    // The mesh takes ownership of the tile through DT_TILE_FREE_DATA and frees it with dtFree, so
    // the copy must come from dtAlloc. If addTile fails, ownership stays here and the copy is
    // freed below.
    auto* bytes =
        static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!bytes) {
      error = "out of memory";
      return nullptr;
    }
    std::memcpy(bytes, tile.data(), tile.size());
    if (dtStatusFailed(mesh->nav_->addTile(bytes, static_cast<int>(tile.size()), DT_TILE_FREE_DATA,
                                           0, nullptr))) {
      dtFree(bytes);
      error = "tile " + std::to_string(i) + " rejected (out of the grid or a duplicate)";
      return nullptr;
    }
  }
  if (dtStatusFailed(mesh->query_->init(mesh->nav_.get(), kMaxQueryNodes))) {
    error = "could not set up navigation queries";
    return nullptr;
  }
  // Both filters want walkable polygons; they differ in the blocked flag. pathFilter_ avoids
  // blocked ground, while standFilter_ accepts it, so that something standing there can still be
  // located.
  mesh->pathFilter_.setIncludeFlags(navpoly::kWalk);
  mesh->pathFilter_.setExcludeFlags(navpoly::kBlocked);
  mesh->standFilter_.setIncludeFlags(navpoly::kWalk);
  mesh->standFilter_.setExcludeFlags(0);
  return mesh;
}

int DetourMesh::polygonCount() const {
  const dtNavMesh& nav = *nav_;
  int n = 0;
  for (int i = 0; i < nav.getMaxTiles(); ++i) {
    const dtMeshTile* tile = nav.getTile(i);
    if (tile && tile->header) n += tile->header->polyCount;
  }
  return n;
}

int DetourMesh::tileCount() const {
  const dtNavMesh& nav = *nav_;
  int n = 0;
  for (int i = 0; i < nav.getMaxTiles(); ++i) {
    const dtMeshTile* tile = nav.getTile(i);
    if (tile && tile->header) ++n;
  }
  return n;
}

bool DetourMesh::FindNearest(Vec3 p, Vec3 halfExtents, bool includeBlocked, dtPolyRef& ref,
                             Vec3& nearest) const {
  ref = 0;
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  float out[3];
  const dtQueryFilter& filter = includeBlocked ? standFilter_ : pathFilter_;
  // A box with no polygon in it is no failure to Detour: the call succeeds and leaves ref 0, so
  // both are tested.
  if (dtStatusFailed(query_->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, out)) ||
      ref == 0) {
    ref = 0;
    return false;
  }
  nearest = Vec3(out[0], out[1], out[2]);
  return true;
}

// Tries a near box first and a larger one if that finds nothing. With radius 0.6 the reach is 2.4,
// then 12; with radius 0.3 the floor of 2 applies, then 10.
bool DetourMesh::Locate(Vec3 p, bool includeBlocked, dtPolyRef& ref, Vec3& nearest) const {
  const float reach = std::max(2.0f, agentRadius_ * 4.0f);
  const float up = agentHeight_ + agentMaxClimb_;
  if (FindNearest(p, Vec3(reach, up, reach), includeBlocked, ref, nearest)) return true;
  return FindNearest(p, Vec3(reach * 5.0f, up * 2.0f, reach * 5.0f), includeBlocked, ref, nearest);
}

std::vector<Vec3> DetourMesh::StraightPath(Vec3 start, Vec3 end, const dtPolyRef* polys, int count,
                                           int maxCorners) const {
  // Detour stops at maxCorners without failing, so a longer path comes back cut to its first
  // corners.
  maxCorners = std::clamp(maxCorners, 1, kMaxCorners);
  std::vector<float> pts(static_cast<size_t>(maxCorners) * 3);
  int n = 0;
  if (count <= 0 ||
      dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polys, count, pts.data(), nullptr,
                                              nullptr, &n, maxCorners, 0))) {
    return {};
  }
  std::vector<Vec3> corners;
  corners.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    corners.emplace_back(pts[static_cast<size_t>(i) * 3], pts[static_cast<size_t>(i) * 3 + 1],
                         pts[static_cast<size_t>(i) * 3 + 2]);
  }
  return corners;
}

// polys points into corridor_, so it holds until the next search overwrites that buffer. end is
// both input and output: on a partial result it moves to the point of the last polygon closest to
// it.
bool DetourMesh::FindCorridor(dtPolyRef startRef, Vec3 start, dtPolyRef endRef, Vec3& end,
                              const dtPolyRef*& polys, int& count, bool& partial) {
  count = 0;
  ++searchCount_;
  const dtStatus status = query_->findPath(startRef, endRef, &start.x, &end.x, &pathFilter_,
                                           corridor_.data(), &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return false;
  polys = corridor_.data();
  const dtPolyRef last = corridor_[static_cast<size_t>(count) - 1];
  // A corridor cut off at kMaxPathPolys also ends short of endRef, so the last polygon is compared
  // as well as the status flag.
  partial = (status & DT_PARTIAL_RESULT) != 0 || last != endRef;
  if (partial) {
    float closest[3];
    if (dtStatusSucceed(query_->closestPointOnPoly(last, &end.x, closest, nullptr))) {
      end = Vec3(closest[0], closest[1], closest[2]);
    }
  }
  return true;
}

bool DetourMesh::CalculatePath(Vec3 from, Vec3 to, NavPath& path) {
  path.Clear();
  dtPolyRef startRef = 0, endRef = 0;
  Vec3 start, end;
  // The start may lie on blocked ground, so an agent caught by a new obstacle can walk out, but
  // the goal may not.
  if (!Locate(from, true, startRef, start) || !Locate(to, false, endRef, end)) return false;
  const dtPolyRef* polys = nullptr;
  int n = 0;
  bool partial = false;
  if (!FindCorridor(startRef, start, endRef, end, polys, n, partial)) return false;
  path.corners = StraightPath(start, end, polys, n);
  if (path.corners.empty()) return false;
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return true;
}

bool DetourMesh::SamplePosition(Vec3 point, float maxDistance, NavHit& hit) const {
  hit = NavHit{};
  if (!(maxDistance > 0)) return false;
  const float d = std::min(maxDistance, 1e6f);
  dtPolyRef ref = 0;
  Vec3 nearest;
  if (!FindNearest(point, Vec3(d), false, ref, nearest)) return false;
  const float dist = glm::distance(point, nearest);
  // The search covers a box, whose corners lie beyond d: with d 1, a point off by 0.9 in x and z
  // is about 1.27 away and is refused.
  if (dist > d) return false;
  hit.position = nearest;
  hit.distance = dist;
  hit.normal = math::kUp;
  hit.hit = true;
  return true;
}

// True means the ray met an edge it cannot cross. False covers both a clear way, where hit holds
// the target and its distance but hit.hit stays false, and a query that could not be made, where
// hit keeps its defaults.
bool DetourMesh::Raycast(Vec3 from, Vec3 to, NavHit& hit) const {
  hit = NavHit{};
  dtPolyRef startRef = 0;
  Vec3 start;
  if (!Locate(from, true, startRef, start)) return false;
  float t = 0;
  float normal[3] = {0, 0, 0};
  dtPolyRef visited[256];
  int nvisited = 0;
  if (dtStatusFailed(query_->raycast(startRef, &start.x, &to.x, &pathFilter_, &t, normal, visited,
                                     &nvisited, 256))) {
    return false;
  }
  if (t == FLT_MAX || t >= 1.0f) {
    hit.position = to;
    hit.distance = glm::distance(start, to);
    return false;
  }
  hit.position = start + (to - start) * t;
  // The ray is followed in x and z, so the height on the straight line can miss the ground. h
  // starts with that height and is copied back only on success, leaving the estimate otherwise.
  if (nvisited > 0) {
    float h = hit.position.y;
    if (dtStatusSucceed(query_->getPolyHeight(visited[nvisited - 1], &hit.position.x, &h))) {
      hit.position.y = h;
    }
  }
  hit.normal = Vec3(normal[0], normal[1], normal[2]);
  hit.distance = glm::distance(start, hit.position);
  hit.hit = true;
  return true;
}

bool DetourMesh::Covers(const NavFootprint& footprint, dtPolyRef ref) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(nav_->getTileAndPolyByRef(ref, &tile, &poly))) return false;
  std::vector<Vec2> outline;
  float minY = FLT_MAX, maxY = -FLT_MAX;
  Vec2 centroid(0);
  for (int i = 0; i < poly->vertCount; ++i) {
    const float* v = &tile->verts[static_cast<size_t>(poly->verts[i]) * 3];
    outline.emplace_back(v[0], v[2]);
    centroid += outline.back();
    minY = std::min(minY, v[1]);
    maxY = std::max(maxY, v[1]);
  }
  if (maxY < footprint.minY || minY > footprint.maxY) return false;
  centroid /= static_cast<float>(poly->vertCount);
  // Ground under an obstacle known at bake time has polygons of its own: they are blocked
  // when their centre lies under the footprint. Other ground is blocked where the footprint
  // covers it by more than the voxel rounding of polygon edges (two cells).
  if (poly->getArea() == navpoly::kAreaObstacleZone) return footprint.Contains(centroid);
  return footprint.Overlaps(outline, 2.0f * cellSize_);
}

// Takes the full list of obstacles, not a change: polygons blocked before and not covered now are
// opened again, so an empty list undoes what earlier calls blocked.
void DetourMesh::SetBlocked(const std::vector<NavFootprint>& footprints) {
  std::vector<dtPolyRef> now;
  for (const NavFootprint& f : footprints) {
    if (f.empty()) continue;
    Vec2 lo = f.outline[0], hi = f.outline[0];
    for (Vec2 p : f.outline) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    const float center[3] = {(lo.x + hi.x) * 0.5f, (f.minY + f.maxY) * 0.5f, (lo.y + hi.y) * 0.5f};
    const float half[3] = {(hi.x - lo.x) * 0.5f, (f.maxY - f.minY) * 0.5f + agentMaxClimb_,
                           (hi.y - lo.y) * 0.5f};
    if (!Finite(center, 3) || !Finite(half, 3)) continue;
    PolyCollector found;
    // standFilter_ keeps already blocked polygons in the result. With pathFilter_ they would be
    // missed here, and the loop below would open them again although the obstacle is still there.
    query_->queryPolygons(center, half, &standFilter_, &found);
    for (dtPolyRef ref : found.refs) {
      if (Covers(f, ref)) now.push_back(ref);
    }
  }
  // Sorted for the binary search, with doubles removed where two footprints cover one polygon.
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  for (dtPolyRef ref : blocked_) {
    if (std::binary_search(now.begin(), now.end(), ref)) continue;
    unsigned short flags = 0;
    if (dtStatusSucceed(nav_->getPolyFlags(ref, &flags))) {
      nav_->setPolyFlags(ref, static_cast<unsigned short>(flags & ~navpoly::kBlocked));
    }
  }
  for (dtPolyRef ref : now) {
    unsigned short flags = 0;
    if (dtStatusSucceed(nav_->getPolyFlags(ref, &flags))) {
      nav_->setPolyFlags(ref, static_cast<unsigned short>(flags | navpoly::kBlocked));
    }
  }
  blocked_ = std::move(now);
}

}  // namespace sn
