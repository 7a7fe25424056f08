/*
 * Feeds one console text from two sources: the static calls, which pass through Write, and the
 * engine log, whose listener calls Mirror. Both end in Append, which adds the marker and the line
 * break and then trims the text. Awake claims the shared instance and registers the listener, and
 * OnDestroy undoes both.
 */
#include "util/KPZLogger.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiText.h"

namespace sn {

namespace {

Ref<KPZLogger>& TheInstance() {
  static Ref<KPZLogger> instance;
  return instance;
}

const char* MarkerOf(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return KPZLogger::kWarningMarker;
    case LogLevel::Error:
      return KPZLogger::kErrorMarker;
    case LogLevel::Info:
      break;
  }
  return "";
}

}  // namespace

void KPZLogger::Describe(TypeBuilder<KPZLogger>& t) {
  t.Field("console", &KPZLogger::console)
      .Field("disable", &KPZLogger::disable)
      .Field("mirrorEngineLog", &KPZLogger::mirrorEngineLog)
      .Field("maxLines", &KPZLogger::maxLines);
}

KPZLogger* KPZLogger::Instance() {
  return TheInstance().get();
}

void KPZLogger::Awake() {
  // A duplicate leaves before it claims the instance or registers a listener, so its logListener_
  // stays 0 and OnDestroy has nothing to remove.
  if (KPZLogger* live = Instance(); live && live != this) {
    engine().DestroyImmediate(gameObject());
    return;
  }
  TheInstance() = this;
  // The listener captures `this`, so it has to be removed before the component is gone.
  logListener_ = sn::Log::Get().AddListener([this](const LogLine& line) { Mirror(line); });
}

void KPZLogger::OnDestroy() {
  if (logListener_ != 0) sn::Log::Get().RemoveListener(logListener_);
  logListener_ = 0;
  // A destroyed duplicate must not clear the instance that belongs to the live logger.
  if (Instance() == this) TheInstance().reset();
}

void KPZLogger::Log(const std::string& s) {
  Write(LogLevel::Info, s);
}

void KPZLogger::LogWarning(const std::string& s) {
  Write(LogLevel::Warning, s);
}

void KPZLogger::LogError(const std::string& s) {
  Write(LogLevel::Error, s);
}

void KPZLogger::Write(LogLevel level, const std::string& s) {
  KPZLogger* logger = Instance();
  if (!logger || logger->disable) return;
  sn::Log::Get().Write(level, s);
  // A mirroring console has just shown the line through the engine log.
  if (!logger->mirrorEngineLog) logger->Append(MarkerOf(level), s);
}

void KPZLogger::Clear() {
  if (KPZLogger* logger = Instance()) {
    if (UiText* text = logger->console.get()) text->text.clear();
  }
}

void KPZLogger::Mirror(const LogLine& line) {
  if (mirrorEngineLog && !disable) Append(MarkerOf(line.level), line.text);
}

void KPZLogger::Append(const char* marker, const std::string& s) {
  UiText* text = console.get();
  if (!text) return;
  text->text += marker;
  text->text += s;
  text->text += '\n';
  KeepNewestLines(text->text);
}

void KPZLogger::KeepNewestLines(std::string& text) const {
  const auto lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  const size_t keep = static_cast<size_t>(std::max(maxLines, 1));
  if (lines <= keep) return;
  // Each pass moves `cut` just past one more line break: for "a\nb\nc\n" with 2 lines to keep, one
  // pass sets it to 2 and "b\nc\n" remains.
  size_t cut = 0;
  for (size_t dropped = 0; dropped < lines - keep; ++dropped)
    cut = text.find('\n', cut) + 1;
  text.erase(0, cut);
}

}  // namespace sn
