#include "game/mathgame/MathText.h"

#include <cstdio>

namespace sn {

std::string MathText::Number(float value) {
  // %G with precision 7 is the general form: seven significant digits, trailing zeros and a
  // trailing point removed, exponent form below 1E-05 and from 1E+07 on.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
  return buffer;
}

std::string MathText::Ordinary(int problem, float num1, const std::string& op, float num2) {
  return "SOLVE MATH Q" + std::to_string(problem) + ": \n \n" + Number(num1) + op + Number(num2) +
         "=";
}

std::string MathText::Garbled(int problem, int form, float num1, float num2, float num3) {
  const std::string head = "SOLVE MATH Q" + std::to_string(problem);
  if (form == 0) {
    return head + ": \n" + Number(num1) + "+(" + Number(num2) + "X" + Number(num3) + "=";
  }
  return head + ": \n (" + Number(num1) + "/" + Number(num2) + ")+" + Number(num3) + "=";
}

}  // namespace sn
