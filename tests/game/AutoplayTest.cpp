// The autoplay driver's pure parts: its options and how it reads a problem off the screen.

#include <gtest/gtest.h>

#include "game/autoplay/AutoplayDriver.h"
#include "game/autoplay/AutoplayOptions.h"

namespace sn {
namespace {

TEST(AutoplayOptionsTest, ParsesCommaSeparatedNamesAndRejectsUnknownOnes) {
  AutoplayOptions o;
  std::string error;
  ASSERT_TRUE(AutoplayOptions::Parse("", o, error));
  EXPECT_TRUE(o.allRight);
  EXPECT_FALSE(o.firstWrong || o.debugMode || o.standStill);
  // Spaces after a comma are accepted, and firstWrong turns allRight off.
  ASSERT_TRUE(AutoplayOptions::Parse("firstWrong, debugMode", o, error));
  EXPECT_TRUE(o.firstWrong);
  EXPECT_FALSE(o.allRight);
  EXPECT_TRUE(o.debugMode);
  // The same object is parsed into again: debugMode from the previous list is gone, so a
  // successful parse replaces the options and does not add to them.
  ASSERT_TRUE(AutoplayOptions::Parse("standStill,firstWrong", o, error));
  EXPECT_TRUE(o.standStill && o.firstWrong && !o.debugMode);

  // The bad name comes second, after a valid one, and the whole list is still refused, with the
  // unknown name quoted in the error.
  AutoplayOptions kept;
  kept.debugMode = true;
  EXPECT_FALSE(AutoplayOptions::Parse("debugMode,fast", kept, error));
  EXPECT_NE(error.find("'fast'"), std::string::npos);
  EXPECT_TRUE(kept.debugMode) << "a bad list changes nothing";
}

TEST(AutoplayDriverTest, ReadsOrdinaryProblemsAndGivesUpOnGarbledOnes) {
  struct Case {
    const char* line;
    const char* answer;
  };
  for (const Case c :
       {Case{"SOLVE MATH Q1: \n \n7+5=", "12"}, Case{"SOLVE MATH Q2: \n \n2-9=", "-7"},
        Case{"SOLVE MATH Q3: \n \n0-0=", "0"}, Case{"SOLVE MATH Q3: \n \n9+9=", "18"},
        Case{"SOLVE MATH Q3: \n1234.568+(12.5X3=", "0"}, Case{"SOLVE MATH Q3: \n (1.5/2)+3=", "0"},
        Case{"", "0"}, Case{"WOW! YOU EXIST!", "0"}}) {
    // The answer is text, minus sign included: 2-9 gives "-7". The digit in the Q1 heading plays
    // no part, and a line that is no plain sum or difference, even an empty one, gives "0".
    EXPECT_EQ(AutoplayDriver::AnswerFor(c.line), c.answer) << c.line;
  }
}

}  // namespace
}  // namespace sn
