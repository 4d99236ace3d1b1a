// The measurement grid driven by keyboard and mouse in a small window: the grid between two
// buttons, with the lab's digits-only character handler.

#include "widgets/LabFonts.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

#include <memory>

using hookelab::StringGrid;

// Sends synthetic key and mouse events to a real grid and checks the cell text, editor, focus,
// selection and clipboard that result. Qt Test runs init before and cleanup after each test
// function and each row of its _data table, so every case starts with a fresh window and the focus
// on the grid. The handler installed by init records what it is given in m_seen and m_seenOpen,
// and rejects characters while m_filter is set; the tests compare those records with what they
// typed. Most keys go to focused(), because opening an editor moves the focus from the grid into
// it.
class TestStringGrid : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void ctrlBackspaceOpensTheEditor();
    void chordsTypeThroughTheHandler_data();
    void chordsTypeThroughTheHandler();
    void chordsThatTypeNothingStayShortcuts_data();
    void chordsThatTypeNothingStayShortcuts();
    void ctrlCharacters_data();
    void ctrlCharacters();
    void clipboardKeys_data();
    void clipboardKeys();
    void navigation_data();
    void navigation();
    void aLongTextIsEditedWhole_data();
    void aLongTextIsEditedWhole();
    void theContextMenuActsOnAllOfALongText();
    void tabLeavesGrid_data();
    void tabLeavesGrid();
    void keyboardRange();
    void mousePress();
    void highlight_data();
    void highlight();

private:
    // Asked again for each event rather than stored: a key sent to the grid may open the editor,
    // and the next key then belongs to the editor.
    QWidget* focused() const { return QApplication::focusWidget(); }
    void type(const QString& keys);
    QPoint cellCentre(int col, int row) const;

    // Owns the whole window: the buttons and the grid are its Qt children and are deleted with it,
    // so the plain pointers below are valid only from init to cleanup.
    std::unique_ptr<QWidget> m_window;
    QPushButton* m_before = nullptr;
    QPushButton* m_after = nullptr;
    StringGrid* m_grid = nullptr;
    // The handler reads this at each character, so a test can change it after init. ctrlCharacters
    // clears it to let control characters through.
    bool m_filter = true;
    QString m_seen;         // every character the handler was given, in order
    // Runs parallel to m_seen: entry i belongs to character i there, which is how typing() indexes
    // it.
    QList<bool> m_seenOpen; // whether the editor was open when it was given
};

void TestStringGrid::init() {
    m_window = std::make_unique<QWidget>();
    m_window->resize(1300, 200);
    // The two buttons and the grid are created in the order before, grid, after, because Qt builds
    // the tab order from the order of creation. tabLeavesGrid relies on it.
    m_before = new QPushButton(QStringLiteral("Before"), m_window.get());
    m_before->setGeometry(10, 5, 100, 30);
    m_grid = new StringGrid(8, 2, m_window.get());
    m_grid->setGeometry(0, 40, 1282, 105);
    // Seven columns of 156 and one of 172 make 1264, within the grid's width of 1282, and two rows
    // of 50 make 100 of its 105. The mouse and colour tests need their cells in view.
    for (int col = 0; col < 8; ++col)
        m_grid->setCellWidth(col, col < 7 ? 156 : 172);
    for (int row = 0; row < 2; ++row)
        m_grid->setCellHeight(row, 50);
    m_grid->setFont(hookelab::labFont(hookelab::LabFamily::TimesNewRoman, 20));
    m_after = new QPushButton(QStringLiteral("After"), m_window.get());
    m_after->setGeometry(10, 150, 100, 30);

    m_filter = true;
    m_seen.clear();
    m_seenOpen.clear();
    // The key comes by reference, and setting it to the null character is how the handler rejects
    // it. The lambda reads m_grid through this at each call, so it follows the grid of the current
    // case.
    m_grid->setKeyPressHandler([this](QObject* sender, QChar& key) {
        QCOMPARE(sender, m_grid);
        // Recorded before the filter can overwrite the key, so rejected characters appear in
        // m_seen as well.
        m_seen.append(key);
        m_seenOpen.append(m_grid->isEditing());
        // Digits, the comma and Backspace (8) pass. Backspace has to be listed because deleting
        // goes through the handler too; without it "123\b" would stay "123".
        const bool allowed = (key >= u'0' && key <= u'9') || key == u',' || key == QChar(8);
        if (m_filter && !allowed)
            key = QChar(0);
    });

    m_window->show();
    // Qt reports no focus widget until the window is active, so the focus can be set and checked
    // only after this wait. If it fails, Qt Test skips the test function for this case.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_grid->setFocus();
    QCOMPARE(focused(), m_grid);
}

