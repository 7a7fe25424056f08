#pragma once
// UtcClock: the wall-clock time in UTC, for values that must outlast a run (a cooldown's end
// stored in the preferences). Game time (Time) stops with the time scale; this does not. A
// named singleton; tests may set the time it reads so that hours pass in no time.

#include <chrono>
#include <optional>
#include <string>

namespace sn {

class UtcClock {
 public:
  using TimePoint = std::chrono::sys_seconds;

  static UtcClock& Get();

  /// Now, to the whole second.
  TimePoint Now() const;
  /// Tests: read `fixed` from now on (nullopt: the system clock again).
  void SetFixed(std::optional<TimePoint> fixed) { fixed_ = fixed; }

  /// "MM/dd/yyyy HH:mm:ss", the stored form of a UTC moment (no zone marker).
  static std::string Format(TimePoint t);
  /// Reads that form back; nullopt for anything else (a wrong field count, a day that does not
  /// exist, a year outside 1 to 9999, trailing text).
  static std::optional<TimePoint> Parse(const std::string& text);

 private:
  UtcClock() = default;
  std::optional<TimePoint> fixed_;
};

}  // namespace sn
