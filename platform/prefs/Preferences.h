#pragma once
// Preferences: the persistent store of floats and strings by key, one JSON file
// ("preferences.json") in the data folder.
//
// Saving writes a temporary file beside it, flushes it, renames it over the old file and syncs
// the folder, so an interrupted save leaves the previous values intact. A save that fails (a
// full disk) is tried again at the end of a later frame, waiting longer after each failure. A
// corrupt or unreadable file gives one warning and the defaults; it is left in place (renamed to
// "preferences.json.corrupt") so that nothing stored is silently overwritten before the next save.

#include <filesystem>
#include <map>
#include <string>

#include "platform/scene/Service.h"

namespace sn {

class Preferences : public Service {
 public:
  /// Opens the store in `folder` (created if missing) and reads it.
  explicit Preferences(std::filesystem::path folder);

  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
  bool HasKey(const std::string& key) const;
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);

  /// Writes the store now (it is also written at the end of a frame that changed it).
  bool Save();
  void EndFrame() override;

  const std::filesystem::path& file() const { return file_; }

 private:
  void Read();

  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::map<std::string, float> floats_;
  std::map<std::string, std::string> strings_;
  bool dirty_ = false;
  int retryFrames_ = 0;       ///< the wait after the last failed save, 0 after a good one
  int framesUntilRetry_ = 0;  ///< frames left before EndFrame tries to save again
};

}  // namespace sn
