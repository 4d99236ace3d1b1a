// A long seeded random session on the real windows: clicks on buttons, answers and cells,
// keys to whatever has the focus, pastes of random and very long texts (line breaks and bidi
// controls among them) into the cell editors, locale changes, and photo windows opened and
// closed. After every step the lab must still be in a state a student could reach: a page in
// range, each gate showing the result of its last completed check, every error one of the
// conversion messages and answered, any box inside the screen's work area, no box left open.
// The gates are worked out here by rules of the test's own: the MPFR reference conversion and
// the ranges written out below, not the program's code. Once everything the lab makes on first
// use exists, the number of live objects and widgets must stay put.

#include "LabFixture.h"
#include "MpfrOracle.h"
#include "PhotoWindow.h"
#include "Unit10.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "Unit9.h"
#include "core/LabError.h"
#include "core/NumberConversion.h"
#include "core/ResultCheck.h"
#include "core/TestScore.h"
#include "widgets/ErrorGuard.h"
#include "widgets/PageContainer.h"
#include "widgets/QuestionGroup.h"
#include "widgets/StringGrid.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>

using namespace hookelab;
using namespace hookelab::testing;

namespace {

// The full walk; HOOKELAB_SOAK_STEPS asks for another length (make check takes a short one).
constexpr int kFullSteps = 5000;
constexpr std::uint32_t kSeed = 20240611;
// Random steps taken before the objects are first counted, on top of the warm-up.
constexpr int kSettlingSteps = 300;
// Live objects and widgets may differ by this much between then and the end: the clipboard's
// data comes and goes with the pastes.
constexpr long kMaxObjectGrowth = 2;
constexpr long kMaxWidgetGrowth = 0;

int soakSteps() {
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("HOOKELAB_SOAK_STEPS", &ok);
    return ok && steps > kSettlingSteps ? steps : kFullSteps;
}

// The same sequence on every platform: mt19937's output is fixed by the standard; the
// mapping onto a range is ours (the standard distributions differ between libraries).
class Dice {
public:
    explicit Dice(std::uint32_t seed) : m_engine(seed) {}
    int below(int n) { return static_cast<int>(m_engine() % static_cast<std::uint32_t>(n)); }
    bool percent(int p) { return below(100) < p; }
    template <class T> const T& pick(const QList<T>& items) {
        return items.at(below(int(items.size())));
    }

private:
    std::mt19937 m_engine;
};

QStringList g_errors; // every message the error guard reported, in order

void recordError(const QString& message) {
    g_errors << message;
}

// Qt's object hooks (the ones debugging tools use) see every QObject made and destroyed; the
// ones made on the main thread are kept here while they live.
std::mutex g_objectsLock;
std::unordered_set<QObject*>* g_objects = nullptr;
Qt::HANDLE g_mainThread = nullptr;

void objectAdded(QObject* object) {
    if (QThread::currentThreadId() != g_mainThread)
        return;
    const std::lock_guard<std::mutex> lock(g_objectsLock);
    g_objects->insert(object);
}
void objectRemoved(QObject* object) {
    const std::lock_guard<std::mutex> lock(g_objectsLock);
    g_objects->erase(object);
}

// The live objects of the main thread, threads left out: Qt's global thread pool starts and
// retires its workers as the work and the machine's cores come.
long liveObjects() {
    const std::lock_guard<std::mutex> lock(g_objectsLock);
    return long(std::count_if(g_objects->begin(), g_objects->end(), [](QObject* object) {
        return !qobject_cast<QThread*>(object) && object->thread() == qApp->thread();
    }));
}

} // namespace

// Qt Core's hook table: entry 3 is called for each new QObject, entry 4 for each destroyed one.
extern quintptr qtHookData[];

namespace {

void countObjects(bool on) {
    if (on) {
        g_mainThread = QThread::currentThreadId();
        g_objects = new std::unordered_set<QObject*>;
    }
    qtHookData[3] = on ? reinterpret_cast<quintptr>(&objectAdded) : 0;
    qtHookData[4] = on ? reinterpret_cast<quintptr>(&objectRemoved) : 0;
    if (!on) {
        const std::lock_guard<std::mutex> lock(g_objectsLock);
        delete g_objects;
        g_objects = nullptr;
    }
}

// The offscreen platform's notes on window hints it ignores, repeated for every photo window.
QtMessageHandler g_nextHandler = nullptr;
void dropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    g_nextHandler(type, context, message);
}