void TestStringGrid::cleanup() {
    // Deletes the grid and any open editor too, so no selection, text or handler reaches the next
    // case.
    m_window.reset();
}

// Types each character with the key that makes it, into whatever has the focus.
void TestStringGrid::type(const QString& keys) {
    // The focus is looked up for every character: in "12,5" the 1 goes to the grid and opens the
    // editor, and the rest go to the editor.
    for (QChar key : keys) {
        // This overload of keyClick finds the key from a Latin-1 character, so "\b", "\r" and
        // "\x1b" press Backspace, Enter and Escape. Characters outside Latin-1 cannot be typed
        // this way.
        QTest::keyClick(focused(), key.toLatin1());
        // The cell always holds what its editor shows, also halfway through editing.
        if (m_grid->isEditing())
            QCOMPARE(m_grid->cellText(m_grid->currentColumn(), m_grid->currentRow()),
                     m_grid->editor()->text());
    }
}

// Takes the column first, as the grid's own methods do, while the model's index() takes the row
// first. The point is in viewport coordinates, so clicks go to the viewport and highlight() maps
// it before reading a pixel.
QPoint TestStringGrid::cellCentre(int col, int row) const {
    return m_grid->visualRect(m_grid->model()->index(row, col)).center();
}

// Each row gives the cell's text beforehand, the keys, the text afterwards, whether the editor is
// then open and what it has selected. The last is compared only when the editor is open.
void TestStringGrid::typing_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("selected");

    QTest::newRow("digits and separator") << ""
                                          << "12,5"
                                          << "12,5" << true << "";
    QTest::newRow("several separators") << ""
                                        << "1,,2"
                                        << "1,,2" << true << "";
    // The first character opens the editor with the old text selected, so the 7 replaces 42
    // instead of giving 427.
    QTest::newRow("digit replaces the text") << "42"
                                             << "7"
                                             << "7" << true << "";
    // Backspace opens the editor the same way and deletes the selected text, so both digits go at
    // once rather than just the 2.
    QTest::newRow("backspace empties") << "42"
                                       << "\b"
                                       << "" << true << "";
    QTest::newRow("backspace while editing") << ""
                                             << "123\b"
                                             << "12" << true << "";
    QTest::newRow("letters, space, minus dropped") << ""
                                                   << "1a 2-3Z"
                                                   << "123" << true << "";
    QTest::newRow("full stop dropped") << ""
                                       << "1.5"
                                       << "15" << true << "";
    // The editor opens before the handler drops the x, so it stays open with 42 unchanged and
    // still selected.
    QTest::newRow("rejected letter opens the editor") << "42"
                                                      << "x"
                                                      << "42" << true << "42";
    // Enter is code 13, below the space, so it does not open the editor, yet the handler is still
    // given it.
    QTest::newRow("enter does not open") << "42"
                                         << "\r"
                                         << "42" << false << "";
    QTest::newRow("enter does not close") << ""
                                          << "1\r2"
                                          << "12" << true << "";
    QTest::newRow("escape does not open") << "42"
                                          << "\x1b"
                                          << "42" << false << "";
    QTest::newRow("escape keeps the text") << ""
                                           << "12\x1b"
                                           << "12" << true << "";
}

// Cell (0, 0) is current in a new grid, so the keys land there without a call to setCurrentCell.
void TestStringGrid::typing() {
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(bool, editing);
    QFETCH(QString, selected);

    m_grid->setCellText(0, 0, before);
    type(keys);
    QCOMPARE(m_grid->cellText(0, 0), after);
    QCOMPARE(m_grid->isEditing(), editing);
    if (editing)
        QCOMPARE(m_grid->editor()->selectedText(), selected);

    // The handler saw every character, and those that open the editor only once it was open.
    QCOMPARE(m_seen, keys);
    // Only characters from the space upwards, and Backspace, must find the editor open. For "1\r2"
    // that checks entries 0 and 2 and passes over the Enter; for a lone "\r" nothing is checked.
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (keys[i] >= u' ' || keys[i] == QChar(8))
            QVERIFY(m_seenOpen[i]);
}

