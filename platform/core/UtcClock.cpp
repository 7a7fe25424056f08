/*
 * Reads the current moment in whole seconds and converts moments to and from a fixed 19-character
 * text. Now prefers fixed_ when a value is set there and otherwise asks the system clock. Format
 * and Parse are static and touch no shared state, and Parse accepts what Format writes for years 1
 * to 9999.
 */
#include "platform/core/UtcClock.h"

#include <cstdio>
#include <string_view>

namespace sn {

namespace {
constexpr size_t kLongestText = 64;
}

UtcClock& UtcClock::Get() {
  static UtcClock clock;
  return clock;
}

UtcClock::TimePoint UtcClock::Now() const {
  if (fixed_) return *fixed_;
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

std::string UtcClock::Format(TimePoint t) {
  using namespace std::chrono;
  // Flooring, not truncating, keeps the time of day from going negative before 1970: one second
  // before the epoch gives 12/31/1969 and 23:59:59.
  const sys_days day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> clock{t - day};
  char text[kLongestText];
  std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d",
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(ymd.year()), static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

std::optional<UtcClock::TimePoint> UtcClock::Parse(const std::string& text) {
  using namespace std::chrono;
  if (text.size() != 19) return std::nullopt;  // "MM/dd/yyyy HH:mm:ss"
  // The exact shape first: sscanf alone would take any blank for the space and signs.
  constexpr std::string_view kShape = "00/00/0000 00:00:00";
  for (size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  unsigned month = 0, dayOfMonth = 0;
  int y = 0, h = 0, m = 0, s = 0, used = 0;
  // %n stores the characters consumed and is not counted among the six fields, so both results are
  // tested.
  if (std::sscanf(text.c_str(), "%2u/%2u/%4d %2d:%2d:%2d%n", &month, &dayOfMonth, &y, &h, &m, &s,
                  &used) != 6 ||
      used != 19)
    return std::nullopt;
  const year_month_day ymd{year{y}, std::chrono::month{month}, std::chrono::day{dayOfMonth}};
  // ok() knows month lengths and leap years, so 02/29/2023 is refused and 02/29/2024 accepted.
  if (y < 1 || y > 9999 || !ymd.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
  return sys_days{ymd} + hours{h} + minutes{m} + seconds{s};
}

}  // namespace sn
