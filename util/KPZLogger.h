#pragma once
// KPZLogger: a diagnostic console. Its class-wide Log, LogWarning and LogError write a line to
// the engine log and append it to the `console` text, warnings behind "!!!!!" and errors behind
// "?????", each ending in a line break. One instance serves the program: a second KPZLogger
// destroys its whole object as it is created. With `disable` set neither the engine log nor the
// console hears those calls; without an instance they do nothing. The instance lives with its
// scene object (nothing keeps it across scene loads).
//
// The console keeps the newest `maxLines` lines, so a long session cannot fill memory. With
// `mirrorEngineLog` on it shows every engine log line instead (its own calls included, once),
// with the same markers by level; the development console works this way.

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"

namespace sn {

class UiText;

class KPZLogger : public Component {
  SN_COMPONENT(KPZLogger, Component)

 public:
  static constexpr const char* kWarningMarker = "!!!!!";
  static constexpr const char* kErrorMarker = "?????";

  Ref<UiText> console;           ///< receives the lines; may be missing
  bool disable = false;          ///< silences Log, LogWarning and LogError
  bool mirrorEngineLog = false;  ///< show every engine log line, not only this class's
  int maxLines = 200;            ///< lines the console keeps (the newest; at least 1)

  static void Describe(TypeBuilder<KPZLogger>& t);

  /// The live instance, or nullptr.
  static KPZLogger* Instance();
  static void Log(const std::string& s);
  static void LogWarning(const std::string& s);
  static void LogError(const std::string& s);
  /// Empties the console text (also while disabled).
  static void Clear();

  void Awake() override;
  void OnDestroy() override;

 private:
  static void Write(LogLevel level, const std::string& s);
  void Mirror(const LogLine& line);
  void Append(const char* marker, const std::string& s);
  void KeepNewestLines(std::string& text) const;

  int logListener_ = 0;
};

}  // namespace sn
