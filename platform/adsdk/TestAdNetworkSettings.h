#pragma once
// TestAdNetworkSettings: how the test network behaves: its failure mode and its delays. Read from
// a JSON file (assets/settings/TestAdNetwork.json); the command line can override the mode.
//
//   {"mode": "fill", "initSeconds": 0.5, "loadSeconds": 0.5, "failSeconds": 0.1,
//    "adSeconds": 5, "closeAfterSeconds": 3, "defaultPlacement": "video"}
//
// A missing or damaged file, an unknown mode and values out of range give a warning and the
// defaults for what could not be read.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sn {

enum class TestAdMode {
  Fill,         ///< every load fills, every show plays
  NoFill,       ///< loads fail with NO_FILL
  InitFailure,  ///< initialisation fails; loads and shows then fail as not initialised
  Offline,      ///< initialisation works, loads fail with NETWORK_ERROR
  ShowFailure,  ///< loads fill, shows fail with VIDEO_PLAYER_ERROR
};

struct TestAdNetworkSettings {
  static constexpr float kLongestDelay = 60;  ///< seconds, for every delay and duration

  TestAdMode mode = TestAdMode::Fill;
  float initSeconds = 0.5f;                ///< from Initialize to its callback
  float loadSeconds = 0.5f;                ///< from Load to a filled ad
  float failSeconds = 0.1f;                ///< from a call to its failure callback
  float adSeconds = 5;                     ///< how long the test creative plays
  float closeAfterSeconds = 3;             ///< when the close control appears
  bool endsOnItsOwn = true;                ///< the creative closes at its end (headless) or waits
  std::string defaultPlacement = "video";  ///< shown for a blank placement

  /// "fill", "no-fill", "init-failure", "offline", "show-failure".
  static const char* ModeName(TestAdMode mode);
  static std::optional<TestAdMode> ParseMode(std::string_view name);
  /// The settings in `file`; `warning` says what was refused (empty when all was read).
  static TestAdNetworkSettings Read(const std::filesystem::path& file, std::string& warning);
  /// The settings in JSON text (`label` names it in warnings).
  static TestAdNetworkSettings Parse(const std::string& text, const std::string& label,
                                     std::string& warning);
};

}  // namespace sn
