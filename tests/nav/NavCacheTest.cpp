/*
 * Bakes the fixture's wall world with a cache folder set and checks when a later bake may load the
 * stored mesh instead of building one. The tests tell the two apart by the service's bake and load
 * counters and by its captured log. The parameterised part bakes once, damages the bytes of the
 * stored file through a table of functions, and bakes again, expecting a rejection, a rebuild and
 * then a normal load. The damage functions share the byte offsets defined at the top, so those
 * constants must follow the file format.
 */
#include <cstring>
#include <fstream>
#include <iterator>

#include "NavFixture.h"
#include "platform/nav/NavHasher.h"
#include "platform/scene/SceneSettings.h"

namespace sn::testing {
namespace {

using Bytes = std::vector<char>;

// A file that cannot be opened yields an empty vector rather than an error, so callers check the
// size before they index into it.
Bytes ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
// Truncation matters because some cases write fewer bytes than the file held. The stream is a
// temporary, so it is flushed and closed at the end of the statement, before the next bake reads
// the file.
void WriteFile(const std::filesystem::path& p, const Bytes& b) {
  std::ofstream(p, std::ios::binary | std::ios::trunc)
      .write(b.data(), static_cast<std::streamsize>(b.size()));
}

// Cache file layout (see NavMeshCache.h): 48-byte header (the payload checksum at 40), then
// the payload, whose first tile's bytes start 52 bytes in (12 numbers and the tile's length).
constexpr size_t kPayload = 48;
constexpr size_t kFirstTile = kPayload + 52;
// Inside a Detour tile: the polygon count at 24 and the vertex count at 28 of a 100-byte
// header, then 12 bytes per vertex, then the polygons, whose first vertex index sits 4 bytes
// into each.
int32_t TileInt(const Bytes& b, size_t offset) {
  // Copied with memcpy because a char buffer promises no alignment for an int32_t at this offset.
  // The offset counts from the start of the first tile, not of the file.
  int32_t v;
  std::memcpy(&v, &b[kFirstTile + offset], 4);
  return v;
}
// The type of the value decides how many bytes are overwritten, so callers pass exactly typed
// numbers such as int32_t{...} or 1e-6f; a plain 0.01 would write eight bytes and spill into the
// next field.
void PutPayload(Bytes& b, size_t offset, const auto& value) {
  std::memcpy(&b[kPayload + offset], &value, sizeof value);
}
// Tile sections after the header: 12 bytes a vertex, 32 a polygon, 12 a link, 12 a detail mesh
// and a detail vertex, then 4 bytes a detail triangle (three indices and the edge flags).
size_t FirstDetailTriangle(const Bytes& b) {
  // Each section's length comes from a count in the tile header. With 4 vertices, 1 polygon, 2
  // links, 1 detail mesh and no detail vertices, the result is 100 + 100 + 48 + 32 + 24 + 12 =
  // 316.
  return kFirstTile + 100 + 12 * static_cast<size_t>(TileInt(b, 28)) +
         32 * static_cast<size_t>(TileInt(b, 24)) + 12 * static_cast<size_t>(TileInt(b, 32)) +
         12 * static_cast<size_t>(TileInt(b, 36)) + 12 * static_cast<size_t>(TileInt(b, 40));
}
// Has to be the last edit of a damage function, since a later change to the payload would make the
// sum wrong again. The sum is stored in the header, outside the bytes it covers.
void FixChecksum(Bytes& b) {
  const uint64_t sum = NavHasher::Checksum(b.data() + kPayload, b.size() - kPayload);
  std::memcpy(&b[40], &sum, 8);
}

class NavCacheTest : public WallWorld {
 protected:
  // The base class has already placed the floor and wall but nothing is baked yet, so the first
  // Bake() of a test starts with an empty cache.
  NavCacheTest() { world->SetCacheFolder(TempDir() / "navcache"); }
  std::vector<std::filesystem::path> CacheFiles() {
    std::vector<std::filesystem::path> files;
    // Throws if the folder does not exist, so this is called after a bake has written a file. The
    // iteration order is unspecified, which is why tests check for a single file before using
    // index 0.
    for (const auto& e : std::filesystem::directory_iterator(TempDir() / "navcache")) {
      files.push_back(e.path());
    }
    return files;
  }
  // The straight line between the two points crosses the wall at x = 0, so a complete path proves
  // that the mesh has both the ground and the gap beyond x = 4.
  bool PathWorks() {
    NavPath path;
    return world->CalculatePath(Vec3(0, 0, -5), Vec3(0, 0, 5), path) &&
           path.status == NavPathStatus::Complete;
  }
};

TEST_F(NavCacheTest, LaterLoadsOfTheSameSceneSkipTheBake) {
  ASSERT_TRUE(Bake());
  EXPECT_EQ(world->bakeCount(), 1);
  ASSERT_EQ(CacheFiles().size(), 1u);
  EXPECT_EQ(CacheFiles()[0].filename().string().rfind("NavTest-", 0), 0u);
  NavPath baked;
  world->CalculatePath(Vec3(0, 0, -5), Vec3(0, 0, 5), baked);

  // Another run of the game: a new service reading the same folder.
  NavigationWorld later;
  later.SetCacheFolder(TempDir() / "navcache");
  ASSERT_TRUE(later.Bake(*scene));
  EXPECT_EQ(later.bakeCount(), 0);
  EXPECT_EQ(later.cacheLoadCount(), 1);
  EXPECT_TRUE(LogHas("loaded the mesh of 'NavTest'"));
  NavPath loaded;
  ASSERT_TRUE(later.CalculatePath(Vec3(0, 0, -5), Vec3(0, 0, 5), loaded));
  // Exact equality: the loaded mesh must give the same corners to the last bit, not just a similar
  // way.
  EXPECT_EQ(loaded.corners, baked.corners);
}

TEST_F(NavCacheTest, ChangedInputBakesAgainAndDropsTheStaleFile) {
  ASSERT_TRUE(Bake());
  const auto first = CacheFiles();
  Wall(Vec3(5, 0, 5), Vec3(1, 0, 1));  // a new pillar
  ASSERT_TRUE(Bake());
  EXPECT_EQ(world->bakeCount(), 2);
  ASSERT_EQ(CacheFiles().size(), 1u);
  // The file name has to change with the input; together with the count of one this shows that the
  // old file was removed, not overwritten.
  EXPECT_NE(CacheFiles()[0], first[0]);
  // Other settings are other input too.
  scene->SetSettings(std::make_unique<SceneSettings>(
      nlohmann::json::parse(R"({"navigation": {"agentRadius": 0.3}})")));
  ASSERT_TRUE(Bake());
  EXPECT_EQ(world->bakeCount(), 3);
}

TEST_F(NavCacheTest, UnwritableCacheStillGivesAMesh) {
  // A plain file stands where a parent folder is needed, so creating the cache folder fails
  // whatever permissions the user has.
  std::ofstream(TempDir() / "file") << "x";
  world->SetCacheFolder(TempDir() / "file" / "navcache");
  ASSERT_TRUE(Bake());
  EXPECT_TRUE(PathWorks());
  EXPECT_TRUE(LogHas("cannot cache"));
}

// One way to spoil a cache file. The name becomes part of the test's name, so it must be unique
// and made of letters and digits. Lambdas without captures convert to the function pointer.
struct Damage {
  const char* name;
  void (*apply)(Bytes&);
};

class CorruptCacheTest : public NavCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(CorruptCacheTest, IsRejectedAndRebuilt) {
  ASSERT_TRUE(Bake());
  const std::filesystem::path file = world->cacheFile();
  Bytes bytes = ReadFile(file);
  // Guards the fixed offsets the damage functions write to; a shorter file would be indexed past
  // its end.
  ASSERT_GT(bytes.size(), kFirstTile + 200);
  GetParam().apply(bytes);
  WriteFile(file, bytes);

