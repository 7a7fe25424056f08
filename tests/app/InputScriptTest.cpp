/*
 * Parses input scripts from strings and checks the resulting events, or the error for a script
 * that is refused. No engine runs here: the text goes straight to InputScript::Parse, which fills
 * the event list and the message. A script is a list of lines, each a time followed by a command,
 * and one bad line makes the whole parse fail.
 */
#include <gtest/gtest.h>

#include "app/InputScript.h"

namespace sn {
namespace {

TEST(InputScriptTest, ParsesEveryCommand) {
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(InputScript::Parse(R"(# a comment
0 key down LeftShift
0.5 mouse move 10 20
0.5 mouse down 1
1 touch move 2 30 40
1 text 12 34
1.5 press Look Behind
2 release Look Behind
2 axis Mouse X -0.25
3 quit
)",
                                 events, error))
      << error;
  // Nine commands give nine events; the comment line gives none.
  ASSERT_EQ(events.size(), 9u);
  EXPECT_EQ(events[0].device.key, KeyCode::LeftShift);
  EXPECT_EQ(events[1].device.position, Vec2(10, 20));
  EXPECT_EQ(events[2].device.button, 1);
  EXPECT_EQ(events[2].device.position, Vec2(10, 20)) << "a click lands where the mouse is";
  EXPECT_EQ(events[3].device.finger, 2);
  EXPECT_EQ(events[4].device.text, "12 34");
  EXPECT_EQ(events[5].kind, ScriptEvent::Kind::Press);
  // Names may contain spaces. For an axis the last word is the value and what stands before it is
  // the name, so "Mouse X -0.25" splits into "Mouse X" and -0.25.
  EXPECT_EQ(events[5].name, "Look Behind");
  EXPECT_EQ(events[7].name, "Mouse X");
  EXPECT_FLOAT_EQ(events[7].value, -0.25f);
  EXPECT_EQ(events[8].kind, ScriptEvent::Kind::Quit);
}

TEST(InputScriptTest, BadLinesNameTheirLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"0 key down\n", "line 1: expected: key down|up KEY"},
      {"0 quit\n\nx press A\n", "line 3: expected a time in seconds (0 to 1e7) first"},
      {"1 quit\n0 quit\n", "line 2: times must not go backwards"},
      {"0 key down Hyper\n", "line 1: unknown key 'Hyper'"},
      {"0 touch down 1 2\n", "line 1: expected: touch down|move|up FINGER X Y"},
      {"0 dance\n", "line 1: unknown command 'dance'"},
      {"0 axis Horizontal\n", "line 1: expected: axis NAME VALUE"},
      // Numbers that are not finite or out of range would block or overflow later events.
      {"0 quit\nnan quit\n", "line 2: expected a time in seconds"},
      {"inf quit\n", "line 1: expected a time in seconds"},
      {"-0.5 quit\n", "line 1: expected a time in seconds"},
      {"1e400 quit\n", "line 1: expected a time in seconds"},
      {"0x10 quit\n", "line 1: expected a time in seconds"},
      {"0 touch down 1e10 5 5\n", "line 1: expected: touch down|move|up FINGER X Y"},
      {"0 touch down 10 5 5\n", "line 1: expected: touch down|move|up FINGER X Y"},
      {"0 touch down 1.5 5 5\n", "line 1: expected: touch down|move|up FINGER X Y"},
      {"0 touch move 1 nan 5\n", "line 1: expected: touch down|move|up FINGER X Y"},
      {"0 mouse move 1e300 0\n", "line 1: expected: mouse move X Y"},
      {"0 mouse down 1.5\n", "line 1: expected: mouse move X Y"},
      {"0 axis Mouse X nan\n", "line 1: expected: axis NAME VALUE"},
      {"0 axis Mouse X -1e39\n", "line 1: expected: axis NAME VALUE"},
  };
  for (auto [text, expected] : cases) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, events, error)) << text;
    // Compares only as many characters as the expected text has, so a case may leave out the end
    // of a long message.
    EXPECT_EQ(error.substr(0, std::string(expected).size()), expected) << text;
  }
}

TEST(InputScriptTest, AScriptHoldsAtMostHalfAMillionEvents) {
  std::string text;
  // The loop includes 500000, so it writes 500001 lines, one more than allowed. Their times are
  // all equal, which is valid, so only the limit can refuse them.
  for (int i = 0; i <= 500000; ++i)
    text += "0 quit\n";
  std::vector<ScriptEvent> events;
  std::string error;
  EXPECT_FALSE(InputScript::Parse(text, events, error));
  EXPECT_EQ(error, "line 500001: more than 500000 events");
}

}  // namespace
}  // namespace sn
