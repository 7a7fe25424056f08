#pragma once
// TextTable: a JSON object of texts by key ({"teacher/intro.wav": "Oh, hello!", ...}), read as a
// hostile file: at most kMaxFileBytes, kMaxEntries entries, keys of at most kMaxKeyBytes and
// texts of at most kMaxTextBytes. An entry that is not a text, or is too long, is skipped (the
// load reports how many were); a file that is not a JSON object does not load.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sn {

class TextTable {
 public:
  static constexpr uint64_t kMaxFileBytes = uint64_t{1} << 20;
  static constexpr size_t kMaxEntries = 4096;
  static constexpr size_t kMaxKeyBytes = 256;
  static constexpr size_t kMaxTextBytes = 1024;

  /// Parses `text`; nullopt and `error` ("<label>: ...") when it is not a JSON object. Skipped
  /// entries are counted in `skipped`.
  static std::optional<TextTable> Parse(const std::string& text, const std::string& label,
                                        std::string& error, size_t& skipped);
  /// Reads and parses a file; the error names the file.
  static std::optional<TextTable> LoadFile(const std::filesystem::path& path, std::string& error,
                                           size_t& skipped);

  /// The text under `key`, or nullptr.
  const std::string* Find(std::string_view key) const;
  size_t size() const { return texts_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> texts_;  // found by views, with no copy
};

}  // namespace sn
