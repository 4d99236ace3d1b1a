/*
 * Counts the selections that match kRightAnswers at the same position; testPassed and resultText
 * both work from that count alone.
 */
#include "TestScore.h"

namespace hookelab {

int correctCount(std::array<int, kQuestionCount> selected) {
    int count = 0;
    for (std::size_t i = 0; i < selected.size(); ++i)
        if (selected[i] == kRightAnswers[i])
            ++count;
    return count;
}

bool testPassed(int count) {
    return count > 3;
}

std::string resultText(int count) {
    return kResultPrefix + std::to_string(count);
}

} // namespace hookelab