bool isConversionMessage(const QString& message) {
    static const QRegularExpression invalid(
        QStringLiteral("\\A'.*' is not a valid floating point value\\z"),
        QRegularExpression::DotMatchesEverythingOption);
    return message == QLatin1String("Floating point overflow") || invalid.match(message).hasMatch();
}

QWidget* keyTarget() {
    if (QWidget* w = QApplication::focusWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow())
        return w;
    return Form1;
}

// One key typing the character; letters outside Latin-1 as a Russian layout gives them.
void typeCharacter(QWidget* target, QChar c) {
    if (c.unicode() < 0x80)
        QTest::keyClicks(target, QString(c));
    else
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
}

// The accepted ranges are the core's table of decimal texts; here each bound is converted
// again by MPFR to the nearest value with a 64-bit significand, and the stored double is
// compared with that.
// < 0, 0 or > 0 as the stored double lies below, at or above the bound.
int compareWithBound(double value, std::string_view bound) {
    mpfr_t b;
    mpfr_init2(b, 64);
    mpfr_set_str(b, std::string(bound).c_str(), 10, MPFR_RNDN);
    const int order = -mpfr_cmp_d(b, value);
    mpfr_clear(b);
    return order;
}

bool inside(double value, const RangeText& range) {
    return (range.low.empty() || compareWithBound(value, range.low) > 0) &&
           compareWithBound(value, range.high) < 0;
}

bool inRanges(int e, const ExperimentValues& v) {
    const ExperimentRanges& r = kRanges[e];
    return inside(v.Coefficient1, r.coefficient1) && inside(v.Coefficient2, r.coefficient2) &&
           inside(v.Error1, r.error1) && inside(v.Error2, r.error2);
}

// A cell's text converted by the reference: the double, or the error's message.
bool convert(const QString& text, QChar separator, double* value, QString* error) {
    const oracle::Result result =
        oracle::convert(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                            std::size_t(text.size())),
                        separator.unicode());
    switch (result.outcome) {
    case oracle::Outcome::Value:
        *value = result.value;
        return true;
    case oracle::Outcome::Overflow:
        *error = QStringLiteral("Floating point overflow");
        return false;
    case oracle::Outcome::Invalid:
        // Quoted whole; an unpaired surrogate shows as U+FFFD.
        *error = "'" + QString::fromUtf8(text.toUtf8()) + "' is not a valid floating point value";
        return false;
    }
    return false;
}

// The message as a box gives it whole: a full stop after a last character that sorts after it.
QString withStop(const QString& message) {
    return !message.isEmpty() && message.back() > QLatin1Char('.') ? message + QLatin1Char('.')
                                                                   : message;
}

struct Gate {
    QString caption;
    bool enabled = false;
};

struct ExperimentPage {
    int page;
    Experiment experiment;
    StringGrid* grid;
    QPushButton* check;
    QPushButton* next;
    const ExperimentValues* values;
};

// What the lab should show, kept from the steps alone.
struct Model {
    QChar separator;
    bool testOpen = false;
    QString testResult;
    Gate gates[3];
    ExperimentValues values[3];
    QStringList expectedErrors; // since the last step's check
};

class Session {
public:
    Session() : m_dice(kSeed) {
        m_pages = {{5, Experiment::One, Form1->StringGrid1, Form1->Button10, Form1->Button11,
                    &Experiment1Values},
                   {6, Experiment::Two, Form1->StringGrid2, Form1->Button15, Form1->Button16,
                    &Experiment2Values},
                   {7, Experiment::Three, Form1->StringGrid3, Form1->Button20, Form1->Button21,
                    &Experiment3Values}};
        m_photos = {Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9, Form10};
        m_model.separator = DecimalSeparator;
        m_model.testResult = Form1->Label5->text();
        for (int e = 0; e < 3; ++e)
            m_model.gates[e] = {m_pages[e].next->text(), m_pages[e].next->isEnabled()};
        // Runs after the lab's own handler (connected first), the error box already answered.
        QObject::connect(Form1->Button3, &QPushButton::clicked, Form1, [this] { testChecked(); });
        for (int e = 0; e < 3; ++e)
            QObject::connect(m_pages[e].check, &QPushButton::clicked, Form1,
                             [this, e] { experimentChecked(e); });
    }

