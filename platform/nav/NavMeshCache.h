#pragma once
// NavMeshCache: baked navigation meshes on disk, one file per scene and input key.
//
// File layout (native byte order; the cache never leaves the machine that wrote it):
//   "SNNAVMSH"  8-byte magic
//   u32 format version, u32 zero
//   u64[2] key             the hash of the bake input (geometry, obstacles, settings)
//   u64 payload size, u64 payload checksum
//   payload: grid origin, tile size, voxel size, agent values (floats), maxTiles, maxPolys,
//            tile count (i32), then per tile a u32 byte count and the Detour tile bytes.
// A file is used only if every check passes: magic, version, key, size, checksum, and each
// tile's own layout (DetourMesh::ValidateTile); every count is bounded by the payload's size
// before anything is allocated, and the grid and agent must match the bake settings. Files are
// written to a temporary name, synced and then renamed (the folder synced too), so a crash
// mid-write never leaves a half file under the real name.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/nav/NavMeshData.h"

namespace sn {

struct NavBuildSettings;

class NavMeshCache {
 public:
  enum class ReadResult {
    Loaded,   ///< the file matched and `data` holds the mesh
    Missing,  ///< no file
    Invalid,  ///< a file exists but fails a check (`error` says which)
  };
  using Key = std::array<uint64_t, 2>;

  static constexpr uint32_t kVersion = 1;

  /// Writes `data` under `path` for `key`. False with `error` set when the file cannot be
  /// written (the old file, if any, stays).
  static bool Write(const std::filesystem::path& path, const Key& key, const NavMeshData& data,
                    std::string& error);
  /// Reads the mesh stored under `path` for `key`.
  static ReadResult Read(const std::filesystem::path& path, const Key& key, NavMeshData& data,
                         std::string& error);
  /// True if the grid and agent of `data` are the ones `settings` bake; else `error` says which.
  static bool MatchesBake(const NavMeshData& data, const NavBuildSettings& settings,
                          std::string& error);
};

}  // namespace sn
