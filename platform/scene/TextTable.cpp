/*
 * Builds a lookup table of texts from JSON, either given directly or read from a file. LoadFile
 * reads under a size limit and hands the text to Parse, which keeps the entries that fit and
 * counts the rest, so one bad entry does not lose the others.
 */
#include "platform/scene/TextTable.h"

#include "platform/core/ReadFile.h"
#include "platform/scene/JsonText.h"

namespace sn {

std::optional<TextTable> TextTable::Parse(const std::string& text, const std::string& label,
                                          std::string& error, size_t& skipped) {
  skipped = 0;
  const auto json = JsonText::Parse(text, label, error);
  if (!json) return std::nullopt;
  if (!json->is_object()) {
    error = label + ": expected a JSON object of texts by key";
    return std::nullopt;
  }
  TextTable table;
  for (const auto& [key, value] : json->items()) {
    // The is_string test must precede get_ref, which throws on another type. Once the table is
    // full, further entries count as skipped: 5000 good ones give 4096 kept and 904 skipped.
    const bool fits = key.size() <= kMaxKeyBytes && value.is_string() &&
                      value.get_ref<const std::string&>().size() <= kMaxTextBytes &&
                      table.texts_.size() < kMaxEntries;
    if (!fits) {
      ++skipped;
      continue;
    }
    table.texts_[key] = value.get<std::string>();
  }
  return table;
}

std::optional<TextTable> TextTable::LoadFile(const std::filesystem::path& path, std::string& error,
                                             size_t& skipped) {
  const std::string label = path.filename().string();
  std::string why;
  const auto text = ReadFileText(path, kMaxFileBytes, why);
  if (!text) {
    error = label + ": cannot read the file (" + why + ")";
    // Parse resets the count itself, but this path returns before reaching it.
    skipped = 0;
    return std::nullopt;
  }
  return Parse(*text, label, error, skipped);
}

// The pointer refers to the table's own storage, so it must not outlive the table.
const std::string* TextTable::Find(std::string_view key) const {
  const auto it = texts_.find(key);
  return it == texts_.end() ? nullptr : &it->second;
}

}  // namespace sn
