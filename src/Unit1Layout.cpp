#include "Unit1Layout.h"

#include <algorithm>
#include <array>

namespace hookelab::layout {

namespace {

constexpr FontSpec kTimes27{LabFamily::TimesNewRoman, 27};
constexpr FontSpec kHeaderFont{LabFamily::MsSansSerif, 20};
constexpr FontSpec kCellFont{LabFamily::TimesNewRoman, 20};

// The "Далее" button, alike on the four pages that lead on unconditionally.
constexpr Control nextButton(const char* name, int page) {
    return {Kind::Button, name, page, 1095, 688, 169, 65, kTimes27, "Далее"};
}

// An experiment page's load, check and continue buttons and its table.
constexpr Control loadButton(const char* name, int page, int x, const char* caption) {
    return {Kind::Button, name, page, x, 534, 97, 33, kWindowFont, caption};
}
constexpr Control checkButton(const char* name, int page) {
    return {Kind::Button, name, page, 1080, 472, 177, 49, kWindowFont, "Проверить"};
}
constexpr Control continueButton(const char* name, int page) {
    return {Kind::Button, name, page, 1080, 528, 177, 49, kWindowFont, "Введите данные", false};
}

// The eight column headers over an experiment's table; the two-line ones get their texts at
// start-up.
constexpr std::array<Control, 8> headers(int page, const std::array<const char*, 8>& names) {
    return {{
        {Kind::Label, names[0], page, 36, 624, 0, 0, kHeaderFont, "№ п/п"},
        {Kind::Label, names[1], page, 153, 624, 0, 0, kHeaderFont, "Масса груза,  кг"},
        {Kind::Label, names[2], page, 307, 624, 0, 0, kHeaderFont, "Сила тяжести, H"},
        {Kind::Label, names[3], page, 523, 624, 0, 0, kHeaderFont, "Х0, м"},
        {Kind::Label, names[4], page, 667, 624, 0, 0, kHeaderFont, "Х1, м"},
        {Kind::Label, names[5], page, 827, 624, 0, 0, kHeaderFont, "X2-X1,м"},
        {Kind::Label, names[6], page, 945, 600, 0, 0, kHeaderFont, names[6]},
        {Kind::Label, names[7], page, 1107, 600, 0, 0, kHeaderFont, names[7]},
    }};
}

template <std::size_t... N> constexpr auto concat(const std::array<Control, N>&... parts) {
    std::array<Control, (N + ...)> all{};
    std::size_t i = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + i), i += N), ...);
    return all;
}

constexpr auto kPagesZeroToFive = std::to_array<Control>({
    // Page 0: the title page.
    {Kind::Picture, "Image1", 0, -8, 0, 1280, 800, kWindowFont, ":/pages/Image1.jpg"},
    {Kind::Label,
     "Label9",
     0,
     356,
     248,
     0,
     0,
     {LabFamily::TimesNewRoman, 67},
     "Тема:    Закон Гука."},
    {Kind::Label,
     "Label2",
     0,
     244,
     376,
     0,
     0,
     {LabFamily::TimesNewRoman, 67},
     "Лабораторная  работа № 1."},
    {Kind::Label,
     "Label3",
     0,
     92,
     472,
     0,
     0,
     {LabFamily::TimesNewRoman, 53},
     "Измерение  коэффициента упругости пружины "},
    {Kind::Label,
     "Label30",
     0,
     12,
     704,
     0,
     0,
     {LabFamily::TimesNewRoman, 32},
     "Виртуальная лаборатория Hookelab"},
    nextButton("Button6", 0),
    // Page 1: aim and equipment.
    {Kind::Picture, "Image2", 1, -8, 0, 1280, 800, kWindowFont, ":/pages/Image2.jpg"},
    {Kind::Picture, "img1", 1, 48, 240, 1177, 529, kWindowFont, ":/pages/img1.jpg"},
    nextButton("Button2", 1),
    // Pages 2 and 3: theory.
    {Kind::Picture, "Image3", 2, -8, 0, 1280, 800, kWindowFont, ":/pages/Image3.jpg"},
    nextButton("Button1", 2),
    {Kind::Picture, "Image6", 3, 0, -26, 1280, 800, kWindowFont, ":/pages/Image6.jpg"},
    nextButton("Button7", 3),
    // Page 4: the knowledge test.
    {Kind::Picture, "Image4", 4, -8, -2, 1280, 755, kWindowFont, ":/pages/Image4.jpg"},
    {Kind::Label, "Label4", 4, 589, 16, 0, 0, {LabFamily::Arial, 67}, "Тест"},
    {Kind::QuestionGroup, "RadioGroup4", 4, 199, 120, 865, 150, kWindowFont, ""},
    {Kind::QuestionGroup, "RadioGroup2", 4, 135, 280, 497, 150, {LabFamily::Arial, 11}, ""},
    {Kind::QuestionGroup, "RadioGroup1", 4, 639, 280, 497, 150, kWindowFont, ""},
    {Kind::QuestionGroup, "RadioGroup3", 4, 135, 440, 497, 150, kWindowFont, ""},
    {Kind::QuestionGroup, "RadioGroup5", 4, 639, 440, 497, 150, kWindowFont, ""},
    {Kind::Label, "Label5", 4, 546, 624, 0, 0, {LabFamily::MsSansSerif, 27}, ""},
    {Kind::Button, "Button3", 4, 455, 672, 169, 65, kTimes27, "Проверить"},
    {Kind::Button, "Button4", 4, 647, 672, 169, 65, kWindowFont, "Продолжить", false},
    // Page 5: experiment I, one spring.
    {Kind::Picture, "Image5", 5, -16, -12, 1280, 800, kWindowFont, ":/pages/Image5.jpg"},
    loadButton("Button5", 5, 15, "Масса 0г"),
    loadButton("Button8", 5, 119, "Масса 100г"),
    loadButton("Button9", 5, 223, "Масса 200г"),
    checkButton("Button10", 5),
    continueButton("Button11", 5),
    {Kind::Grid, "StringGrid1", 5, -9, 656, 1282, 105, kCellFont, ""},
});

