#pragma once
// The main window's layout as data: every control of every page with its kind, name, position,
// size, font, caption and initial state, and each page's tab order. The form loader builds the
// controls from these tables; TForm1's handlers only change texts, states and the page index
// afterwards. The test's questions, answers and places come from core/KnowledgeTest.

#include "core/KnowledgeTest.h"
#include "widgets/LabFonts.h"

#include <Qt>

#include <array>
#include <span>

namespace hookelab::layout {

enum class Kind { Button, Label, Picture, Grid, QuestionGroup };

struct FamilyAndSize {
    LabFamily family = LabFamily::MsSansSerif;
    int pixelSize = 0; // 0: the window's default font
};

inline constexpr FamilyAndSize kWindowFont{};

struct Control {
    Kind kind;
    const char* name;
    int page;                // index of the page that holds it
    int x, y, width, height; // width and height 0: the control fits its text
    FamilyAndSize font;
    const char* text; // UTF-8 caption or label text; for pictures, the resource path
    bool enabled = true;
    const TestQuestion* question = nullptr; // the question a question group asks
};

// The three captions of an experiment's continue button: before the first check, after a check
// that passed and after one that failed.
inline constexpr char kGateWaiting[] = "Введите данные";
inline constexpr char kGatePassed[] = "Продолжить";
inline constexpr char kGateFailed[] = "Где-то ошибка";

// The test's questions as the page shows them, top to bottom and left to right: Alt+1 … Alt+5
// take the focus to them in this order.
std::span<const char* const> questionsInPageOrder();

// What a screen reader says of the test page and of its question `number` (1 …), about
// answering from the keyboard.
inline constexpr char kTestPageName[] = "Тест";
inline constexpr char kTestPageKeys[] =
    "Ответы выбираются с клавиатуры: Alt+1 … Alt+5 переводят к вопросам 1 … 5 по порядку на "
    "странице, стрелки выбирают ответ в вопросе, пробел выбирает ответ под фокусом. Затем "
    "кнопка «Проверить»: Tab до неё и Enter.";
inline constexpr char kQuestionKeys[] =
    "Вопрос %1 из %2, клавиши Alt+%1. Стрелки выбирают ответ, пробел выбирает ответ под фокусом.";

// The line height the answer rows of a group in the window's default font are laid out with.
inline constexpr int kWindowFontLineHeight = 13;

// The eight column-header labels over a measurement table, column by column.
struct TableHeaders {
    const char* grid;
    std::array<const char*, 8> labels;
};

// One page's controls in their tab order.
struct PageTabOrder {
    std::span<const char* const> names;
};

// Main window frame: a title bar with the system menu, minimise and close buttons, a border that
// does not resize (a thin one on Windows: a fixed window there has no resize grip).
inline constexpr Qt::WindowFlags kFrameFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
inline constexpr int kClientWidth = 1277;
inline constexpr int kClientHeight = 760;
// The page container, placed so that its tab row lies above the client area.
inline constexpr int kContainerX = 1, kContainerY = -25, kContainerWidth = 1280,
                     kContainerHeight = 786;
// The page area inside the container: client (5, −1), 1272 × 758.
inline constexpr int kPageAreaX = 4, kPageAreaY = 24, kPageAreaWidth = 1272, kPageAreaHeight = 758;

inline constexpr int kPageCount = 9;

// The measurement tables: 8 × 2 cells, all but the last column 156 px wide, rows 50 px high.
inline constexpr int kGridColumns = 8;
inline constexpr int kGridRows = 2;
inline constexpr int kGridCellWidth = 156;
inline constexpr int kGridLastCellWidth = 172;
inline constexpr int kGridCellHeight = 50;

// In stacking order: each page's full-page picture comes first, so it lies under everything
// else on its page.
std::span<const Control> mainWindowControls();
std::span<const PageTabOrder> mainWindowTabOrders();
std::span<const TableHeaders> tableHeaders();

} // namespace hookelab::layout
