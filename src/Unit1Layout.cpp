/*
 * Builds the main window's control list, tab orders, header names and question order at compile
 * time. Small constexpr functions expand the repeated parts (next buttons, question groups,
 * experiment pages) into control records, and concat joins these into one table in page order. The
 * four functions at the end return spans over constant arrays that live as long as the program, so
 * callers neither own nor free them. The tables refer to a control by its name string alone, so
 * renaming one means changing it in the control records and the tab orders alike.
 */
#include "Unit1Layout.h"

#include <algorithm>
#include <array>

namespace hookelab::layout {

namespace {

constexpr FamilyAndSize kTimes27{LabFamily::TimesNewRoman, 27};
constexpr FamilyAndSize kTimes32{LabFamily::TimesNewRoman, 32};
constexpr FamilyAndSize kTimes53{LabFamily::TimesNewRoman, 53};
constexpr FamilyAndSize kTimes67{LabFamily::TimesNewRoman, 67};

constexpr FamilyAndSize kHeaderFont{LabFamily::MsSansSerif, 20};
constexpr FamilyAndSize kCellFont{LabFamily::TimesNewRoman, 20};

// The "Далее" button, alike on the four pages that lead on unconditionally.
constexpr Control nextButton(const char* name, int page) {
    // The button ends at 1095 + 169 = 1264 across and 688 + 65 = 753 down, which keeps it within
    // the 1272 × 758 page area.
    return {Kind::Button, name, page, 1095, 688, 169, 65, kTimes27, "Далее"};
}

// An experiment page: its instructions picture, the three load buttons, the check and continue
// buttons, the table and the eight column headers over it (the two-line ones get their texts at
// start-up).
struct ExperimentPage {
    int page;
    const char* picture;
    const char* picturePath;
    int pictureX, pictureY;
    // Left to right on the page, at x 15, 119 and 223. The numbers in the names need not rise:
    // page 6 has Button14, Button13, Button12.
    std::array<const char*, 3> loadButtons; // "Масса 0г", "Масса 100г", "Масса 200г"
    const char* checkButton;
    const char* continueButton;
    const char* grid;
    int gridX, gridY;
    // Entry i belongs to column i. Entries 6 and 7 are the two-line headers, placed at y 600
    // instead of 624 so that the second line has room.
    std::array<const char*, 8> headers;
};

// Always yields 15 records: one picture, five buttons, one grid and eight labels. A control added
// here needs the array size raised too.
constexpr std::array<Control, 15> experimentControls(const ExperimentPage& e) {
    const int p = e.page;
    // The picture must stay first, since list order is stacking order and it would otherwise cover
    // the controls. The continue button starts disabled with the waiting caption. The last two
    // labels carry their own names as text until start-up replaces it.
    return {{
        {Kind::Picture, e.picture, p, e.pictureX, e.pictureY, 1280, 800, kWindowFont,
         e.picturePath},
        {Kind::Button, e.loadButtons[0], p, 15, 534, 97, 33, kWindowFont, "Масса 0г"},
        {Kind::Button, e.loadButtons[1], p, 119, 534, 97, 33, kWindowFont, "Масса 100г"},
        {Kind::Button, e.loadButtons[2], p, 223, 534, 97, 33, kWindowFont, "Масса 200г"},
        {Kind::Button, e.checkButton, p, 1080, 472, 177, 49, kWindowFont, "Проверить"},
        {Kind::Button, e.continueButton, p, 1080, 528, 177, 49, kWindowFont, kGateWaiting, false},
        {Kind::Grid, e.grid, p, e.gridX, e.gridY, 1282, 105, kCellFont, ""},
        {Kind::Label, e.headers[0], p, 36, 624, 0, 0, kHeaderFont, "№ п/п"},
        {Kind::Label, e.headers[1], p, 153, 624, 0, 0, kHeaderFont, "Масса груза,  кг"},
        {Kind::Label, e.headers[2], p, 307, 624, 0, 0, kHeaderFont, "Сила тяжести, H"},
        {Kind::Label, e.headers[3], p, 523, 624, 0, 0, kHeaderFont, "Х0, м"},
        {Kind::Label, e.headers[4], p, 667, 624, 0, 0, kHeaderFont, "Х1, м"},
        {Kind::Label, e.headers[5], p, 827, 624, 0, 0, kHeaderFont, "X2-X1,м"},
        {Kind::Label, e.headers[6], p, 945, 600, 0, 0, kHeaderFont, e.headers[6]},
        {Kind::Label, e.headers[7], p, 1107, 600, 0, 0, kHeaderFont, e.headers[7]},
    }};
}

// clang-format off
constexpr ExperimentPage kExperiments[] = {
    {5, "Image5", ":/pages/Image5.jpg", -16, -12,
     {"Button5", "Button8", "Button9"}, "Button10", "Button11", "StringGrid1", -9, 656,
     {"Label6", "Label7", "Label8", "Label15", "Label16", "Label17", "Label18", "Label19"}},
    {6, "Image7", ":/pages/Image7.jpg", -8, -16,
     {"Button14", "Button13", "Button12"}, "Button15", "Button16", "StringGrid2", -10, 653,
     {"Label1", "Label21", "Label22", "Label23", "Label24", "Label25", "Label26", "Label27"}},
    {7, "Image8", ":/pages/Image8.jpg", 0, -10,
     {"Button17", "Button18", "Button19"}, "Button20", "Button21", "StringGrid3", -10, 653,
     {"Label29", "Label28", "Label20", "Label14", "Label13", "Label12", "Label11", "Label10"}},
};
// clang-format on

// Where the test page places each question group, in the order of kTestQuestions.
struct QuestionPlace {
    int x, y, width, height;
};
// Matched to kTestQuestions by index alone, so reordering the questions means reordering this too.
// The array takes its size from the questions, and a missing entry is filled with zeros rather
// than rejected by the compiler.
constexpr std::array<QuestionPlace, kTestQuestions.size()> kQuestionPlaces{{
    {639, 280, 497, 150}, // RadioGroup1
    {135, 280, 497, 150}, // RadioGroup2
    {135, 440, 497, 150}, // RadioGroup3
    {199, 120, 865, 150}, // RadioGroup4
    {639, 440, 497, 150}, // RadioGroup5
}};

// A question group of the test page, in its place.
constexpr Control questionGroup(std::size_t index, FamilyAndSize font = kWindowFont) {
    const TestQuestion& q = kTestQuestions[index];
    const QuestionPlace& at = kQuestionPlaces[index];
    // The text stays empty because the record points to its question. That is a pointer into
    // kTestQuestions, not a copy, as a constexpr table can only hold addresses of static objects.
    return {Kind::QuestionGroup, q.group, 4, at.x, at.y, at.width, at.height, font, "", true, &q};
}

// Joins arrays of different lengths in argument order. The result's length is the sum of theirs:
// for kControls 23 + 15 + 15 + 15 + 1 = 69.
template <std::size_t... N> constexpr auto concat(const std::array<Control, N>&... parts) {
    std::array<Control, (N + ...)> all{};
    // Start of the next part. The comma fold runs left to right, so for kControls the parts land
    // at 0, 23, 38, 53 and 68.
    std::size_t i = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + i), i += N), ...);
    return all;
}

