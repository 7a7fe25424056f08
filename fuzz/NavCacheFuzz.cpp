// The navigation cache file: any bytes are a mesh that answers path queries, or a rejected file.
//
// The first byte picks the file: 0, the rest is the whole file as it is; otherwise the rest is
// the payload behind a valid header with the matching key and checksum, so the fuzzer reaches
// the payload and tile checks. A mesh that loads then answers the queries the game makes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/nav/DetourMesh.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavHasher.h"
#include "platform/nav/NavHit.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavPath.h"

namespace {

constexpr sn::NavMeshCache::Key kKey = {0x1234, 0x5678};

template <class T>
void Put(std::vector<uint8_t>& out, const T& v) {
  const auto* p = reinterpret_cast<const uint8_t*>(&v);
  out.insert(out.end(), p, p + sizeof v);
}

// The header NavMeshCache::Write puts before `payload`.
std::vector<uint8_t> WithHeader(const uint8_t* payload, size_t size) {
  std::vector<uint8_t> file = {'S', 'N', 'N', 'A', 'V', 'M', 'S', 'H'};
  Put(file, sn::NavMeshCache::kVersion);
  Put(file, uint32_t{0});
  Put(file, kKey[0]);
  Put(file, kKey[1]);
  Put(file, static_cast<uint64_t>(size));
  Put(file, sn::NavHasher::Checksum(payload, size));
  file.insert(file.end(), payload, payload + size);
  return file;
}

// Paths between the corners of the first tile's bounds (the tile header's bmin and bmax).
void Query(sn::DetourMesh& mesh, const sn::NavMeshData& data) {
  float bounds[6] = {0, 0, 0, 1, 1, 1};
  if (!data.tiles.empty() && data.tiles[0].size() >= 96) {
    std::memcpy(bounds, data.tiles[0].data() + 72, sizeof bounds);
  }
  const sn::Vec3 low(bounds[0], bounds[1], bounds[2]);
  const sn::Vec3 high(bounds[3], bounds[4], bounds[5]);
  sn::NavPath path;
  mesh.CalculatePath(low, high, path);
  mesh.CalculatePath((low + high) * 0.5f, low, path);
  sn::NavHit hit;
  mesh.SamplePosition((low + high) * 0.5f, 2.0f, hit);
  mesh.Raycast(low, high, hit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sn::fuzz::QuietLog();
  if (size == 0) return 0;
  const auto file = sn::fuzz::ScratchFolder() / "fuzz.navmesh";
  if (data[0] == 0) {
    sn::fuzz::WriteInput(file, data + 1, size - 1);
  } else {
    const std::vector<uint8_t> bytes = WithHeader(data + 1, size - 1);
    sn::fuzz::WriteInput(file, bytes.data(), bytes.size());
  }
  sn::NavMeshData mesh;
  std::string error;
  if (sn::NavMeshCache::Read(file, kKey, mesh, error) != sn::NavMeshCache::ReadResult::Loaded)
    return 0;
  // As the game does: the seeds were baked with the default settings (the School's).
  if (!sn::NavMeshCache::MatchesBake(mesh, sn::NavBuildSettings{}, error)) return 0;
  if (auto detour = sn::DetourMesh::Create(mesh, error)) Query(*detour, mesh);
  return 0;
}
