// The rules for placing windows and for the error box's caption and message.

#include "core/Centring.h"
#include "core/MessageText.h"

#include <QTest>

#include <limits>

using namespace hookelab;

// Runs table-driven checks on free functions that centre and bound windows and that build the
// error box's title and text. Each _data slot fills the rows, and the slot of the same name then
// runs once per row, passing the inputs to one function and comparing the result. The text rules
// build on each other: message fixes when a full stop is added, elision how a text is cut in the
// middle, lineCount how many lines it takes, and the fitting rows combine all three. Text columns
// are QString, converted to UTF-8 or UTF-16 where the function needs it.
Q_DECLARE_METATYPE(hookelab::Size)

class WindowRules : public QObject {
    Q_OBJECT
private slots:
    // The position is half the difference between desktop and window, truncated and never
    // negative. Full HD gives (1920 − 1283) / 2 = 318.5, so 318, and (1080 − 789) / 2 = 145.5, so
    // 145.
    void centring_data() {
        QTest::addColumn<int>("desktopWidth");
        QTest::addColumn<int>("desktopHeight");
        QTest::addColumn<int>("outerWidth");
        QTest::addColumn<int>("outerHeight");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("full HD") << 1920 << 1080 << 1283 << 789 << 318 << 145;
        QTest::newRow("odd difference truncates") << 1600 << 900 << 1277 << 761 << 161 << 69;
        // Only x is clamped: 1280 − 1283 is negative and gives 0, while y is still centred at
        // (1024 − 789) / 2 = 117. The two directions are independent.
        QTest::newRow("1280 wide desktop clamps at the left edge")
            << 1280 << 1024 << 1283 << 789 << 0 << 117;
        QTest::newRow("narrower by one pixel") << 1282 << 800 << 1283 << 789 << 0 << 5;
        QTest::newRow("smaller in both directions") << 800 << 600 << 1283 << 789 << 0 << 0;
        // The whole desktop counts as one area, so the window straddles the join of the monitors:
        // (3840 − 387) / 2 gives 1726, left of the middle at 1920.
        QTest::newRow("two monitors side by side") << 3840 << 1080 << 387 << 645 << 1726 << 217;
        QTest::newRow("exactly the desktop") << 1283 << 789 << 1283 << 789 << 0 << 0;
    }
    void centring() {
        QFETCH(int, desktopWidth);
        QFETCH(int, desktopHeight);
        QFETCH(int, outerWidth);
        QFETCH(int, outerHeight);
        QFETCH(int, x);
        QFETCH(int, y);
        // The parentheses around the Point keep the comma inside its braces from being read as
        // another macro argument.
        QCOMPARE(centredPosition(desktopWidth, desktopHeight, outerWidth, outerHeight),
                 (Point{x, y}));
    }

    // In each direction the result is the larger of the available and the designed size. An area
    // of 640 × 456 against 387 × 645 therefore gives 640 × 645, which is neither of the two
    // inputs.
    void largestOuterSize_data() {
        QTest::addColumn<Size>("available");
        QTest::addColumn<Size>("designed");
        QTest::addColumn<Size>("largest");
        const Size photo{387, 645};
        QTest::newRow("work area of a large screen") << Size{1280, 994} << photo << Size{1280, 994};
        QTest::newRow("two screens side by side") << Size{3840, 1040} << photo << Size{3840, 1040};
        QTest::newRow("lower than designed") << Size{640, 456} << photo << Size{640, 645};
        QTest::newRow("narrower than designed") << Size{320, 1000} << photo << Size{387, 1000};
        QTest::newRow("smaller in both") << Size{320, 240} << photo << photo;
        // An available size of zero, as when there is no screen, falls back to the designed size
        // and never yields an empty bound.
        QTest::newRow("no screen") << Size{0, 0} << photo << photo;
    }
    void largestOuterSize() {
        QFETCH(Size, available);
        QFETCH(Size, designed);
        QFETCH(Size, largest);
        // The qualification is needed: inside the class the plain name finds this slot, which
        // hides the free function.
        QCOMPARE(hookelab::largestOuterSize(available, designed), largest);
    }

