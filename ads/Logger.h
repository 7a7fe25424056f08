#pragma once
// Logger: a small on-screen log. Instance() finds the Logger of the loaded scenes or makes one
// (an object "Logger"); Log appends a line to the UI text of the object tagged "Console". The
// lines go nowhere else (not to the engine log); without a console they are dropped.
//
// The text keeps its last kMaxChars characters, cut at a line start, so a long run cannot grow
// it without end.

#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/UiText.h"

namespace sn {

class Logger : public Component {
  SN_COMPONENT(Logger, Component)

 public:
  static constexpr size_t kMaxChars = 16 * 1024;

  Ref<UiText> console;

  static void Describe(TypeBuilder<Logger>& t);
  /// The Logger in use (found or made); nullptr only when the engine has no active scene.
  static Logger* Instance(Engine& engine);

  void Log(const std::string& s);

 private:
  void FindConsole();
};

}  // namespace sn