// clang-format off
constexpr auto kContentAndTestPages = std::to_array<Control>({
    // Page 0: the title page.
    {Kind::Picture, "Image1", 0, -8, 0, 1280, 800, kWindowFont, ":/pages/Image1.jpg"},
    {Kind::Label, "Label9", 0, 356, 248, 0, 0, kTimes67, "Тема:    Закон Гука."},
    {Kind::Label, "Label2", 0, 244, 376, 0, 0, kTimes67, "Лабораторная  работа № 1."},
    {Kind::Label, "Label3", 0, 92, 472, 0, 0, kTimes53, "Измерение  коэффициента упругости пружины "},
    {Kind::Label, "Label30", 0, 12, 704, 0, 0, kTimes32, "Виртуальная лаборатория Hookelab"},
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
    questionGroup(3),
    questionGroup(1, {LabFamily::Arial, 11}),
    questionGroup(0),
    questionGroup(2),
    questionGroup(4),
    {Kind::Label, "Label5", 4, 546, 624, 0, 0, {LabFamily::MsSansSerif, 27}, ""},
    {Kind::Button, "Button3", 4, 455, 672, 169, 65, kTimes27, "Проверить"},
    {Kind::Button, "Button4", 4, 647, 672, 169, 65, kWindowFont, "Продолжить", false},
});
// clang-format on

