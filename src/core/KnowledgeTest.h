#pragma once
// The knowledge test as the students meet it: each question's wording, its answers in order and
// which answer is right; and the line shown after a check. The test page and the score both
// read it, so a change of wording or right answer is made here alone (where each group stands
// on the page is the main window's layout).

#include <array>
#include <cstddef>
#include <span>

namespace hookelab {

struct TestQuestion {
    const char* group; // the question group's name, also its objectName
    const char* question;
    std::span<const char* const> answers;
    int rightAnswer; // index into answers
};

namespace knowledge_test {

// Worded exactly as the students have always seen them, but for RadioGroup2: its Greek
// letters had been lost to question marks and are written as the theory pages write them.
inline constexpr const char* kAnswers1[] = {"Относительным удлинением", "Абсолютным удлинением ",
                                            "Удлинением", "Относительным растяжением",
                                            "Абсолютным растяжением"};
inline constexpr const char* kAnswers2[] = {"F=k*Δl", "δ=F/S", "ε=Δl/l0", "δ=F*k/S", "δ=S*F"};
inline constexpr const char* kAnswers3[] = {"Напряжением сжатия", "Упругостью",
                                            "Пределом упругости", "Пределом сжатия",
                                            "Пределом растяжения."};
inline constexpr const char* kAnswers4[] = {
    "упругая деформация изменяется пропорционально действующий силе, вызывающий  эту "
    "деформацию, т.е. пропорционально напряжению.",
    "Способность деформированного тела восстанавливать свою первоначальную форму и размеры "
    "после прекращения действия деформирующий силы",
    "Сумма всех сил действующих на пружину"};
inline constexpr const char* kAnswers5[] = {
    "Тела имеющие весьма малые пределы упругости", "Тела имеющие весьма большие пределы упругости",
    "Тела имеющие средние пределы упругости", "Тела не имеющие пределы упругости",
    "Тела не имеющие предел сжатия"};

} // namespace knowledge_test

// RadioGroup1 … RadioGroup5 in that order, which is the order the score reads them in.
inline constexpr std::array<TestQuestion, 5> kTestQuestions{{
    {"RadioGroup1", "Чем характеризуется деформация тела?", knowledge_test::kAnswers1, 0},
    {"RadioGroup2", "Найти математическое выражение по нахождению напряжения?",
     knowledge_test::kAnswers2, 1},
    {"RadioGroup3",
     "Предельная величина деформации, до которой тело сохраняет упругие свойства это?",
     knowledge_test::kAnswers3, 2},
    {"RadioGroup4", "Найти формулировку закона Гука.", knowledge_test::kAnswers4, 0},
    {"RadioGroup5", "Какие тела называют пластичными?", knowledge_test::kAnswers5, 0},
}};

inline constexpr int kQuestionCount = static_cast<int>(kTestQuestions.size());

// The line under the test after a check: this, then the number of right answers.
inline constexpr char kResultPrefix[] = "Правильно - ";

} // namespace hookelab
