#pragma once
// MathText: the texts of the math screen. Numbers are written in the general decimal form with
// at most seven significant digits and trailing zeros dropped, so whole numbers have no decimal
// point ("7", "-7", "18") and fractions are cut to seven digits (12.345678 -> "12.34568").
// Very large or small magnitudes switch to the exponent form ("1.234568E+07"). The decimal
// separator is always '.'.

#include <string>

namespace sn {

class MathText {
 public:
  /// The general form of `value` with at most seven significant digits.
  static std::string Number(float value);
  /// "SOLVE MATH Q<problem>: \n \n<num1><op><num2>=", e.g. "SOLVE MATH Q1: \n \n7+5=".
  static std::string Ordinary(int problem, float num1, const std::string& op, float num2);
  /// One line of the unsolvable problem. Form 0: "SOLVE MATH Q3: \n<n1>+(<n2>X<n3>=" (the
  /// bracket stays open); form 1: "SOLVE MATH Q3: \n (<n1>/<n2>)+<n3>=".
  static std::string Garbled(int problem, int form, float num1, float num2, float num3);
};

}  // namespace sn