    // One random step, with any box it opens answered; false (and `why`) when the lab is no
    // longer in a consistent state afterwards.
    bool step(int n, QString* why) {
        g_errors.clear();
        m_model.expectedErrors.clear();
        QString action;
        const SeenBox box = answerBox([&] {
            action = act();
            QCoreApplication::processEvents();
        });
        remember(QStringLiteral("%1: %2").arg(n).arg(action));
        if (box.shown)
            ++m_boxes;
        return check(box, why);
    }

    QString history() const {
        QStringList lines(m_history.begin(), m_history.end());
        return lines.join(QLatin1Char('\n'));
    }

    int boxes() const { return m_boxes; }
    int passes() const { return m_passes; }
    int pastes() const { return m_pastes; }
    int photosOpened() const { return m_photosOpened; }
    int localeChanges() const { return m_localeChanges; }
    int longestPaste() const { return m_longestPaste; }

private:
    QString act() {
        const int roll = m_dice.below(100);
        const ExperimentPage* experiment = currentExperiment();
        if (roll < 26)
            return pressKey();
        if (roll < 44)
            return clickButton();
        if (roll < 52)
            return pageIndex() == 4 ? clickAnswer() : pressKey();
        if (roll < 61)
            return experiment ? clickCell(*experiment) : clickButton();
        if (roll < 73)
            return experiment ? typeNumber(*experiment) : pressKey();
        if (roll < 80)
            return experiment ? fillAndCheck(*experiment) : pressKey();
        if (roll < 86)
            return experiment ? paste(*experiment) : pressKey();
        if (roll < 90)
            return changeLocale();
        if (roll < 96)
            return closePhoto();
        activateMain();
        return QStringLiteral("main window activated");
    }

    // A click into the main window brings it to the front, as a window manager does.
    static void activateMain() {
        if (QApplication::activeWindow() == Form1)
            return;
        Form1->raise();
        Form1->activateWindow();
        QCoreApplication::processEvents();
    }

    const ExperimentPage* currentExperiment() const {
        for (const ExperimentPage& p : m_pages) {
            if (p.page == pageIndex())
                return &p;
        }
        return nullptr;
    }