// Ctrl+Backspace types 127, which counts among the printable codes that open the editor
// before the handler drops them.
void TestStringGrid::ctrlBackspaceOpensTheEditor() {
    m_grid->setCellText(0, 0, QStringLiteral("42"));
    QTest::keyClick(m_grid, Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(m_seen, QString(QChar(127)));
    QCOMPARE(m_seenOpen, QList<bool>{true});
    QVERIFY(m_grid->isEditing());
    QCOMPARE(m_grid->cellText(0, 0), QStringLiteral("42"));
    // The selection survives because 127 was dropped and never reached the text; had it acted as a
    // deletion, the cell would be empty.
    QCOMPARE(m_grid->editor()->selectedText(), QStringLiteral("42"));
}

// What a key types with Alt, AltGr or Meta held goes to the handler like any typed character,
// in an open editor and into a cell not yet being edited.
void TestStringGrid::chordsTypeThroughTheHandler_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    // Every row starts from the text "12", so an unchanged "12" afterwards means that the handler
    // dropped the character.
    const int alt = Qt::AltModifier;
    QTest::newRow("Alt+a") << true << int(Qt::Key_A) << alt << "a"
                           << "12";
    QTest::newRow("Alt+b") << true << int(Qt::Key_B) << alt << "b"
                           << "12";
    QTest::newRow("Alt+x") << true << int(Qt::Key_X) << alt << "x"
                           << "12";
    QTest::newRow("Alt+minus") << true << int(Qt::Key_Minus) << alt << "-"
                               << "12";
    QTest::newRow("Alt+Shift+A") << true << int(Qt::Key_A)
                                 << int(Qt::AltModifier | Qt::ShiftModifier) << "A"
                                 << "12";
    // An accepted character is inserted, not just tolerated: with the caret behind 12, the 3 makes
    // 123.
    QTest::newRow("Alt+digit types the digit") << true << int(Qt::Key_3) << alt << "3"
                                               << "123";
    QTest::newRow("Meta+a") << true << int(Qt::Key_A) << int(Qt::MetaModifier) << "a"
                            << "12";
    // Windows reports AltGr as Ctrl and Alt together, X11 can report it as the group switch. Both
    // must count as typing, not as a Ctrl chord, so both rows expect the handler to get the euro
    // sign.
    QTest::newRow("AltGr as Ctrl+Alt")
        << true << int(Qt::Key_E) << int(Qt::ControlModifier | Qt::AltModifier) << "€"
        << "12";
    QTest::newRow("AltGr as the group switch")
        << true << int(Qt::Key_E) << int(Qt::GroupSwitchModifier) << "€"
        << "12";
    // The rejected letter still leaves the editor open, as it does when typed without Alt.
    QTest::newRow("Alt+a opens a closed cell") << false << int(Qt::Key_A) << alt << "a"
                                               << "12";
}

void TestStringGrid::chordsTypeThroughTheHandler() {
    QFETCH(bool, open);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, after);

    m_grid->setCellText(0, 0, QStringLiteral("12"));
    if (open) {
        QTest::keyClick(focused(), Qt::Key_F2);
        // F2 selects the whole text. End drops the selection and puts the caret behind it; without
        // this step Alt+3 would replace 12 and leave "3".
        QTest::keyClick(focused(), Qt::Key_End);
        QVERIFY(m_grid->isEditing());
    }
    // sendKeyEvent takes the text apart from the key, which keyClick does not. The euro sign needs
    // this, as it lies outside Latin-1 and is sent here with the E key.
    QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key(key), text,
                        Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_seen, text);
    QCOMPARE(m_grid->cellText(0, 0), after);
    QVERIFY(m_grid->isEditing());
}

// Chords that type nothing reach the window's shortcuts, also from an open editor.
void TestStringGrid::chordsThatTypeNothingStayShortcuts_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Alt+F4") << false << int(Qt::Key_F4) << int(Qt::AltModifier);
    QTest::newRow("Alt+F4 while editing") << true << int(Qt::Key_F4) << int(Qt::AltModifier);
    QTest::newRow("Ctrl+Tab") << false << int(Qt::Key_Tab) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Tab while editing") << true << int(Qt::Key_Tab) << int(Qt::ControlModifier);
}