constexpr auto kPagesSixToEight = std::to_array<Control>({
    // Page 6: experiment II, springs in series.
    {Kind::Picture, "Image7", 6, -8, -16, 1280, 800, kWindowFont, ":/pages/Image7.jpg"},
    loadButton("Button14", 6, 15, "Масса 0г"),
    loadButton("Button13", 6, 119, "Масса 100г"),
    loadButton("Button12", 6, 223, "Масса 200г"),
    checkButton("Button15", 6),
    continueButton("Button16", 6),
    {Kind::Grid, "StringGrid2", 6, -10, 653, 1282, 105, kCellFont, ""},
    // Page 7: experiment III, springs in parallel.
    {Kind::Picture, "Image8", 7, 0, -10, 1280, 800, kWindowFont, ":/pages/Image8.jpg"},
    loadButton("Button17", 7, 15, "Масса 0г"),
    loadButton("Button18", 7, 119, "Масса 100г"),
    loadButton("Button19", 7, 223, "Масса 200г"),
    checkButton("Button20", 7),
    continueButton("Button21", 7),
    {Kind::Grid, "StringGrid3", 7, -10, 653, 1282, 105, kCellFont, ""},
    // Page 8: conclusions and control questions.
    {Kind::Picture, "Image9", 8, -8, -42, 1280, 800, kWindowFont, ":/pages/Image9.jpg"},
});

constexpr TableHeaders kTableHeaders[] = {
    {"StringGrid1",
     {"Label6", "Label7", "Label8", "Label15", "Label16", "Label17", "Label18", "Label19"}},
    {"StringGrid2",
     {"Label1", "Label21", "Label22", "Label23", "Label24", "Label25", "Label26", "Label27"}},
    {"StringGrid3",
     {"Label29", "Label28", "Label20", "Label14", "Label13", "Label12", "Label11", "Label10"}},
};

constexpr auto kControls =
    concat(kPagesZeroToFive, headers(5, kTableHeaders[0].labels), kPagesSixToEight,
           headers(6, kTableHeaders[1].labels), headers(7, kTableHeaders[2].labels));

constexpr const char* kOrder0[] = {"Button6"};
constexpr const char* kOrder1[] = {"Button2"};
constexpr const char* kOrder2[] = {"Button1"};
constexpr const char* kOrder3[] = {"Button7"};
constexpr const char* kOrder4[] = {"Button4",     "Button3",     "RadioGroup5", "RadioGroup4",
                                   "RadioGroup3", "RadioGroup2", "RadioGroup1"};
constexpr const char* kOrder5[] = {"StringGrid1", "Button5",  "Button8",
                                   "Button9",     "Button10", "Button11"};
constexpr const char* kOrder6[] = {"StringGrid2", "Button12", "Button13",
                                   "Button14",    "Button15", "Button16"};
constexpr const char* kOrder7[] = {"Button17", "Button18", "Button19",
                                   "Button20", "Button21", "StringGrid3"};

constexpr std::array<PageTabOrder, 8> kTabOrders{{
    {0, kOrder0},
    {1, kOrder1},
    {2, kOrder2},
    {3, kOrder3},
    {4, kOrder4},
    {5, kOrder5},
    {6, kOrder6},
    {7, kOrder7},
}};

// The test's questions, worded exactly as the students have always seen them. The "?" in the
// answers of RadioGroup2 are plain question marks.
constexpr const char* kAnswers1[] = {"Относительным удлинением", "Абсолютным удлинением ",
                                     "Удлинением", "Относительным растяжением",
                                     "Абсолютным растяжением"};
constexpr const char* kAnswers2[] = {"F=k*?l", "?=F/S", "?=?l/l0", "?=F*k/S", "?=S*F"};
constexpr const char* kAnswers3[] = {"Напряжением сжатия", "Упругостью", "Пределом упругости",
                                     "Пределом сжатия", "Пределом растяжения."};
constexpr const char* kAnswers4[] = {
    "упругая деформация изменяется пропорционально действующий силе, вызывающий  эту "
    "деформацию, т.е. пропорционально напряжению.",
    "Способность деформированного тела восстанавливать свою первоначальную форму и размеры "
    "после прекращения действия деформирующий силы",
    "Сумма всех сил действующих на пружину"};
constexpr const char* kAnswers5[] = {
    "Тела имеющие весьма малые пределы упругости", "Тела имеющие весьма большие пределы упругости",
    "Тела имеющие средние пределы упругости", "Тела не имеющие пределы упругости",
    "Тела не имеющие предел сжатия"};

constexpr Question kQuestions[] = {
    {"RadioGroup1", "Чем характеризуется деформация тела?", kAnswers1},
    {"RadioGroup2", "Найти математическое выражение по нахождению напряжения?", kAnswers2},
    {"RadioGroup3",
     "Предельная величина деформации, до которой тело сохраняет упругие свойства это?", kAnswers3},
    {"RadioGroup4", "Найти формулировку закона Гука.", kAnswers4},
    {"RadioGroup5", "Какие тела называют пластичными?", kAnswers5},
};

} // namespace

std::span<const Question> testQuestions() {
    return kQuestions;
}

std::span<const TableHeaders> tableHeaders() {
    return kTableHeaders;
}

std::span<const Control> mainWindowControls() {
    return kControls;
}

std::span<const PageTabOrder> mainWindowTabOrders() {
    return kTabOrders;
}

} // namespace hookelab::layout