    QString pressKey() {
        struct Stroke {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            const char* name;
        };
        static const QList<Stroke> strokes = {
            {Qt::Key_Tab, Qt::ControlModifier, "Ctrl+Tab"},
            {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Tab"},
            {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Tab (as Tab)"},
            {Qt::Key_Left, Qt::NoModifier, "Left"},
            {Qt::Key_Right, Qt::NoModifier, "Right"},
            {Qt::Key_Up, Qt::NoModifier, "Up"},
            {Qt::Key_Down, Qt::NoModifier, "Down"},
            {Qt::Key_Return, Qt::NoModifier, "Enter"},
            {Qt::Key_Escape, Qt::NoModifier, "Escape"},
            {Qt::Key_Tab, Qt::NoModifier, "Tab"},
            {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
            {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
            {Qt::Key_F2, Qt::NoModifier, "F2"},
            {Qt::Key_Space, Qt::NoModifier, "Space"},
        };
        QWidget* target = keyTarget();
        const QString to = target->objectName();
        if (m_dice.percent(45)) {
            const Stroke& s = m_dice.pick(strokes);
            QTest::keyClick(target, s.key, s.mods);
            return QStringLiteral("%1 to %2").arg(QLatin1String(s.name), to);
        }
        // Characters: digits, both separators, letters of both alphabets, signs.
        static const QString characters = QStringLiteral("0123456789,.,.aZxeEqжЖЯ+- ");
        const QChar c = characters.at(m_dice.below(int(characters.size())));
        typeCharacter(target, c);
        return QStringLiteral("'%1' to %2").arg(c).arg(to);
    }

    QString clickButton() {
        QWidget* page = Form1->PageControl1->page(pageIndex());
        QList<QPushButton*> buttons;
        for (QPushButton* b : page->findChildren<QPushButton*>()) {
            if (b->isVisible())
                buttons << b;
        }
        if (buttons.isEmpty())
            return QStringLiteral("no button");
        QPushButton* b = m_dice.pick(buttons);
        activateMain();
        const bool opensPhoto = b->isEnabled() && b->text().startsWith(QStringLiteral("Масса"));
        QTest::mouseClick(b, Qt::LeftButton);
        if (opensPhoto)
            ++m_photosOpened;
        return QStringLiteral("click %1").arg(b->objectName());
    }

    QString clickAnswer() {
        QuestionGroup* groups[] = {Form1->RadioGroup1, Form1->RadioGroup2, Form1->RadioGroup3,
                                   Form1->RadioGroup4, Form1->RadioGroup5};
        QuestionGroup* group = groups[m_dice.below(5)];
        const int answer = m_dice.below(group->count());
        activateMain();
        QTest::mouseClick(group->optionButton(answer), Qt::LeftButton);
        return QStringLiteral("answer %1 of %2").arg(answer).arg(group->objectName());
    }

    QString clickCell(const ExperimentPage& p, int col = -1, int row = -1) {
        if (col < 0)
            col = m_dice.below(p.grid->colCount());
        if (row < 0)
            row = m_dice.below(p.grid->rowCount());
        const QRect cell = p.grid->visualRect(p.grid->model()->index(row, col));
        activateMain();
        QTest::mouseClick(p.grid->viewport(), Qt::LeftButton, {}, cell.center());
        return QStringLiteral("click cell (%1, %2) of %3")
            .arg(col)
            .arg(row)
            .arg(p.grid->objectName());
    }

    // A cell made current afresh and a number typed into it key by key, so that the first
    // key replaces the cell's text.
    QString typeInto(const ExperimentPage& p, int col, int row, QString text) {
        QString how;
        if (p.grid->isEditing() && p.grid->currentColumn() == col && p.grid->currentRow() == row)
            how = clickCell(p, col == 0 ? 1 : 0, row) + QStringLiteral(", ");
        how += clickCell(p, col, row);
        if (m_dice.percent(90))
            text.replace(QLatin1Char(','), m_model.separator);
        for (const QChar c : text)
            typeCharacter(keyTarget(), c);
        return how + QStringLiteral(", typed '%1'").arg(text);
    }

    QString typeNumber(const ExperimentPage& p) {
        static const QStringList numbers = {"40",
                                            "36,3",
                                            "2",
                                            "1,5",
                                            "45",
                                            "0",
                                            "10,9",
                                            "11",
                                            "36",
                                            "39,93",
                                            "32,67",
                                            "44",
                                            "38,5",
                                            "41",
                                            ",",
                                            "1,2,3",
                                            "12345678901234567890"};
        const bool read = m_dice.percent(80); // mostly a cell the check reads
        const int col = read ? 6 + m_dice.below(2) : m_dice.below(p.grid->colCount());
        return typeInto(p, col, m_dice.below(p.grid->rowCount()), m_dice.pick(numbers));
    }

    // The four cells the check reads, mostly with values near the ranges, then "Проверить".
    QString fillAndCheck(const ExperimentPage& p) {
        static const QStringList coefficients = {"40", "38,5", "36,3", "41,2", "43,9", "37"};
        static const QStringList errors = {"2", "0,5", "10,9", "3", "1", "11"};
        static const QStringList others = {"1,2,3", "", "x", ",", "0"};
        QStringList how;
        for (int i = 0; i < 4; ++i) {
            const int col = 6 + i / 2;
            const QString& text = m_dice.percent(10) ? m_dice.pick(others)
                                  : col == 6         ? m_dice.pick(coefficients)
                                                     : m_dice.pick(errors);
            how << typeInto(p, col, i % 2, text);
        }
        activateMain();
        QTest::mouseClick(p.check, Qt::LeftButton);
        return how.join(QStringLiteral("; ")) + QStringLiteral("; click ") + p.check->objectName();
    }

    // Random texts of all lengths, some past the 32,767 characters a line edit keeps by
    // default, with line breaks, tabs, bidi controls and letters of right-to-left scripts;
    // and numbers padded with spaces or zeros far past that length.
    QString randomText() {
        static const QString pieces = QStringLiteral("0123456789012345678901234567890123456789"
                                                     ",,,...eeEE++--    xжЯ\t\n\r\n\u00a0\u2212"
                                                     "\u202E\u202B\u202A\u202C\u2066\u2067\u2068"
                                                     "\u2069\u200F\u2029\u05D0\u0627");
        const int kind = m_dice.below(20);
        if (kind == 19) {
            static const QStringList numbers = {"40", "38,5", "2", "0,5", "36,3", "45"};
            const int pad = 33000 + m_dice.below(20000);
            const QChar fill = m_dice.percent(50) ? QLatin1Char(' ') : QLatin1Char('0');
            QString number = m_dice.pick(numbers);
            number.replace(QLatin1Char(','), m_model.separator);
            return fill == QLatin1Char(' ') ? QString(pad, fill) + number + QString(pad / 3, fill)
                                            : QString(pad, fill) + number;
        }
        const int length = kind < 13   ? 1 + m_dice.below(20)
                           : kind < 17 ? 20 + m_dice.below(400)
                           : kind < 18 ? 2000 + m_dice.below(30000)
                                       : 32768 + m_dice.below(40000);
        QString text;
        text.reserve(length);
        for (int i = 0; i < length; ++i)
            text += pieces.at(m_dice.below(int(pieces.size())));
        if (m_dice.percent(5))
            text += QStringLiteral("\U0001F600"); // a surrogate pair
        if (text.size() > m_longestPaste)
            m_longestPaste = int(text.size());
        return text;
    }

    QString paste(const ExperimentPage& p) {
        QString how;
        if (!p.grid->editor()) {
            how = clickCell(p) + QStringLiteral(", F2, ");
            QTest::keyClick(p.grid, Qt::Key_F2);
        }
        QLineEdit* editor = p.grid->editor();
        if (!editor)
            return how + QStringLiteral("no editor");
        const QString text = randomText();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
        ++m_pastes;
        return how + QStringLiteral("pasted %1 characters").arg(text.size());
    }

    QString changeLocale() {
        const bool russian = m_dice.percent(50);
        QLocale::setDefault(QLocale(russian ? QLocale::Russian : QLocale::English));
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(Form1, &change);
        m_model.separator = russian ? QLatin1Char(',') : QLatin1Char('.');
        ++m_localeChanges;
        return russian ? QStringLiteral("locale Russian") : QStringLiteral("locale English");
    }

    QString closePhoto() {
        QList<PhotoWindow*> open;
        for (PhotoWindow* w : m_photos) {
            if (w->isVisible())
                open << w;
        }
        if (open.isEmpty())
            return QStringLiteral("no photo window to close");
        PhotoWindow* w = m_dice.pick(open);
        w->close();
        return QStringLiteral("closed %1").arg(w->objectName());
    }

    void testChecked() {
        const int count =
            correctCount({Form1->RadioGroup1->itemIndex(), Form1->RadioGroup2->itemIndex(),
                          Form1->RadioGroup3->itemIndex(), Form1->RadioGroup4->itemIndex(),
                          Form1->RadioGroup5->itemIndex()});
        m_model.testOpen = testPassed(count);
        m_model.testResult = QString::fromStdString(resultText(count));
    }

    // The press as the lab's rules describe it: with all four cells filled, each value is
    // converted and kept in turn and the first failure ends the press with its error, the
    // gate unchanged; otherwise the kept values are judged.
    void experimentChecked(int e) {
        const ExperimentPage& p = m_pages[e];
        const QString texts[] = {p.grid->cellText(6, 0), p.grid->cellText(6, 1),
                                 p.grid->cellText(7, 0), p.grid->cellText(7, 1)};
        ExperimentValues& values = m_model.values[e];
        double* fields[] = {&values.Coefficient1, &values.Coefficient2, &values.Error1,
                            &values.Error2};
        if (std::all_of(std::begin(texts), std::end(texts),
                        [](const QString& t) { return !t.isEmpty(); })) {
            for (int i = 0; i < 4; ++i) {
                QString error;
                if (!convert(texts[i], m_model.separator, fields[i], &error)) {
                    m_model.expectedErrors << error;
                    return;
                }
            }
        }
        const bool passed = inRanges(e, values);
        m_model.gates[e] = {passed ? QStringLiteral("Продолжить") : QStringLiteral("Где-то ошибка"),
                            passed};
        if (passed)
            ++m_passes;
    }

    bool check(const SeenBox& box, QString* why) {
        auto fail = [&](const QString& what) {
            *why = what;
            return false;
        };
        if (pageIndex() < 0 || pageIndex() > 8)
            return fail(QStringLiteral("page index %1").arg(pageIndex()));
        if (DecimalSeparator != m_model.separator)
            return fail(QStringLiteral("separator '%1'").arg(DecimalSeparator));
        if (Form1->Button4->isEnabled() != m_model.testOpen)
            return fail(QStringLiteral("Button4 enabled %1").arg(Form1->Button4->isEnabled()));
        if (Form1->Label5->text() != m_model.testResult)
            return fail(QStringLiteral("Label5 says '%1'").arg(Form1->Label5->text()));
        for (int e = 0; e < 3; ++e) {
            const ExperimentPage& p = m_pages[e];
            if (p.next->text() != m_model.gates[e].caption ||
                p.next->isEnabled() != m_model.gates[e].enabled)
                return fail(QStringLiteral("%1 shows '%2', enabled %3")
                                .arg(p.next->objectName(), p.next->text())
                                .arg(p.next->isEnabled()));
            const ExperimentValues& v = *p.values;
            const ExperimentValues& m = m_model.values[e];
            if (v.Coefficient1 != m.Coefficient1 || v.Coefficient2 != m.Coefficient2 ||
                v.Error1 != m.Error1 || v.Error2 != m.Error2)
                return fail(QStringLiteral("experiment %1 keeps other values").arg(e + 1));
        }
        for (const QString& message : g_errors) {
            if (!isConversionMessage(message))
                return fail(QStringLiteral("unexpected error '%1'").arg(message.left(200)));
        }
        if (g_errors != m_model.expectedErrors)
            return fail(QStringLiteral("errors %1, expected %2")
                            .arg(g_errors.size())
                            .arg(m_model.expectedErrors.size()));
        if (box.shown != !g_errors.isEmpty())
            return fail(
                QStringLiteral("a box shown: %1, errors: %2").arg(box.shown).arg(g_errors.size()));
        if (box.shown && box.icon != QMessageBox::Critical)
            return fail(QStringLiteral("box without the stop icon"));
        if (box.shown && !box.workArea.contains(box.frame))
            return fail(QStringLiteral("a box of %1 × %2 at (%3, %4), outside the work area")
                            .arg(box.frame.width())
                            .arg(box.frame.height())
                            .arg(box.frame.x())
                            .arg(box.frame.y()));
        if (box.shown && box.message != withStop(g_errors.constLast()))
            return fail(QStringLiteral("the box's accessible text is not the whole message"));
        if (box.shown && !box.text.contains(QChar(0x2026)) && box.text != box.message)
            return fail(QStringLiteral("the box shows more or other than the message"));
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w) && w->isVisible())
                return fail(QStringLiteral("a message box is still open"));
        }
        return true;
    }

    void remember(const QString& action) {
        m_history.push_back(action);
        if (m_history.size() > 25)
            m_history.pop_front();
    }

    Dice m_dice;
    Model m_model;
    QList<ExperimentPage> m_pages;
    QList<PhotoWindow*> m_photos;
    std::deque<QString> m_history;
    int m_boxes = 0;
    int m_passes = 0;
    int m_pastes = 0;
    int m_photosOpened = 0;
    int m_localeChanges = 0;
    int m_longestPaste = 0;
};

// Every page shown, every photo window and every cell editor opened once, and one error box:
// everything the program decodes or builds on first use exists afterwards.
void warmUp() {
    for (int i = 0; i < Form1->PageControl1->pageCount(); ++i) {
        Form1->PageControl1->setActivePageIndex(i);
        Form1->repaint();
    }
    for (PhotoWindow* w : {static_cast<PhotoWindow*>(Form2), static_cast<PhotoWindow*>(Form3),
                           static_cast<PhotoWindow*>(Form4), static_cast<PhotoWindow*>(Form5),
                           static_cast<PhotoWindow*>(Form6), static_cast<PhotoWindow*>(Form7),
                           static_cast<PhotoWindow*>(Form8), static_cast<PhotoWindow*>(Form9),
                           static_cast<PhotoWindow*>(Form10)}) {
        w->showPhoto();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->repaint();
        w->close();
    }
    // Each table's cell editor, made when first opened: opened with F2 and closed again by
    // moving down and back up.
    const int pages[] = {5, 6, 7};
    StringGrid* grids[] = {Form1->StringGrid1, Form1->StringGrid2, Form1->StringGrid3};
    for (int i = 0; i < 3; ++i) {
        Form1->PageControl1->setActivePageIndex(pages[i]);
        grids[i]->setFocus();
        QTest::keyClick(grids[i], Qt::Key_F2);
        QVERIFY(grids[i]->editor());
        QTest::keyClick(grids[i]->editor(), Qt::Key_Down);
        QTest::keyClick(grids[i], Qt::Key_Up);
        QVERIFY(!grids[i]->isEditing());
    }
    answerBox([] { showErrorBox(QStringLiteral("Warm-up")); });
    Form1->PageControl1->setActivePageIndex(0);
    Form1->PageControl1->setFocus();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

} // namespace

class Soak : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        g_nextHandler = qInstallMessageHandler(dropPlatformNotes);
        countObjects(true); // before the lab's windows are made
    }
    void cleanupTestCase() { countObjects(false); }

    void init() {
        QLocale::setDefault(QLocale(QLocale::Russian));
        setErrorObserver(recordError);
        startLab();
    }
    void cleanup() {
        stopLab();
        setErrorObserver(nullptr);
        QLocale::setDefault(QLocale::c());
    }

    void randomSession() {
        QElapsedTimer clock;
        clock.start();
        warmUp();
        if (QTest::currentTestFailed())
            return;
        Session session;
        long objectsBefore = 0;
        qsizetype widgetsBefore = 0;
        const int steps = soakSteps();
        for (int n = 1; n <= steps; ++n) {
            QString why;
            if (!session.step(n, &why)) {
                QFAIL(qPrintable(QStringLiteral("step %1: %2\nlast steps:\n%3")
                                     .arg(n)
                                     .arg(why, session.history())));
            }
            if (n == kSettlingSteps) {
                objectsBefore = liveObjects();
                widgetsBefore = QApplication::allWidgets().size();
            }
        }
        const long objectGrowth = liveObjects() - objectsBefore;
        const long widgetGrowth = long(QApplication::allWidgets().size() - widgetsBefore);
        qInfo("%d steps in %.1f s on %s: %d error boxes, %d passing checks, %d pastes (the "
              "longest %d characters), %d photo windows opened, %d locale changes; after step "
              "%d live objects changed by %ld (%ld objects), widgets by %ld (%lld widgets)",
              steps, double(clock.elapsed()) / 1000.0, qPrintable(QGuiApplication::platformName()),
              session.boxes(), session.passes(), session.pastes(), session.longestPaste(),
              session.photosOpened(), session.localeChanges(), kSettlingSteps, objectGrowth,
              liveObjects(), widgetGrowth,
              static_cast<long long>(QApplication::allWidgets().size()));
        // The session really went everywhere it is meant to.
        QVERIFY(session.boxes() > 0);
        QVERIFY(session.passes() > 0);
        QVERIFY(session.pastes() > 0);
        QVERIFY(session.longestPaste() > 32767);
        QVERIFY(session.photosOpened() > 0);
        QVERIFY(session.localeChanges() > 0);
        QVERIFY2(std::abs(objectGrowth) <= kMaxObjectGrowth,
                 qPrintable(QStringLiteral("%1 more live objects").arg(objectGrowth)));
        QVERIFY2(std::abs(widgetGrowth) <= kMaxWidgetGrowth,
                 qPrintable(QStringLiteral("%1 more widgets").arg(widgetGrowth)));
    }
};

QTEST_MAIN(Soak)
#include "test_soak.moc"