void TestStringGrid::chordsThatTypeNothingStayShortcuts() {
    QFETCH(bool, open);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    // Belongs to the window, not the grid, so it fires only if neither the grid nor its editor
    // claims the chord first. It is destroyed at the end of the function, before cleanup deletes
    // its parent.
    QShortcut shortcut(QKeySequence(key | modifiers), m_window.get());
    int fired = 0;
    connect(&shortcut, &QShortcut::activated, this, [&] { ++fired; });
    m_grid->setCellText(0, 0, QStringLiteral("12"));
    if (open)
        QTest::keyClick(focused(), Qt::Key_F2);
    // Confirms the starting state: if F2 had not opened the editor, the "while editing" rows would
    // merely repeat the others.
    QCOMPARE(m_grid->isEditing(), open);
    QTest::keyClick(focused(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Exactly one: the chord was neither swallowed by the grid or editor nor handled twice.
    QCOMPARE(fired, 1);
    QCOMPARE(m_seen, QString());
    QCOMPARE(m_grid->cellText(0, 0), QStringLiteral("12"));
}

// Ctrl with a letter reaches the handler as a control character. Dropped, it has no effect; passed
// on, it copies, pastes or cuts. The clipboard starts as "999" in each row, so a copy or cut shows
// as "12" there.
void TestStringGrid::ctrlCharacters_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("clipboard");

    QTest::newRow("Ctrl+C dropped") << int(Qt::Key_C) << true << "12"
                                    << "999";
    QTest::newRow("Ctrl+V dropped") << int(Qt::Key_V) << true << "12"
                                    << "999";
    QTest::newRow("Ctrl+X dropped") << int(Qt::Key_X) << true << "12"
                                    << "999";
    QTest::newRow("Ctrl+Z dropped") << int(Qt::Key_Z) << true << "12"
                                    << "999";
    QTest::newRow("Ctrl+C passed") << int(Qt::Key_C) << false << "12"
                                   << "12";
    // F2 left the whole text selected, so the paste replaces 12 and gives 999 rather than 12999.
    QTest::newRow("Ctrl+V passed") << int(Qt::Key_V) << false << "999"
                                   << "999";
    QTest::newRow("Ctrl+X passed") << int(Qt::Key_X) << false << ""
                                   << "12";
}

void TestStringGrid::ctrlCharacters() {
    QFETCH(int, key);
    QFETCH(bool, filter);
    QFETCH(QString, after);
    QFETCH(QString, clipboard);

    QGuiApplication::clipboard()->setText(QStringLiteral("999"));
    // Checks that the clipboard itself works here, so that a later mismatch comes from the grid's
    // handling.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("999"));
    m_filter = filter;
    m_grid->setCellText(0, 0, QStringLiteral("12"));
    QTest::keyClick(focused(), Qt::Key_F2);
    QVERIFY(m_grid->isEditing());
    QCOMPARE(m_grid->editor()->selectedText(), QStringLiteral("12"));

    QTest::keyClick(focused(), Qt::Key(key), Qt::ControlModifier);
    // Ctrl with a letter types the letter's place in the alphabet: C gives 3, V 22, X 24 and Z 26.
    QCOMPARE(m_seen, QString(QChar(key - Qt::Key_A + 1)));
    QCOMPARE(m_grid->cellText(0, 0), after);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

// These older clipboard chords type no character, so they never reach the handler and work even
// with the filter on. That is why "abc" can be pasted into a cell where typed letters are dropped.
void TestStringGrid::clipboardKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("clipboard");

    QTest::newRow("Shift+Insert pastes letters")
        << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "abc"
        << "abc";
    QTest::newRow("Shift+Delete cuts") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << ""
                                       << "12";
    QTest::newRow("Ctrl+Insert copies") << int(Qt::Key_Insert) << int(Qt::ControlModifier) << "12"
                                        << "12";
}

void TestStringGrid::clipboardKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, after);
    QFETCH(QString, clipboard);

    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    m_grid->setCellText(0, 0, QStringLiteral("12"));
    QTest::keyClick(focused(), Qt::Key_F2);
    QTest::keyClick(focused(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_grid->cellText(0, 0), after);
    // The clipboard held "abc" before the key, so "12" here proves that the selected text was
    // copied or cut.
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QVERIFY(m_seen.isEmpty());
}