constexpr auto kFinalPage = std::to_array<Control>({
    {Kind::Picture, "Image9", 8, -8, -42, 1280, 800, kWindowFont, ":/pages/Image9.jpg"},
});

// Takes the names from kExperiments, so a renamed grid or header label needs no change here.
constexpr TableHeaders kTableHeaders[] = {
    {kExperiments[0].grid, kExperiments[0].headers},
    {kExperiments[1].grid, kExperiments[1].headers},
    {kExperiments[2].grid, kExperiments[2].headers},
};

// In page order: every page's full-page picture comes before the rest of the page.
constexpr auto kControls =
    concat(kContentAndTestPages, experimentControls(kExperiments[0]),
           experimentControls(kExperiments[1]), experimentControls(kExperiments[2]), kFinalPage);

constexpr const char* kOrder0[] = {"Button6"};
constexpr const char* kOrder1[] = {"Button2"};
constexpr const char* kOrder2[] = {"Button1"};
constexpr const char* kOrder3[] = {"Button7"};
// Button4 comes first but starts disabled, and Qt's Tab skips disabled controls, so until it is
// enabled the first stop is Button3.
constexpr const char* kOrder4[] = {"Button4",     "Button3",     "RadioGroup5", "RadioGroup4",
                                   "RadioGroup3", "RadioGroup2", "RadioGroup1"};
constexpr const char* kOrder5[] = {"StringGrid1", "Button5",  "Button8",
                                   "Button9",     "Button10", "Button11"};
// The load buttons run right to left here: Button12 is the 200 g one at x 223, Button14 the 0 g
// one at x 15.
constexpr const char* kOrder6[] = {"StringGrid2", "Button12", "Button13",
                                   "Button14",    "Button15", "Button16"};
// Here the grid comes last, while on the other two experiment pages it comes first.
constexpr const char* kOrder7[] = {"Button17", "Button18", "Button19",
                                   "Button20", "Button21", "StringGrid3"};

// The position is the page index. Page 8 holds just a picture and has no entry, so this table is
// one shorter than kPageCount.
constexpr std::array<PageTabOrder, 8> kTabOrders{{
    {kOrder0},
    {kOrder1},
    {kOrder2},
    {kOrder3},
    {kOrder4},
    {kOrder5},
    {kOrder6},
    {kOrder7},
}};

// Top to bottom, then left to right, as the test places them.
constexpr auto kQuestionsInPageOrder = [] {
    // Sorts indices rather than the questions, since places and questions are separate tables
    // joined by index.
    std::array<std::size_t, kTestQuestions.size()> order{};
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) {
        const QuestionPlace& p = kQuestionPlaces[a];
        const QuestionPlace& q = kQuestionPlaces[b];
        // Groups in one row must share exactly the same y: one set a pixel lower would sort after
        // the whole row. The present places give rows at 120, 280 and 440 and the index order 3,
        // 1, 0, 2, 4, so Alt+1 leads to the question at index 3.
        return p.y != q.y ? p.y < q.y : p.x < q.x;
    });
    std::array<const char*, kTestQuestions.size()> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = kTestQuestions[order[i]].group;
    return names;
}();

} // namespace

std::span<const char* const> questionsInPageOrder() {
    return kQuestionsInPageOrder;
}

std::span<const TableHeaders> tableHeaders() {
    return kTableHeaders;
}

std::span<const Control> mainWindowControls() {
    return kControls;
}

// Check the span's size before indexing it by page, as the last page has no entry.
std::span<const PageTabOrder> mainWindowTabOrders() {
    return kTabOrders;
}

} // namespace hookelab::layout
