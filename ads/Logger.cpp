/*
 * Finds or creates the on-screen log and appends lines to its text, trimming the oldest ones once
 * the text is too long.
 */
#include "ads/Logger.h"

#include "platform/scene/Engine.h"

namespace sn {

void Logger::Describe(TypeBuilder<Logger>& t) {
  t.Field("console", &Logger::console);
}

Logger* Logger::Instance(Engine& engine) {
  if (Logger* found = engine.FindObjectOfType<Logger>()) return found;
  if (!engine.activeScene()) return nullptr;
  auto& logger = engine.CreateObject("Logger").AddComponent<Logger>();
  logger.FindConsole();
  return &logger;
}

void Logger::FindConsole() {
  if (GameObject* object = engine().FindWithTag("Console"))
    console = object->GetComponent<UiText>();
}

void Logger::Log(const std::string& s) {
  // The lookup is repeated on each call while there is no console, so one that appears later is
  // picked up.
  if (!console) FindConsole();
  if (!console) return;
  std::string& text = console->text;
  text += s;
  text += '\n';
  if (text.size() <= kMaxChars) return;
  // With 16400 characters the excess is 16; if the next line break is at 20, the cut moves to 21,
  // so no partial line is left at the top.
  size_t cut = text.size() - kMaxChars;
  const size_t lineStart = text.find('\n', cut);
  cut = lineStart == std::string::npos ? cut : lineStart + 1;
  text.erase(0, cut);
}

}  // namespace sn