// A cell of a hundred thousand characters edits as a short one does, though its editor only
// ever lays out a few thousand of them at a time.
void TestStringGrid::aLongTextIsEditedWhole_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("keys"); // space-separated
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("clipboardAfter");
    // 100,000 characters: 50,000 ones, a 5, then 49,999 sevens. As the halves differ and the
    // middle is marked, a lost, doubled or misplaced part shows up in the comparison.
    const QString whole =
        QString(50000, QLatin1Char('1')) + QLatin1Char('5') + QString(49999, QLatin1Char('7'));
    QTest::newRow("a digit replaces it all") << whole << ""
                                             << "3"
                                             << "3"
                                             << "";
    QTest::newRow("Backspace empties it") << whole << ""
                                          << "BS"
                                          << ""
                                          << "";
    QTest::newRow("Delete empties it") << whole << ""
                                       << "Del"
                                       << ""
                                       << "";
    // End must reach the end of the whole cell, not just of the part that the editor holds at the
    // time.
    QTest::newRow("End, then a digit after all of it") << whole << ""
                                                       << "End 3" << whole + "3"
                                                       << "";
    QTest::newRow("Home, then a digit before all of it") << whole << ""
                                                         << "Home 3"
                                                         << "3" + whole << "";
    // Right leaves the caret behind the first character and Backspace removes that one, so the
    // result is the text from index 1 on.
    QTest::newRow("Home, Right, Backspace") << whole << ""
                                            << "Home Right BS" << whole.mid(1) << "";
    // The caret stands before the last 7, so Backspace takes the 7 in front of it. The expected
    // text therefore drops the last two characters and puts one 7 back.
    QTest::newRow("End, Left, Backspace") << whole << ""
                                          << "End Left BS" << whole.left(whole.size() - 2) + "7"
                                          << "";
    // From the start, 5000 single steps put the caret at index 5000, and the 3 goes in there. This
    // checks that the caret's place in the whole text stays right as the editor moves on to other
    // parts.
    QTest::newRow("right across the part on view")
        << whole << ""
        << QStringLiteral("Home ") + QStringLiteral("Right ").repeated(5000) + QStringLiteral("3")
        << whole.left(5000) + "3" + whole.mid(5000) << "";
    QTest::newRow("Ctrl+Insert copies it all") << whole << "x"
                                               << "CtrlIns" << whole << whole;
    QTest::newRow("Shift+Delete cuts it all") << whole << "x"
                                              << "ShiftDel"
                                              << "" << whole;
    QTest::newRow("Shift+Insert pastes over it all") << whole << "42"
                                                     << "ShiftIns"
                                                     << "42"
                                                     << "42";
    // End first drops the selection that F2 made, so the paste goes behind 12 instead of replacing
    // it.
    QTest::newRow("a long paste after a short text, then a digit")
        << "12" << whole << "End ShiftIns 3"
        << "12" + whole + "3" << whole;
    QTest::newRow("a long paste, then Home and a digit") << "12" << whole << "End ShiftIns Home 3"
                                                         << "312" + whole << whole;
}

// Does not use type(), whose check that cell and editor hold the same text is true only for texts
// the editor can hold whole.
void TestStringGrid::aLongTextIsEditedWhole() {
    QFETCH(QString, before);
    QFETCH(QString, clipboard);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(QString, clipboardAfter);

    QGuiApplication::clipboard()->setText(clipboard);
    m_grid->setCellText(0, 0, before);
    QTest::keyClick(focused(), Qt::Key_F2);
    QVERIFY(m_grid->isEditing());
    // Names for the keys that cannot be written as one character. A token not listed here is typed
    // by its first character, so "3" presses the digit.
    const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> named{
        {"BS", {Qt::Key_Backspace, Qt::NoModifier}},
        {"Del", {Qt::Key_Delete, Qt::NoModifier}},
        {"End", {Qt::Key_End, Qt::NoModifier}},
        {"Home", {Qt::Key_Home, Qt::NoModifier}},
        {"Left", {Qt::Key_Left, Qt::NoModifier}},
        {"Right", {Qt::Key_Right, Qt::NoModifier}},
        {"CtrlIns", {Qt::Key_Insert, Qt::ControlModifier}},
        {"ShiftDel", {Qt::Key_Delete, Qt::ShiftModifier}},
        {"ShiftIns", {Qt::Key_Insert, Qt::ShiftModifier}}};
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (named.contains(key))
            QTest::keyClick(focused(), named[key].first, named[key].second);
        else
            QTest::keyClick(focused(), key.at(0).toLatin1());
        // Checked after every key, since a paste or a jump to either end could load too much for a
        // moment and shrink again. The failure message gives the length reached.
        QVERIFY2(m_grid->editor()->text().size() <= 8192,
                 qPrintable(QString::number(m_grid->editor()->text().size())));
    }
    // Compared first so that a wrong length is reported as two numbers before two texts of 100,000
    // characters are compared.
    QCOMPARE(m_grid->cellText(0, 0).size(), after.size());
    QCOMPARE(m_grid->cellText(0, 0), after);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
}

