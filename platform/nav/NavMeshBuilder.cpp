/*
 * Turns world triangles into packed Detour tiles, running Recast's voxel pipeline once per tile.
 * Build first fixes what the tiles share: the aligned grid, the voxel limits, each triangle's area
 * and the grown obstacle zones. It then lists for each tile the triangles near it, and worker
 * threads run BuildTile on those lists, reading the shared input and writing to one result slot
 * per tile. Logging and the final choice of tiles or error wait until the threads have joined, and
 * go through the slots in tile order.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/WorkerThreads.h"

namespace sn {
namespace {

// Recast reports problems through its context; ours keeps errors and warnings of the tile
// being built, so that the bake can log them in tile order after its worker threads finish.
class BuildContext final : public rcContext {
 public:
  BuildContext() : rcContext(true) { enableTimer(false); }
  std::vector<std::string> lines;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // Progress messages are dropped; what remains is kept as text, since msg belongs to Recast and
    // the lines are read after the tile is done.
    if (category == RC_LOG_PROGRESS) return;
    lines.push_back("navigation bake: " + std::string(msg, static_cast<size_t>(len)));
  }
};

// These deleters hand each intermediate back to Recast's own free function, so the early returns
// in BuildTile release whatever was built up to then.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// The number of bits needed to number v things: 1 gives 0, 6 gives 3, 8 gives 3.
int CeilLog2(unsigned v) {
  int bits = 0;
  while ((1u << bits) < v)
    ++bits;
  return bits;
}

// Everything one tile's bake needs that is the same for all tiles.
struct BakeInput {
  const NavGeometry* geometry;
  std::vector<uint8_t> areas;       // per triangle
  std::vector<NavFootprint> zones;  // obstacle footprints grown by the radius
  rcConfig config{};                // bmin/bmax set per tile
  Vec3 bmin{0}, bmax{0};            // whole-world bounds
  float tileWorld = 0;              // tile side in units
  // BuildTile fails a tile with more polygons than this, because a polygon's index has to fit the
  // bits left beside the tile number.
  int maxPolys = 0;                 // per tile, from the reference bits
};

// Bakes tile (tx, ty) from the triangles listed in `tris`; leaves `out` empty when the tile
// has no walkable ground. Returns false on a Recast failure.
bool BuildTile(rcContext& ctx, const BakeInput& in, int tx, int ty, const std::vector<int>& tris,
               std::vector<uint8_t>& out, std::string& error) {
  out.clear();
  if (tris.empty()) return true;
  rcConfig cfg = in.config;
  // The tile is built with a margin of extra cells on each side, so that erosion and regions near
  // its edge see the neighbouring ground. With 0.2 cells and a border of 6 cells, the box starts
  // 1.2 units before the tile's own corner.
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] = in.bmin.x + static_cast<float>(tx) * in.tileWorld - border;
  cfg.bmin[1] = in.bmin.y;
  cfg.bmin[2] = in.bmin.z + static_cast<float>(ty) * in.tileWorld - border;
  cfg.bmax[0] = in.bmin.x + static_cast<float>(tx + 1) * in.tileWorld + border;
  cfg.bmax[1] = in.bmax.y;
  cfg.bmax[2] = in.bmin.z + static_cast<float>(ty + 1) * in.tileWorld + border;

  const NavGeometry& g = *in.geometry;
  std::vector<int> triIndices;
  std::vector<uint8_t> triAreas;
  triIndices.reserve(tris.size() * 3);
  triAreas.reserve(tris.size());
  // The indices still point into the shared vertex array; only the triangle list is cut down.
  // Areas are appended in the same order, as Recast pairs them with triangles by position.
  for (int t : tris) {
    const size_t base = static_cast<size_t>(t) * 3;
    triIndices.insert(triIndices.end(),
                      {g.triangles[base], g.triangles[base + 1], g.triangles[base + 2]});
    triAreas.push_back(in.areas[static_cast<size_t>(t)]);
  }

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    error = "could not create the heightfield";
    return false;
  }
  if (!rcRasterizeTriangles(&ctx, g.vertices.data(), static_cast<int>(g.vertexCount()),
                            triIndices.data(), triAreas.data(), static_cast<int>(tris.size()),
                            *solid, cfg.walkableClimb)) {
    error = "could not rasterise the triangles";
    return false;
  }
  // The order matters: the first filter can make spans walkable again when they are a climbable
  // step above walkable ground, so the ledge and headroom filters must come after it to have the
  // last word.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    error = "could not build the compact heightfield";
    return false;
  }
  // The compact field holds its own copy of the open space, so the larger solid one can be freed
  // before the remaining stages allocate.
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
    error = "could not erode the walkable area";
    return false;
  }
  // Zones are marked after erosion because their outlines already include the agent radius.
  // Marking changes only cells that are still walkable, and regions do not cross area types, so
  // the ground under an obstacle becomes polygons of its own rather than a hole.
  for (const NavFootprint& zone : in.zones) {
    std::vector<float> verts;
    for (Vec2 p : zone.outline)
      verts.insert(verts.end(), {p.x, 0.0f, p.y});
    rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(zone.outline.size()), zone.minY,
                         zone.maxY, navpoly::kAreaObstacleZone, *chf);
  }
  // Regions grow from the distance field, so it has to be built first.
  if (!rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "could not build regions";
    return false;
  }
  std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    error = "could not build contours";
    return false;
  }
  // No contours, or no polygons further down, means a tile without usable ground: success with
  // `out` left empty, not an error.
  if (cset->nconts == 0) return true;
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    error = "could not build polygons";
    return false;
  }
  if (pmesh->npolys == 0) return true;
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh)) {
    error = "could not build the detail mesh";
    return false;
  }
  // Vertex indices are 16 bits wide with 0xffff reserved as "none", and the polygon limit comes
  // from the reference layout.
  if (pmesh->nverts >= 0xffff || pmesh->npolys > in.maxPolys) {
    error = "a tile has too many polygons; lower tileSize";
    return false;
  }
  // Recast leaves the flags for the caller to fill in, and a Detour filter passes only polygons
  // that share a flag with it. Obstacle zones get the walk flag too, so they are told apart by
  // area, not by flag.
  for (int i = 0; i < pmesh->npolys; ++i) {
    const uint8_t area = pmesh->areas[i];
    pmesh->flags[i] =
        (area == RC_WALKABLE_AREA || area == navpoly::kAreaObstacleZone) ? navpoly::kWalk : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Detour takes these in world units, so the rounded cell counts are turned back: a climb of 0.75
  // with 0.2 cells became 3 cells and is stored as 0.6.
  params.walkableHeight = static_cast<float>(cfg.walkableHeight) * cfg.ch;
  params.walkableRadius = static_cast<float>(cfg.walkableRadius) * cfg.cs;
  params.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
  params.tileX = tx;
  params.tileY = ty;
  params.tileLayer = 0;
  // The polygon mesh's bounds have the border already removed, unlike cfg.bmin and cfg.bmax, so
  // neighbouring tiles meet edge to edge.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    error = "could not pack a tile";
    return false;
  }
  // The packed block comes from Detour's allocator, so it is copied out and released with dtFree.
  out.assign(data, data + size);
  dtFree(data);
  return true;
}

}  // namespace

// On failure `error` is set and `out` is left empty, never half filled. Success may still bring no
// tiles, when nothing in the geometry is walkable.
bool NavMeshBuilder::Build(const NavGeometry& geometry, const NavBuildSettings& requested,
                           NavMeshData& out, std::string& error, int workerThreads) {
  out = NavMeshData{};
  const NavBuildSettings s = requested.Sanitized();
  // `walkable` must hold one entry per triangle, since it is indexed by triangle number below.
  if (geometry.triangleCount() == 0 || geometry.walkable.size() != geometry.triangleCount()) {
    error = "no geometry to bake";
    return false;
  }
  BakeInput in;
  in.geometry = &geometry;
  if (!geometry.Bounds(in.bmin, in.bmax)) {
    error = "no geometry to bake";
    return false;
  }
  // Headroom above the highest surface so that agents standing on it have their height.
  in.bmax.y += s.agentHeight;
  // The voxel grid is aligned to world multiples of the cell size, so that walls and floors
  // on round coordinates fall on cell borders. Recast rounds a surface's height up to the next
  // cell; the grid sits a hundredth of a cell above the aligned height so that a surface on a
  // multiple of cellHeight (a floor at y = 0) comes out at that height, not a cell higher.
  in.bmin.x = std::floor(in.bmin.x / s.cellSize) * s.cellSize;
  in.bmin.z = std::floor(in.bmin.z / s.cellSize) * s.cellSize;
  // With cells 0.2 high and the lowest point at 0, the grid starts at -0.198. A floor at 0 lies
  // 0.99 cells up, rounds to 1 and comes out at 0.002 instead of 0.2.
  in.bmin.y = (std::floor(in.bmin.y / s.cellHeight) - 1.0f) * s.cellHeight + 0.01f * s.cellHeight;

  rcConfig& cfg = in.config;
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Rounding goes against the agent: height and radius up, climb down, so the mesh does not
  // promise room or steps that it lacks. The small subtraction keeps a radius of 3.00001 cells, a
  // float error, at 3 instead of 4.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs - 1e-4f));
  // Twelve world units expressed in cells, for example 48 with cells of 0.25.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Both areas count cells: isolated regions under 64 cells are dropped, and regions under 400 are
  // merged into a neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = s.tileSize;
  // Erosion eats walkableRadius cells in from the edge of the built box; the 3 further cells keep
  // that effect clear of the tile proper.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;

  int gridW = 0, gridH = 0;
  const float bmin[3] = {in.bmin.x, in.bmin.y, in.bmin.z};
  const float bmax[3] = {in.bmax.x, in.bmax.y, in.bmax.z};
  rcCalcGridSize(bmin, bmax, cfg.cs, &gridW, &gridH);
  // Rounds up so that a partly filled last tile counts: 300 cells in tiles of 128 make (300 + 127)
  // / 128 = 3.
  const int tilesX = std::max(1, (gridW + cfg.tileSize - 1) / cfg.tileSize);
  const int tilesZ = std::max(1, (gridH + cfg.tileSize - 1) / cfg.tileSize);
  const int tileBits = CeilLog2(static_cast<unsigned>(tilesX * tilesZ));
  // 32-bit polygon references hold the salt (at least 10 bits), the tile and the polygon.
  if (tileBits > 14) {
    error = "the world is too large for the navigation grid (" + std::to_string(tilesX) + " x " +
            std::to_string(tilesZ) + " tiles); raise cellSize or tileSize";
    return false;
  }
  in.tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  // Tile and polygon numbers share 22 bits. Six tiles take 3 bits and leave 19, or 524288 polygons
  // per tile; at the limit of 14 bits, 256 are left.
  in.maxPolys = 1 << (22 - tileBits);

  // Triangle areas: walkable when the source allows it and the slope is gentle enough.
  const float walkableY = std::cos(s.agentMaxSlope * math::kDegToRad);
  in.areas.resize(geometry.triangleCount());
  for (size_t t = 0; t < geometry.triangleCount(); ++t) {
    const float* v = geometry.vertices.data();
    const Vec3 a(v[geometry.triangles[t * 3] * 3], v[geometry.triangles[t * 3] * 3 + 1],
                 v[geometry.triangles[t * 3] * 3 + 2]);
    const Vec3 b(v[geometry.triangles[t * 3 + 1] * 3], v[geometry.triangles[t * 3 + 1] * 3 + 1],
                 v[geometry.triangles[t * 3 + 1] * 3 + 2]);
    const Vec3 c(v[geometry.triangles[t * 3 + 2] * 3], v[geometry.triangles[t * 3 + 2] * 3 + 1],
                 v[geometry.triangles[t * 3 + 2] * 3 + 2]);
    // The y of a unit normal is the cosine of the triangle's tilt, so a larger y means flatter
    // ground; at a 45 degree limit it must exceed about 0.707. Walls and downward faces fail the
    // test but are still rasterised, so they block.
    const Vec3 n = math::Normalized(glm::cross(b - a, c - a));
    in.areas[t] = (geometry.walkable[t] != 0 && n.y > walkableY) ? RC_WALKABLE_AREA : RC_NULL_AREA;
  }
  for (const NavFootprint& f : geometry.obstacles) {
    if (!f.empty()) in.zones.push_back(f.Expanded(s.agentRadius, s.agentMaxClimb));
  }

  // Bin the triangles into the tiles their bounds touch (with the tile border).
  std::vector<std::vector<int>> bins(static_cast<size_t>(tilesX * tilesZ));
  // Must match the border BuildTile adds, or a tile would miss geometry in its margin. With tiles
  // of 25.6 and a border of 1.2, a triangle spanning 24.9 to 25.0 from the origin goes into tiles
  // 0 and 1.
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  for (size_t t = 0; t < geometry.triangleCount(); ++t) {
    float lo[2] = {math::kInfinity, math::kInfinity};
    float hi[2] = {-math::kInfinity, -math::kInfinity};
    for (int k = 0; k < 3; ++k) {
      const int vi = geometry.triangles[t * 3 + static_cast<size_t>(k)];
      lo[0] = std::min(lo[0], geometry.vertices[static_cast<size_t>(vi) * 3]);
      hi[0] = std::max(hi[0], geometry.vertices[static_cast<size_t>(vi) * 3]);
      lo[1] = std::min(lo[1], geometry.vertices[static_cast<size_t>(vi) * 3 + 2]);
      hi[1] = std::max(hi[1], geometry.vertices[static_cast<size_t>(vi) * 3 + 2]);
    }
    // The border can reach past the grid's outer edge, giving -1 or tilesX; clamping keeps the bin
    // index in range.
    const int x0 = std::clamp(
        static_cast<int>(std::floor((lo[0] - border - in.bmin.x) / in.tileWorld)), 0, tilesX - 1);
    const int x1 = std::clamp(
        static_cast<int>(std::floor((hi[0] + border - in.bmin.x) / in.tileWorld)), 0, tilesX - 1);
    const int z0 = std::clamp(
        static_cast<int>(std::floor((lo[1] - border - in.bmin.z) / in.tileWorld)), 0, tilesZ - 1);
    const int z1 = std::clamp(
        static_cast<int>(std::floor((hi[1] + border - in.bmin.z) / in.tileWorld)), 0, tilesZ - 1);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        // Bins are stored row by row; the workers undo this index with % and / to get x and z
        // back.
        bins[static_cast<size_t>(z * tilesX + x)].push_back(static_cast<int>(t));
      }
    }
  }

  // The corner of tile (0, 0) without its border, the same point BuildTile measures tile positions
  // from.
  out.origin = in.bmin;
  out.tileWidth = in.tileWorld;
  out.tileHeight = in.tileWorld;
  // Rounded up to a power of two to match the tile bits, so it can exceed the tiles in the grid: 6
  // gives 8.
  out.maxTiles = 1 << tileBits;
  out.maxPolys = in.maxPolys;
  out.cellSize = s.cellSize;
  out.agentRadius = s.agentRadius;
  out.agentHeight = s.agentHeight;
  out.agentMaxClimb = s.agentMaxClimb;

  // Tiles are independent: worker threads take them in turn; results land in tile order, so
  // the bake is the same whatever the number of threads.
  const size_t tileTotal = static_cast<size_t>(tilesX * tilesZ);
  // Sized before the threads start and not resized while they run; each slot is written by the one
  // worker that took its index, so no lock is needed.
  std::vector<std::vector<uint8_t>> built(tileTotal);
  std::vector<std::vector<std::string>> messages(tileTotal);
  std::vector<std::string> errors(tileTotal);
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  const auto work = [&] {
    BuildContext ctx;
    // The atomic counter hands out each index once. After a failure no new tile is started, but
    // tiles already under way are finished.
    for (size_t i = next++; i < tileTotal && !failed; i = next++) {
      const int x = static_cast<int>(i) % tilesX;
      const int z = static_cast<int>(i) / tilesX;
      ctx.lines.clear();
      if (!BuildTile(ctx, in, x, z, bins[i], built[i], errors[i])) {
        errors[i] = "navigation bake failed at tile " + std::to_string(x) + ", " +
                    std::to_string(z) + ": " + errors[i];
        failed = true;
      }
      messages[i] = std::move(ctx.lines);
    }
  };
  const size_t threads = static_cast<size_t>(WorkerThreads::Resolve(workerThreads));
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works as well: 4 threads for 2 tiles start just one
  // extra.
  for (size_t t = 1; t < std::min(threads, tileTotal); ++t)
    pool.emplace_back(work);
  work();
  // The workers use this function's locals by reference, so they must end before the results are
  // read or the function returns.
  for (std::thread& t : pool)
    t.join();
  // Warnings are logged even when a tile failed, as they may explain the failure.
  for (const auto& lines : messages) {
    for (const std::string& line : lines)
      Log::Warning(line);
  }
  // A non-empty error marks a failed tile. If several failed, the lowest-numbered one is reported,
  // and tiles already moved into `out` are discarded with it.
  for (size_t i = 0; i < tileTotal; ++i) {
    if (!errors[i].empty()) {
      error = errors[i];
      out = NavMeshData{};
      return false;
    }
    if (!built[i].empty()) out.tiles.push_back(std::move(built[i]));
  }
  return true;
}

}  // namespace sn
