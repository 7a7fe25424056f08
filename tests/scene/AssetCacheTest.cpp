// The asset cache lets go of what nothing else holds: directly, and through an asset that was the
// last to hold another.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/scene/AssetCache.h"

namespace sn {
namespace {

// An asset that may hold another, as a material holds its picture.
struct Holder : Asset {
  std::shared_ptr<Asset> held;
};

TEST(AssetCacheTest, ReleaseUnusedForgetsWhatOnlyTheCacheHolds) {
  const auto root = std::filesystem::temp_directory_path() / "sn_asset_cache_release";
  std::filesystem::create_directories(root);
  for (const char* name : {"kept", "outer", "inner", "lone"})
    std::ofstream(root / name) << name;
  AssetCache cache;
  cache.SetRoot(root);
  int loads = 0;
  cache.RegisterLoader<Holder>([&](const std::filesystem::path& file, std::string&) {
    ++loads;
    auto h = std::make_shared<Holder>();
    if (file.filename() == "outer") h->held = cache.Load<Holder>("inner");
    return h;
  });
  const auto kept = cache.Load<Holder>("kept");
  cache.Load<Holder>("outer");
  cache.Load<Holder>("lone");
  ASSERT_EQ(loads, 4);

  EXPECT_EQ(cache.ReleaseUnused(), 3u) << "outer, then the inner one it alone held, and lone";
  EXPECT_EQ(cache.Load<Holder>("kept"), kept) << "a held asset stays the same object";
  EXPECT_EQ(loads, 4);
  EXPECT_TRUE(cache.Load<Holder>("lone")) << "a released asset loads again";
  EXPECT_EQ(loads, 5);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace sn