// The editor's own menu, opened on a long cell whose whole text is selected, copies and deletes
// all of it.
void TestStringGrid::theContextMenuActsOnAllOfALongText() {
    const QString whole = QString(50000, QLatin1Char('1')) + QString(50000, QLatin1Char('7'));
    // Each entry is the start of an action's text, with the & that marks its shortcut letter where
    // it has one. The rest may hold a key name, hence startsWith below.
    for (const char* entry : {"&Copy", "Delete"}) {
        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        m_grid->setCellText(0, 0, whole);
        // Needed in the second round, because the Down key at the end of the first moved to row 1.
        // F2 must open the editor on the long cell.
        m_grid->setCurrentCell(0, 0);
        QTest::keyClick(focused(), Qt::Key_F2);
        QLineEdit* editor = m_grid->editor();
        QVERIFY(editor);
        // The keyboard variant stands for the menu key. It is sent straight to the editor so that
        // the menu is the editor's and not the grid's.
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                    editor->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(editor, &menuEvent);
        QMenu* menu = nullptr;
        // The menu appears without blocking the test, so this runs the event loop until a popup is
        // active and stores it in the same expression.
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QAction* action = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->text().startsWith(QLatin1String(entry)))
                action = a;
        }
        QVERIFY(action);
        // Triggered before the menu closes, because a menu may delete itself on closing and take
        // its actions with it.
        action->trigger();
        menu->close();
        if (qstrcmp(entry, "&Copy") == 0) {
            QCOMPARE(QGuiApplication::clipboard()->text(), whole);
            QCOMPARE(m_grid->cellText(0, 0), whole);
        } else {
            QCOMPARE(m_grid->cellText(0, 0), QString());
        }
        // Ends editing by moving to row 1, so the next round can set the text and open an editor
        // with everything selected again. The key goes to the editor directly, whatever closing
        // the menu did to the focus.
        QTest::keyClick(editor, Qt::Key_Down);
    }
}

// Points hold the column in x and the row in y. With the editor open, keys that change the row
// close it, while Left and End stay inside it and move the caret.
void TestStringGrid::navigation_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("editingAfter");

    const int none = Qt::NoModifier;
    QTest::newRow("down ends editing")
        << QPoint(2, 0) << true << int(Qt::Key_Down) << none << QPoint(2, 1) << false;
    QTest::newRow("up ends editing")
        << QPoint(2, 1) << true << int(Qt::Key_Up) << none << QPoint(2, 0) << false;
    // With two rows, a page is a single step from row 0 to row 1.
    QTest::newRow("page down ends editing")
        << QPoint(2, 0) << true << int(Qt::Key_PageDown) << none << QPoint(2, 1) << false;
    QTest::newRow("page up ends editing")
        << QPoint(2, 1) << true << int(Qt::Key_PageUp) << none << QPoint(2, 0) << false;
    // There is no row to move to, so the current cell stays and its editor stays open too.
    QTest::newRow("down on the last row")
        << QPoint(2, 1) << true << int(Qt::Key_Down) << none << QPoint(2, 1) << true;
    QTest::newRow("left moves the caret")
        << QPoint(2, 0) << true << int(Qt::Key_Left) << none << QPoint(2, 0) << true;
    QTest::newRow("end moves the caret")
        << QPoint(2, 0) << true << int(Qt::Key_End) << none << QPoint(2, 0) << true;
    QTest::newRow("enter while editing")
        << QPoint(2, 0) << true << int(Qt::Key_Return) << none << QPoint(2, 0) << true;
    QTest::newRow("left") << QPoint(2, 0) << false << int(Qt::Key_Left) << none << QPoint(1, 0)
                          << false;
    QTest::newRow("right") << QPoint(2, 0) << false << int(Qt::Key_Right) << none << QPoint(3, 0)
                           << false;
    QTest::newRow("right at the edge")
        << QPoint(7, 0) << false << int(Qt::Key_Right) << none << QPoint(7, 0) << false;
    QTest::newRow("down") << QPoint(2, 0) << false << int(Qt::Key_Down) << none << QPoint(2, 1)
                          << false;
    QTest::newRow("home") << QPoint(2, 1) << false << int(Qt::Key_Home) << none << QPoint(0, 1)
                          << false;
    QTest::newRow("end") << QPoint(2, 1) << false << int(Qt::Key_End) << none << QPoint(7, 1)
                         << false;
    // Ctrl adds the move to the first row; plain Home above stays in row 1.
    QTest::newRow("ctrl+home") << QPoint(2, 1) << false << int(Qt::Key_Home)
                               << int(Qt::ControlModifier) << QPoint(0, 0) << false;
    QTest::newRow("enter") << QPoint(2, 0) << false << int(Qt::Key_Return) << none << QPoint(2, 0)
                           << false;
}

