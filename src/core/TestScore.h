#pragma once
// How a try at the knowledge test is judged.

#include "KnowledgeTest.h"

#include <array>
#include <string>

namespace hookelab {

// The right answer of each question, RadioGroup1 … RadioGroup5 in that order.
inline constexpr std::array<int, kQuestionCount> kRightAnswers = [] {
    std::array<int, kQuestionCount> key{};
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = kTestQuestions[i].rightAnswer;
    return key;
}();

// How many of the selected indices (RadioGroup1 … RadioGroup5; −1 = no answer) are right.
int correctCount(std::array<int, kQuestionCount> selected);

// Four or five right answers open the way to the experiments.
bool testPassed(int correctCount);

// The line shown under the test after a check, UTF-8: "Правильно - 4".
std::string resultText(int correctCount);

} // namespace hookelab
