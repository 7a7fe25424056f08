/*
 * Turns each message into a LogLine and passes it to every sink in turn. The static helpers
 * forward to Write on the shared instance, which formats the line for stderr and the file, hands
 * the unformatted LogLine to the listeners and then moves it into the capture. A listener
 * therefore runs before its line can be found through Captured or Contains.
 */
#include "platform/core/Log.h"

#include <algorithm>

namespace sn {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "Info";
    case LogLevel::Warning:
      return "Warning";
    case LogLevel::Error:
      return "Error";
  }
  return "Info";
}

void Log::FileCloser::operator()(std::FILE* f) const {
  if (f) std::fclose(f);
}

Log& Log::Get() {
  static Log log;
  return log;
}

void Log::Info(std::string_view text, std::string_view context) {
  Get().Write(LogLevel::Info, text, context);
}
void Log::Warning(std::string_view text, std::string_view context) {
  Get().Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, std::string_view context) {
  Get().Write(LogLevel::Error, text, context);
}

void Log::Write(LogLevel level, std::string_view text, std::string_view context) {
  LogLine line{level, std::string(text), std::string(context)};
  std::string formatted = std::string("[") + LogLevelName(level) + "] " + line.text;
  if (!line.context.empty()) formatted += " (context: " + line.context + ")";
  formatted += '\n';
  if (stderrEnabled_) std::fputs(formatted.c_str(), stderr);
  if (file_) {
    std::fputs(formatted.c_str(), file_.get());
    // Flushed line by line so that the file is complete up to the last message if the process
    // dies.
    std::fflush(file_.get());
  }
  // Listeners must not add or remove listeners during this call, since that would change the
  // vector being walked.
  for (const auto& [id, listener] : listeners_)
    listener(line);
  // Erasing from the front shifts all remaining lines, so half go at once: at the default limit,
  // the oldest 100000 of 200000 are dropped before this line is added.
  if (captured_.size() >= captureLimit_) {
    captured_.erase(captured_.begin(), captured_.begin() + captured_.size() / 2);
  }
  captured_.push_back(std::move(line));
}

bool Log::OpenFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) {
    // A log file opened earlier stays in use after a failure, and receives this warning too.
    Warning("Cannot open log file " + path);
    return false;
  }
  file_.reset(f);
  return true;
}

void Log::CloseFile() {
  file_.reset();
}

bool Log::Contains(std::string_view text) const {
  return std::any_of(captured_.begin(), captured_.end(),
                     [&](const LogLine& l) { return l.text == text; });
}

int Log::AddListener(std::function<void(const LogLine&)> listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void Log::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace sn