void TestStringGrid::navigation() {
    QFETCH(QPoint, from);
    QFETCH(bool, editing);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPoint, to);
    QFETCH(bool, editingAfter);

    m_grid->setCurrentCell(from.x(), from.y());
    m_grid->setCellText(from.x(), from.y(), QStringLiteral("35"));
    if (editing)
        QTest::keyClick(focused(), Qt::Key_F2);
    QCOMPARE(m_grid->isEditing(), editing);

    QTest::keyClick(focused(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QPoint(m_grid->currentColumn(), m_grid->currentRow()), to);
    QCOMPARE(m_grid->isEditing(), editingAfter);
    // Checks the cell that was left, not the new one: closing the editor keeps its text.
    QCOMPARE(m_grid->cellText(from.x(), from.y()), QStringLiteral("35"));
    // Without an editor the grid keeps the focus, and one cell alone is selected.
    QCOMPARE(focused(), editingAfter ? static_cast<QWidget*>(m_grid->editor()) : m_grid);
    QCOMPARE(m_grid->selectionModel()->selectedIndexes(), QModelIndexList{m_grid->currentIndex()});
    // F2 had selected 35, and a caret move clears that. The Enter and last-row cases also stay in
    // the editor but are not checked for their selection.
    if (editing && (key == Qt::Key_Left || key == Qt::Key_End))
        QCOMPARE(m_grid->editor()->selectedText(), QString()); // the caret moved instead
}

void TestStringGrid::tabLeavesGrid_data() {
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("backwards");

    QTest::newRow("tab") << false << false;
    QTest::newRow("shift+tab") << false << true;
    QTest::newRow("tab while editing") << true << false;
    QTest::newRow("shift+tab while editing") << true << true;
}

void TestStringGrid::tabLeavesGrid() {
    QFETCH(bool, editing);
    QFETCH(bool, backwards);

    // Typing opens the editor here instead of F2, so there is also new text that Tab must not
    // lose.
    if (editing)
        type(QStringLiteral("5"));
    QCOMPARE(m_grid->isEditing(), editing);
    // Qt delivers Shift with Tab as a key of its own, Key_Backtab, so sending Key_Tab with Shift
    // would not be the same event.
    if (backwards)
        QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), backwards ? m_before : m_after);
    QVERIFY(!m_grid->isEditing());
    // Tab leaves the grid altogether: it does not step to the next cell, also when it is pressed
    // in the editor.
    QCOMPARE(QPoint(m_grid->currentColumn(), m_grid->currentRow()), QPoint(0, 0));
    QCOMPARE(m_grid->cellText(0, 0), editing ? QStringLiteral("5") : QString());
    // Tab is character 9; it must be taken as a focus change before the handler could see it.
    QVERIFY(!m_seen.contains(QChar(9)));
}

