#pragma once
// The knowledge test's answer key and how a try is judged.

#include <array>
#include <string>

namespace hookelab {

inline constexpr int kQuestionCount = 5;

// The right answer of each question, RadioGroup1 … RadioGroup5 in that order.
inline constexpr std::array<int, kQuestionCount> kAnswerKey{0, 1, 2, 0, 0};

// How many of the selected indices (RadioGroup1 … RadioGroup5; −1 = no answer) are right.
int correctCount(std::array<int, kQuestionCount> selected);

// Four or five right answers open the way to the experiments.
bool testPassed(int correctCount);

// The line shown under the test after a check, UTF-8: "Правильно - 4".
std::string resultText(int correctCount);

} // namespace hookelab
