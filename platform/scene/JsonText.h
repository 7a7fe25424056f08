#pragma once
// JsonText: parses the JSON of a file the game reads (scenes, templates, materials, animators)
// as hostile input. Every exception the JSON library can throw becomes an error that names the
// file; nesting is bounded so that no later recursive walk over the value can run out of stack.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sn {

class JsonText {
 public:
  /// Deeper nesting than this is refused (the game's own files nest at most 14 levels).
  static constexpr int kMaxDepth = 100;

  /// The parsed value, or nullopt and `error` = "<label>: syntax error at line L, column C: ...".
  static std::optional<nlohmann::json> Parse(const std::string& text, const std::string& label,
                                             std::string& error);
  /// "line L, column C" of a byte offset in `text`.
  static std::string LineAndColumn(const std::string& text, size_t byte);
};

}  // namespace sn
