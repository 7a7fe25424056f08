#include "platform/scene/JsonText.h"

namespace sn {
namespace {

struct TooDeep {};

}  // namespace

std::optional<nlohmann::json> JsonText::Parse(const std::string& text, const std::string& label,
                                              std::string& error) {
  using Json = nlohmann::json;
  // The callback sees the depth of every value as it is read; stopping there keeps a file of a
  // million brackets from building a value too deep to copy or compare.
  const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json&) {
    if (depth > kMaxDepth &&
        (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start))
      throw TooDeep{};
    return true;
  };
  try {
    return Json::parse(text, limitDepth);
  } catch (const TooDeep&) {
    error = label + ": the JSON nests deeper than " + std::to_string(kMaxDepth) + " levels";
  } catch (const Json::parse_error& e) {
    error = label + ": syntax error at " + LineAndColumn(text, e.byte) + ": " + e.what();
  } catch (const Json::exception& e) {
    // A number beyond the range of a double, for one.
    error = label + ": " + e.what();
  } catch (const std::exception& e) {
    error = label + ": cannot be read (" + e.what() + ")";
  }
  return std::nullopt;
}

std::string JsonText::LineAndColumn(const std::string& text, size_t byte) {
  size_t line = 1;
  size_t column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace sn