// The anchor is column 1, row 0. Two steps right and one down with Shift make column 3, row 1
// current, so the range covers columns 1 to 3 of both rows.
void TestStringGrid::keyboardRange() {
    m_grid->setCurrentCell(1, 0);
    QTest::keyClick(m_grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(m_grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(m_grid, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(QPoint(m_grid->currentColumn(), m_grid->currentRow()), QPoint(3, 1));
    const QItemSelection range = m_grid->selectionModel()->selection();
    // Counts rectangles, not cells: the six selected cells must form one block.
    QCOMPARE(range.size(), 1);
    QCOMPARE(range.first().topLeft(), m_grid->model()->index(0, 1));
    QCOMPARE(range.first().bottomRight(), m_grid->model()->index(1, 3));

    // Back over the anchor the range turns round it; a plain move drops it.
    QTest::keyClick(m_grid, Qt::Key_Home, Qt::ShiftModifier);
    // Shift+Home moves the current cell to column 0 of row 1 while the anchor stays at column 1,
    // row 0. The range becomes columns 0 to 1, so column 1 is now its right edge.
    QCOMPARE(m_grid->selectionModel()->selection().first().topLeft(), m_grid->model()->index(0, 0));
    QCOMPARE(m_grid->selectionModel()->selection().first().bottomRight(),
             m_grid->model()->index(1, 1));
    // From column 0, row 1, this goes to column 1, row 1, and only that cell remains selected.
    QTest::keyClick(m_grid, Qt::Key_Right);
    QCOMPARE(m_grid->selectionModel()->selectedIndexes(),
             QModelIndexList{m_grid->model()->index(1, 1)});
}

void TestStringGrid::mousePress() {
    m_grid->setCellText(5, 1, QStringLiteral("12,5"));
    // Selects columns 0 and 1 of row 0, so the click that follows has a range to clear.
    QTest::keyClick(m_grid, Qt::Key_Right, Qt::ShiftModifier);

    // Another cell, from another control: the grid takes the focus, the cell becomes current
    // and alone selected, but it is not edited.
    m_after->setFocus();
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cellCentre(5, 1));
    QCOMPARE(QPoint(m_grid->currentColumn(), m_grid->currentRow()), QPoint(5, 1));
    QCOMPARE(m_grid->selectionModel()->selectedIndexes(), QModelIndexList{m_grid->currentIndex()});
    QVERIFY(!m_grid->isEditing());
    QCOMPARE(focused(), m_grid);

    // The current cell again: its editor opens with the text selected.
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cellCentre(5, 1));
    QVERIFY(m_grid->isEditing());
    QCOMPARE(focused(), m_grid->editor());
    QCOMPARE(m_grid->editor()->selectedText(), QStringLiteral("12,5"));
    // The editor covers its cell exactly, with no margin and no overlap on the neighbours.
    QCOMPARE(m_grid->editor()->geometry(), m_grid->visualRect(m_grid->currentIndex()));

    // A press on another cell ends editing there and keeps the focus in the grid.
    type(QStringLiteral("3"));
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cellCentre(0, 0));
    QVERIFY(!m_grid->isEditing());
    QCOMPARE(focused(), m_grid);
    QCOMPARE(QPoint(m_grid->currentColumn(), m_grid->currentRow()), QPoint(0, 0));
    QCOMPARE(m_grid->cellText(5, 1), QStringLiteral("3"));
}

void TestStringGrid::highlight_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("grid focused") << "grid";
    QTest::newRow("button focused") << "button";
    QTest::newRow("other window active") << "window";
}

// The colours must be the same whether the grid, a button or another window has the focus. The
// table only names the place; the branches below move the focus there.
void TestStringGrid::highlight() {
    QFETCH(QString, focus);

    // Inactive selection colours that differ from the active ones, which the grid never uses.
    QPalette palette = m_grid->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::gray);
    palette.setColor(QPalette::Inactive, QPalette::Base, Qt::yellow);
    m_grid->setPalette(palette);
    m_grid->setCurrentCell(2, 0);
    // Makes column 3 current and keeps column 2 in the range, so both kinds of selected cell can
    // be sampled.
    QTest::keyClick(m_grid, Qt::Key_Right, Qt::ShiftModifier);
    // Lives until the function ends, so it is still the active window when the grid is drawn. It
    // is shown only in the "window" case.
    QWidget other;
    if (focus == u"button")
        m_after->setFocus();
    if (focus == u"window") {
        other.show();
        other.activateWindow();
        // Activation takes time; without the wait the grid might be drawn while its own window
        // still counted as active.
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    QCOMPARE(m_grid->hasFocus(), focus == u"grid");

    const QImage image = m_grid->grab().toImage();
    // The image is of the whole grid, so the point is mapped from viewport to grid coordinates.
    // The cells are empty, so the centre pixel shows the background and not a piece of a digit.
    const auto colourAt = [&](int col, int row) {
        return image.pixelColor(m_grid->viewport()->mapTo(m_grid, cellCentre(col, row)));
    };
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    QCOMPARE(colourAt(3, 0), highlight); // current
    QCOMPARE(colourAt(2, 0), highlight); // rest of the range
    // The neighbours to the right of the range and below it must keep the plain background, so the
    // highlight does not spill over.
    QCOMPARE(colourAt(4, 0), base);
    QCOMPARE(colourAt(3, 1), base);
}

// Supplies a main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestStringGrid)
#include "test_string_grid.moc"
