/*
 * Turns a baked mesh into one checked byte block on disk and back. Write lays out the payload
 * first, since the header carries its size and checksum, and hands both to ReplaceFile. Read
 * checks the file size, magic, version, key, payload size and checksum in that order, and only
 * then takes the fields apart. MatchesBake is a separate step for the caller after a successful
 * Read, because Read compares nothing of the settings beyond the key.
 */
#include "platform/nav/NavMeshCache.h"

#include <cmath>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/core/ReadFile.h"
#include "platform/core/WriteFile.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavHasher.h"

namespace sn {
namespace {

constexpr char kMagic[8] = {'S', 'N', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr size_t kHeaderSize = 8 + 4 + 4 + 16 + 8 + 8;
constexpr uint64_t kMaxFileSize = 64ull << 20;  // the School's mesh is well under a megabyte
// The baker's own bounds: at most 2^14 tiles, and tile and polygon bits share 22 bits.
constexpr int32_t kMaxTiles = 1 << 14;
constexpr int32_t kMaxPolysPerTile = 1 << 22;
constexpr size_t kTileLengthSize = sizeof(uint32_t);

// Appends the raw bytes of a value, so the type must be trivially copyable and of a fixed width;
// the int counts are cast to int32_t for this before they come here.
template <class T>
void Put(std::vector<uint8_t>& out, const T& v) {
  const auto* p = reinterpret_cast<const uint8_t*>(&v);
  out.insert(out.end(), p, p + sizeof v);
}

// Reads values from a byte range, failing (and staying failed) when it runs out.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  template <class T>
  bool Get(T& v) {
    // The room left is compared, not p_ plus a length, so a huge length cannot overflow the
    // pointer. A failed read moves nothing and leaves v as it was; a later, smaller one may still
    // copy but returns false, as ok_ is never set back to true.
    if (static_cast<size_t>(end_ - p_) < sizeof v) return ok_ = false;
    std::memcpy(&v, p_, sizeof v);
    p_ += sizeof v;
    return ok_;
  }
  bool Bytes(std::vector<uint8_t>& out, size_t n) {
    // Tested before assign, so a damaged length allocates nothing.
    if (static_cast<size_t>(end_ - p_) < n) return ok_ = false;
    out.assign(p_, p_ + n);
    p_ += n;
    return ok_;
  }
  bool ok() const { return ok_; }
  bool atEnd() const { return p_ == end_; }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
  bool ok_ = true;
};

}  // namespace

bool NavMeshCache::Write(const std::filesystem::path& path, const Key& key, const NavMeshData& d,
                         std::string& error) {
  std::vector<uint8_t> payload;
  // Nine floats and three counts take 48 bytes, so 64 plus 4 per tile length is enough to avoid a
  // reallocation.
  payload.reserve(d.byteSize() + 64 + d.tiles.size() * 4);
  // Read takes these fields in the same order and widths; a change here needs the same change
  // there and a new kVersion.
  Put(payload, d.origin.x);
  Put(payload, d.origin.y);
  Put(payload, d.origin.z);
  Put(payload, d.tileWidth);
  Put(payload, d.tileHeight);
  Put(payload, d.cellSize);
  Put(payload, d.agentRadius);
  Put(payload, d.agentHeight);
  Put(payload, d.agentMaxClimb);
  Put(payload, static_cast<int32_t>(d.maxTiles));
  Put(payload, static_cast<int32_t>(d.maxPolys));
  Put(payload, static_cast<int32_t>(d.tiles.size()));
  for (const auto& tile : d.tiles) {
    Put(payload, static_cast<uint32_t>(tile.size()));
    payload.insert(payload.end(), tile.begin(), tile.end());
  }
  std::vector<uint8_t> header;
  header.insert(header.end(), kMagic, kMagic + 8);
  Put(header, kVersion);
  Put(header, uint32_t{0});
  Put(header, key[0]);
  Put(header, key[1]);
  Put(header, static_cast<uint64_t>(payload.size()));
  Put(header, NavHasher::Checksum(payload.data(), payload.size()));

  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  const auto view = [](const std::vector<uint8_t>& bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  return ReplaceFile(path, {view(header), view(payload)}, error);
}

NavMeshCache::ReadResult NavMeshCache::Read(const std::filesystem::path& path, const Key& key,
                                            NavMeshData& d, std::string& error) {
  d = NavMeshData{};
  std::error_code ec;
  // A folder of that name, or a path that cannot be examined, also counts as missing, and error
  // stays untouched.
  if (!std::filesystem::is_regular_file(path, ec)) return ReadResult::Missing;
  const uint64_t fileSize = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "cannot read its size";
    return ReadResult::Invalid;
  }
  if (fileSize < kHeaderSize || fileSize > kMaxFileSize) {
    error = "file size " + std::to_string(fileSize) + " is out of range";
    return ReadResult::Invalid;
  }
  std::optional<std::vector<uint8_t>> read = ReadFileBytes(path, kMaxFileSize, error);
  // The range check above and the offsets below rest on fileSize, so a read of any other length is
  // refused.
  if (!read || read->size() != fileSize) {
    if (read) error = "the file changed while it was read";
    return ReadResult::Invalid;
  }
  const std::vector<uint8_t>& bytes = *read;
  if (std::memcmp(bytes.data(), kMagic, 8) != 0) {
    error = "not a navigation cache file";
    return ReadResult::Invalid;
  }
  Reader header(bytes.data() + 8, kHeaderSize - 8);
  uint32_t version = 0, zero = 0;
  uint64_t k0 = 0, k1 = 0, payloadSize = 0, checksum = 0;
  header.Get(version);
  header.Get(zero);
  header.Get(k0);
  header.Get(k1);
  header.Get(payloadSize);
  header.Get(checksum);
  if (version != kVersion) {
    error = "format version " + std::to_string(version) + " is not " + std::to_string(kVersion);
    return ReadResult::Invalid;
  }
  if (k0 != key[0] || k1 != key[1]) {
    error = "it was baked from other input";
    return ReadResult::Invalid;
  }
  // The subtraction cannot wrap, as fileSize is at least the 48 bytes of the header; a file of
  // 1048 bytes must state a payload of 1000.
  if (payloadSize != fileSize - kHeaderSize) {
    error = "truncated or padded (" + std::to_string(fileSize - kHeaderSize) + " payload bytes, " +
            std::to_string(payloadSize) + " expected)";
    return ReadResult::Invalid;
  }
  const uint8_t* payload = bytes.data() + kHeaderSize;
  if (NavHasher::Checksum(payload, static_cast<size_t>(payloadSize)) != checksum) {
    error = "checksum mismatch";
    return ReadResult::Invalid;
  }
  Reader r(payload, static_cast<size_t>(payloadSize));
  int32_t maxTiles = 0, maxPolys = 0, tileCount = 0;
  // These results are not tested one by one: a payload that runs out leaves ok() false, which the
  // check after the last field catches.
  r.Get(d.origin.x);
  r.Get(d.origin.y);
  r.Get(d.origin.z);
  r.Get(d.tileWidth);
  r.Get(d.tileHeight);
  r.Get(d.cellSize);
  r.Get(d.agentRadius);
  r.Get(d.agentHeight);
  r.Get(d.agentMaxClimb);
  r.Get(maxTiles);
  r.Get(maxPolys);
  r.Get(tileCount);
  // Every count is bounded before anything is allocated from it: a tile costs at least its
  // length field, so the payload's size caps the tile count as well as the baker's limits do.
  const size_t tileRoom = static_cast<size_t>(payloadSize) / kTileLengthSize;
  // With a 1000-byte payload tileRoom is 250, so a count of 300 fails here even when maxTiles
  // allows it.
  if (!r.ok() || maxTiles < 1 || maxTiles > kMaxTiles || maxPolys < 1 ||
      maxPolys > kMaxPolysPerTile || tileCount < 0 || tileCount > maxTiles ||
      static_cast<size_t>(tileCount) > tileRoom) {
    error = "malformed payload (tile counts out of range)";
    d = NavMeshData{};
    return ReadResult::Invalid;
  }
  d.maxTiles = maxTiles;
  d.maxPolys = maxPolys;
  d.tiles.resize(static_cast<size_t>(tileCount));
  for (auto& tile : d.tiles) {
    uint32_t n = 0;
    if (!r.Get(n) || !r.Bytes(tile, n)) break;
  }
  // A tile that runs past the end stops the loop with ok() false; bytes left over after the last
  // tile are refused too.
  if (!r.ok() || !r.atEnd()) {
    error = "malformed payload";
    d = NavMeshData{};
    return ReadResult::Invalid;
  }
  return ReadResult::Loaded;
}

bool NavMeshCache::MatchesBake(const NavMeshData& d, const NavBuildSettings& s,
                               std::string& error) {
  // The baker stores exactly these values, so anything else was not written by it.
  const float tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
  // Exact comparison works because Write and Read keep the float bits. With a tileSize of 64 and a
  // cellSize of 0.25, both tile sides must be exactly 16.
  const bool grid = d.cellSize == s.cellSize && d.tileWidth == tileWorld &&
                    d.tileHeight == tileWorld && std::isfinite(d.origin.x) &&
                    std::isfinite(d.origin.y) && std::isfinite(d.origin.z);
  // The slope limit and the cell height are not stored in the mesh, so only the key covers them.
  const bool agent = d.agentRadius == s.agentRadius && d.agentHeight == s.agentHeight &&
                     d.agentMaxClimb == s.agentMaxClimb;
  if (!grid) error = "its grid does not match the bake settings";
  if (!agent) error = "its agent does not match the bake settings";
  return grid && agent;
}

}  // namespace sn