    // The title is the part after the last slash or backslash, cut at its first dot, with
    // everything after the first character lowered. "/opt/LabWork.v2" becomes "LabWork" and then
    // "Labwork". The first character is left alone, so a name starting in lower case stays that
    // way.
    void title_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/hookelab"
                               << "hookelab";
        QTest::newRow("cut at the first dot, rest lowered") << "/opt/LabWork.v2"
                                                            << "Labwork";
        QTest::newRow("first kept as it is") << "hOOKELAB"
                                             << "hookelab";
        QTest::newRow("upper first") << "C:\\Labs\\HOOKE.EXE"
                                     << "Hooke";
        // The cut falls before the first character, so the title is empty; callers have to expect
        // that.
        QTest::newRow("dot first") << "/tmp/.hidden"
                                   << "";
        // Lowering must work on characters and not on bytes, since each of these letters takes two
        // bytes in UTF-8.
        QTest::newRow("cyrillic") << "/home/u/ЛАБОРАТОРНАЯ.exe"
                                  << "Лабораторная";
        QTest::newRow("no directory") << "Lab"
                                      << "Lab";
        QTest::newRow("empty") << ""
                               << "";
    }
    void title() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(QString::fromStdString(applicationTitle(path.toStdString())), title);
    }

    // A full stop is added only when the last character sorts after the stop itself (0x2E). The
    // digit 5 (0x35) and letters gain one; the exclamation mark (0x21), the quote mark (0x27) and
    // the space (0x20) do not. An existing stop is not doubled, and an empty message stays empty.
    void message_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter gains a stop") << "Floating point overflow"
                                             << "Floating point overflow.";
        QTest::newRow("quote gains a stop") << "'1,2,3' is not a valid floating point value"
                                            << "'1,2,3' is not a valid floating point value.";
        QTest::newRow("stop kept") << "Done."
                                   << "Done.";
        QTest::newRow("characters before the stop are kept") << "Done!"
                                                             << "Done!";
        QTest::newRow("digit sorts after the stop") << "Error 5"
                                                    << "Error 5.";
        QTest::newRow("quote mark sorts before the stop") << "'a'"
                                                          << "'a'";
        QTest::newRow("space sorts before") << "Odd "
                                            << "Odd ";
        QTest::newRow("cyrillic letter") << "Ошибка"
                                         << "Ошибка.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void message() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(boxMessage(message.toStdString())), shown);
    }

    // A text longer than maxChars keeps maxChars − 1 characters around the ellipsis, and the tail
    // gets the odd one. With 8 places, 7 characters stay: 3 in front ("'12") and 4 behind ("'
    // is"). With 2 places the single character left comes from the end.
    void elision_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxChars");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short kept") << "abc" << 10 << "abc";
        QTest::newRow("exact kept") << "abcdefghij" << 10 << "abcdefghij";
        QTest::newRow("middle cut") << "abcdefghijk" << 5 << "ab…jk";
        QTest::newRow("characters, not bytes") << "жжжжжжжжжж" << 5 << "жж…жж";
        QTest::newRow("ends kept") << "'1234567890' is" << 8 << "'12…' is";
        QTest::newRow("room for two") << "abcdef" << 2 << "…f";
        QTest::newRow("room for the mark only") << "abcdef" << 1 << "…";
        QTest::newRow("no room still shows the mark") << "abcdef" << 0 << "…";
    }
    void elision() {
        QFETCH(QString, text);
        QFETCH(int, maxChars);
        QFETCH(QString, shown);
        const std::string out = elideMiddle(text.toStdString(), static_cast<std::size_t>(maxChars));
        QCOMPARE(QString::fromStdString(out), shown);
        // The bound is at least 1 because the mark is shown even for a limit of 0. size() counts
        // UTF-16 units, which equal characters here since each character in the rows takes one
        // unit.
        QVERIFY(QString::fromStdString(out).size() <= std::max<qsizetype>(maxChars, 1));
    }

    // Each stretch between breaks takes its length divided by the columns, rounded up, and at
    // least one line. Eleven characters in 5 columns take 3 lines; two stretches of 7 in 3 columns
    // take 3 each, 6 together. A break at the end still opens a line, so 300 breaks give 301.
    void lineCount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty is one line") << "" << 10 << 1;
        QTest::newRow("short") << "abc" << 10 << 1;
        QTest::newRow("exactly full") << "abcde" << 5 << 1;
        QTest::newRow("wraps") << "abcdefghijk" << 5 << 3;
        QTest::newRow("characters, not bytes") << "жжжжжж" << 3 << 2;
        QTest::newRow("line feed") << "a\nb" << 10 << 2;
        QTest::newRow("CR LF is one break") << "a\r\nb" << 10 << 2;
        QTest::newRow("CR CR is two") << "a\r\rb" << 10 << 3;
        QTest::newRow("empty lines count") << "\n\n\n" << 10 << 4;
        QTest::newRow("300 line breaks") << QString(300, QLatin1Char('\n')) << 80 << 301;
        QTest::newRow("line separator") << "a\u2028b" << 10 << 2;
        QTest::newRow("paragraph separator") << "a\u2029b" << 10 << 2;
        QTest::newRow("long lines between breaks") << "abcdefg\nhijklmn" << 3 << 6;
        // A width of zero is counted as one column, so "abc" takes 3 lines and nothing is divided
        // by zero.
        QTest::newRow("zero columns as one") << "abc" << 0 << 3;
    }
    void lineCount() {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QFETCH(int, lines);
        QCOMPARE(wrappedLineCount(text.toStdString(), std::size_t(columns)), std::size_t(lines));
    }

    // The box's text as its layout takes it: unit for unit, line breaks as line separators,
    // bidi controls as word joiners, everything else as it is.
    void layoutText_data() {
        // The laidOut column is written in shorthand: a bar stands for the line separator U+2028
        // and a tilde for the word joiner U+2060, both put in by the test before comparing.
        // Neither sign may therefore appear in a row as ordinary text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("laidOut");
        QTest::newRow("plain") << "'12' is."
                               << "'12' is.";
        QTest::newRow("letters of any script keep their place") << "'שלום سلام'"
                                                                << "'שלום سلام'";
        QTest::newRow("LF, CR, VT, FF, NEL") << "a\nb\rc\vd\fe\u0085f"
                                             << "a|b|c|d|e|f";
        // The pair is one break but still two units: CR becomes the separator and LF the joiner.
        // Dropping the LF would shift every later position against the original text.
        QTest::newRow("CR LF is one break") << "a\r\nb"
                                            << "a|~b";
        QTest::newRow("line and paragraph separators") << "a\u2028b\u2029c"
                                                       << "a|b|c";
        QTest::newRow("information separators") << "a\u001Cb\u001Dc\u001Ed"
                                                << "a|b|c|d";
        QTest::newRow("embeddings and overrides") << "\u202A\u202B\u202C\u202D\u202Ex"
                                                  << "~~~~~x";
        QTest::newRow("isolates") << "\u2066\u2067\u2068\u2069x"
                                  << "~~~~x";
        // Directional marks and zero-width characters are not among the controls replaced; only
        // embeddings, overrides and isolates, with their closing characters, are.
        QTest::newRow("marks and joiners stay") << "\u200E\u200F\u061C\u200D\u200B"
                                                << "\u200E\u200F\u061C\u200D\u200B";
        QTest::newRow("tab stays") << "a\tb"
                                   << "a\tb";
    }
    void layoutText() {
        QFETCH(QString, text);
        QFETCH(QString, laidOut);
        laidOut.replace(QLatin1Char('|'), QChar(0x2028)).replace(QLatin1Char('~'), QChar(0x2060));
        // utf16() gives a pointer to unsigned short, hence the cast. The view only borrows the
        // units of text, which stays alive and unchanged through the call.
        const std::u16string out = boxLayoutText(
            std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
        QCOMPARE(QString::fromUtf16(out.data(), qsizetype(out.size())), laidOut);
    }

    // The text of the box: whole while it fits, else the quote shortened in its middle just
    // enough; nothing added but the full stop and the ellipsis.
    void fitting_data() {
        // A message comes in three parts, and quoted tells which text may be cut: the quote alone
        // when true, the whole message when false. The stop depends on the last character of the
        // joined text, not of the quote.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("quote");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("quoted");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("shown");
        // The largest int stands for no limit, as lines and columns are int columns in the table
        // and become std::size_t only when the room is built.
        const int any = std::numeric_limits<int>::max();
        QTest::newRow("whole when it fits") << "'"
                                            << "1,2"
                                            << "' is" << true << any << any << "'1,2' is.";
        QTest::newRow("whole exactly at the limit")
            << "'"
            << "abcdefghij"
            << "' is" << true << 1 << 16 << "'abcdefghij' is.";
        // The surrounding "'" and "' is" and the stop take 6 of the 12 columns. Six are left for
        // the quote: the ellipsis and 5 letters, 2 in front and 3 behind.
        QTest::newRow("cut as far as needed") << "'"
                                              << "abcdefghij"
                                              << "' is" << true << 1 << 12 << "'ab…hij' is.";
        // Columns are plentiful here and the lines decide. Keeping 3 characters on each side
        // leaves two breaks, so 3 lines; one more at the end would bring back a third break and a
        // fourth line.
        QTest::newRow("lines count as well") << "'"
                                             << "a\nb\nc\nd\ne"
                                             << "' is" << true << 3 << 80 << "'a\nb…d\ne' is.";
        QTest::newRow("a long quote in a small room")
            << "'" << QString(100000, QLatin1Char('1')) << "' is" << true << 1 << 20
            << "'111111…1111111' is.";
        QTest::newRow("a long quote in a room of no bounds")
            << "'" << QString(100000, QLatin1Char('1')) << "' is" << true << any << any
            << "'" + QString(100000, QLatin1Char('1')) + "' is.";
        // The result is 7 characters for a room of 3: the parts around the quote are never cut, so
        // a very small room can be exceeded.
        QTest::newRow("nothing of the quote left") << "'"
                                                   << "abcdefghij"
                                                   << "' is" << true << 1 << 3 << "'…' is.";
        // With nothing to shorten, no ellipsis is put in, although the text does not fit.
        QTest::newRow("an empty quote where even the rest does not fit")
            << "'"
            << ""
            << "' is" << true << 1 << 2 << "'' is.";
        QTest::newRow("stop after the closer") << "'"
                                               << "x"
                                               << "" << true << any << any << "'x.";
        QTest::newRow("no stop after a quote mark") << "'"
                                                    << "x"
                                                    << "'" << true << any << any << "'x'";
        QTest::newRow("own message whole")
            << "Floating point overflow"
            << ""
            << "" << false << any << any << "Floating point overflow.";
        // The stop counts towards the limit: 4 letters, the ellipsis, 4 letters and the stop make
        // exactly 10.
        QTest::newRow("own message shortened as a whole") << "abcdefghijklmnopqrstuvwxyz"
                                                          << ""
                                                          << "" << false << 1 << 10 << "abcd…wxyz.";
    }
    void fitting() {
        QFETCH(QString, before);
        QFETCH(QString, quote);
        QFETCH(QString, after);
        QFETCH(bool, quoted);
        QFETCH(int, lines);
        QFETCH(int, columns);
        QFETCH(QString, shown);
        const BoxMessage message{before.toStdString(), quote.toStdString(), after.toStdString(),
                                 quoted};
        const TextRoom room{std::size_t(lines), std::size_t(columns)};
        QCOMPARE(QString::fromStdString(fittedBoxText(message, room)), shown);
    }
};

// No application object is created, so slots added here cannot rely on a screen or an event loop.
QTEST_APPLESS_MAIN(WindowRules)
#include "test_window_rules.moc"