  // Drops the first bake's lines so that the "rejected" found below can only come from the second
  // one.
  Log::Get().ClearCapture();
  ASSERT_TRUE(Bake());
  EXPECT_EQ(world->bakeCount(), 2);
  // Neither bake so far may count as a load: the first found no file and the second refused the
  // damaged one.
  EXPECT_EQ(world->cacheLoadCount(), 0);
  EXPECT_TRUE(LogHas("rejected")) << GetParam().name;
  EXPECT_TRUE(PathWorks());
  // The rebuilt file is good again.
  ASSERT_TRUE(Bake());
  EXPECT_EQ(world->cacheLoadCount(), 1);
  EXPECT_EQ(world->bakeCount(), 2);
}

// Edits at bytes 0, 8 and 20 touch only the header, so the payload's checksum still matches and
// another header check must refuse them. The flipped byte falls in the payload, as half of more
// than 300 bytes lies beyond byte 48.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptCacheTest,
    ::testing::Values(Damage{"Empty", [](Bytes& b) { b.clear(); }},
                      Damage{"Truncated", [](Bytes& b) { b.resize(b.size() - 10); }},
                      Damage{"TrailingBytes", [](Bytes& b) { b.insert(b.end(), 16, 'x'); }},
                      Damage{"BadMagic", [](Bytes& b) { b[0] = 'X'; }},
                      Damage{"OtherVersion", [](Bytes& b) { b[8] = 99; }},
                      Damage{"OtherInput", [](Bytes& b) { b[20] ^= 1; }},
                      Damage{"FlippedByte", [](Bytes& b) { b[b.size() / 2] ^= 0x40; }},
                      // Damage behind a matching checksum: only the tile checks can see it.
                      Damage{"TileSizeLie",
                             [](Bytes& b) {
                               // One more vertex than is stored moves the later sections by 12
                               // bytes, so the counts no longer add up to the tile's length.
                               const int32_t verts = TileInt(b, 28) + 1;
                               std::memcpy(&b[kFirstTile + 28], &verts, 4);
                               FixChecksum(b);
                             }},
                      Damage{"TileIndexOutOfRange",
                             [](Bytes& b) {
                               const size_t poly =
                                   kFirstTile + 100 + 12 * static_cast<size_t>(TileInt(b, 28));
                               // Index 65534 lies far beyond the vertex array. With 10 vertices
                               // the polygons start at byte 320 and this lands at 324.
                               const uint16_t bad = 0xfffe;
                               std::memcpy(&b[poly + 4], &bad, 2);
                               FixChecksum(b);
                             }},
                      // The payload's numbers: origin, tile size, voxel, agent (floats at 0 to
                      // 32), then maxTiles, maxPolys and the tile count at 36, 40 and 44.
                      Damage{"HugeTileCount",
                             [](Bytes& b) {
                               // The limit is raised along with the count, so comparing the two
                               // with each other shows nothing wrong.
                               PutPayload(b, 36, int32_t{0x7fffffff});
                               PutPayload(b, 44, int32_t{0x7fffffff});
                               FixChecksum(b);
                             }},
                      Damage{"TinyTileWidth",
                             [](Bytes& b) {
                               PutPayload(b, 12, 1e-6f);
                               PutPayload(b, 16, 1e-6f);
                               FixChecksum(b);
                             }},
                      Damage{"OtherAgentRadius",
                             [](Bytes& b) {
                               PutPayload(b, 24, 0.01f);
                               FixChecksum(b);
                             }},
                      Damage{"VertexNearTheFloatLimit",
                             [](Bytes& b) {
                               // Finite, at about half of float's largest value, so a test for
                               // infinity or NaN lets it pass, yet squaring it overflows.
                               const float huge = 1.7e38f;
                               std::memcpy(&b[kFirstTile + 100], &huge, 4);
                               FixChecksum(b);
                             }},
                      // The first polygon's vertex indices sit 4 bytes in, its neighbours 16.
                      Damage{"NeighbourThatDoesNotNameItBack",
                             [](Bytes& b) {
                               const size_t poly =
                                   kFirstTile + 100 + 12 * static_cast<size_t>(TileInt(b, 28));
                               // Detour stores neighbours as polygon index plus one, with 0 for
                               // none, so 1 in the first polygon makes it its own neighbour.
                               const uint16_t self = 1;
                               std::memcpy(&b[poly + 16], &self, 2);
                               FixChecksum(b);
                             }},
                      Damage{"PolygonTurnedTheOtherWay",
                             [](Bytes& b) {
                               const size_t poly =
                                   kFirstTile + 100 + 12 * static_cast<size_t>(TileInt(b, 28));
                               // Indices are two bytes wide, so the two swaps exchange the first
                               // and second vertex. Both stay in range; only their order round the
                               // polygon is wrong.
                               std::swap(b[poly + 4], b[poly + 6]);
                               std::swap(b[poly + 5], b[poly + 7]);
                               FixChecksum(b);
                             }},
                      Damage{"DetailTrianglesWithoutBoundaryEdges",
                             [](Bytes& b) {
                               const size_t first = FirstDetailTriangle(b);
                               for (int tri = 0; tri < TileInt(b, 44); ++tri)
                                 b[first + 4 * static_cast<size_t>(tri) + 3] = 0;
                               FixChecksum(b);
                             }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace sn::testing
