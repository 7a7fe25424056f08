#pragma once
// The engine log: information, warning and error lines with an optional context object.
//
// Every line goes to three sinks: stderr (can be silenced), a log file (opened by the app in the
// data folder, or wherever --log points), and an in-memory capture that tests read. The log is
// the one process-wide service the whole engine writes to; it is not thread-safe and, like all
// game code, is used from the main thread only.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sn {

enum class LogLevel { Info, Warning, Error };

/// "Info", "Warning" or "Error".
const char* LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
  std::string context;  ///< text form of the context object, empty when none
};

class Log {
 public:
  /// The process-wide engine log.
  static Log& Get();

  static void Info(std::string_view text, std::string_view context = {});
  static void Warning(std::string_view text, std::string_view context = {});
  static void Error(std::string_view text, std::string_view context = {});

  void Write(LogLevel level, std::string_view text, std::string_view context = {});

  /// Opens (appending) a log file; returns false and warns when it cannot be opened.
  bool OpenFile(const std::string& path);
  void CloseFile();
  void SetStderrEnabled(bool enabled) { stderrEnabled_ = enabled; }
  bool StderrEnabled() const { return stderrEnabled_; }

  /// The captured lines since the last ClearCapture.
  const std::vector<LogLine>& Captured() const { return captured_; }
  void ClearCapture() { captured_.clear(); }
  /// True if a captured line's text equals `text` exactly.
  bool Contains(std::string_view text) const;
  /// Cap on the capture so a long run cannot grow without bound (oldest lines are dropped).
  void SetCaptureLimit(size_t maxLines) { captureLimit_ = maxLines; }

  /// A listener that sees every line (the on-screen consoles use this). Returns an id.
  int AddListener(std::function<void(const LogLine&)> listener);
  void RemoveListener(int id);

 private:
  Log() = default;
  struct FileCloser {
    void operator()(std::FILE* f) const;
  };
  bool stderrEnabled_ = true;
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::vector<LogLine> captured_;
  size_t captureLimit_ = 200000;
  std::vector<std::pair<int, std::function<void(const LogLine&)>>> listeners_;
  int nextListener_ = 1;
};

}  // namespace sn
