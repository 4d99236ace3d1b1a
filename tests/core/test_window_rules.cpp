// The rules for placing windows and for the error box's caption and message.

#include "core/Centring.h"
#include "core/MessageText.h"

#include <QTest>

#include <limits>

using namespace hookelab;

Q_DECLARE_METATYPE(hookelab::Size)

namespace {

// The layout marks written readably in the tables: < is U+2068, > U+2069, ^ U+200B.
QString withMarks(QString text) {
    return text.replace(QLatin1Char('<'), QChar(0x2068))
        .replace(QLatin1Char('>'), QChar(0x2069))
        .replace(QLatin1Char('^'), QChar(0x200B));
}

} // namespace

class WindowRules : public QObject {
    Q_OBJECT
private slots:
    void centring_data() {
        QTest::addColumn<int>("desktopWidth");
        QTest::addColumn<int>("desktopHeight");
        QTest::addColumn<int>("outerWidth");
        QTest::addColumn<int>("outerHeight");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("full HD") << 1920 << 1080 << 1283 << 789 << 318 << 145;
        QTest::newRow("odd difference truncates") << 1600 << 900 << 1277 << 761 << 161 << 69;
        QTest::newRow("1280 wide desktop clamps at the left edge")
            << 1280 << 1024 << 1283 << 789 << 0 << 117;
        QTest::newRow("narrower by one pixel") << 1282 << 800 << 1283 << 789 << 0 << 5;
        QTest::newRow("smaller in both directions") << 800 << 600 << 1283 << 789 << 0 << 0;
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
        QCOMPARE(centredPosition(desktopWidth, desktopHeight, outerWidth, outerHeight),
                 (Point{x, y}));
    }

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
        QTest::newRow("no screen") << Size{0, 0} << photo << photo;
    }
    void largestOuterSize() {
        QFETCH(Size, available);
        QFETCH(Size, designed);
        QFETCH(Size, largest);
        QCOMPARE(hookelab::largestOuterSize(available, designed), largest);
    }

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
        QTest::newRow("dot first") << "/tmp/.hidden"
                                   << "";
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
        QVERIFY(QString::fromStdString(out).size() <= std::max<qsizetype>(maxChars, 1));
    }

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
        QTest::newRow("zero columns as one") << "abc" << 0 << 3;
    }
    void lineCount() {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QFETCH(int, lines);
        QCOMPARE(wrappedLineCount(text.toStdString(), std::size_t(columns)), std::size_t(lines));
    }

    // Each paragraph of a quote in its own isolate, balanced against what it holds, and a
    // break chance between its characters.
    void isolation_data() {
        QTest::addColumn<QString>("quote");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one character") << "4"
                                       << "<4>";
        QTest::newRow("digits") << "04"
                                << "<0^4>";
        QTest::newRow("override stays inside") << "\u202E04"
                                               << "<\u202E^0^4>";
        QTest::newRow("a closer of its own gets an opener") << "\u2069x"
                                                            << "<<>^x>";
        QTest::newRow("an opener left open is closed") << "\u2066x"
                                                       << "<\u2066^x>>";
        QTest::newRow("balanced pair needs nothing more") << "\u2067a\u2069"
                                                          << "<\u2067^a^>>";
        QTest::newRow("each line on its own") << "a\nb"
                                              << "<a>\n<b>";
        QTest::newRow("CR LF between") << "a\r\nb"
                                       << "<a>\r\n<b>";
        QTest::newRow("empty lines stay empty") << "\n\n"
                                                << "\n\n";
        QTest::newRow("paragraph separator") << "\u202Ea\u2029b"
                                             << "<\u202E^a>\u2029<b>";
        QTest::newRow("no break before a combining mark") << "e\u0301x"
                                                          << "<e\u0301^x>";
        QTest::newRow("none around a joiner") << "\U0001F468\u200D\U0001F469"
                                              << "<\U0001F468\u200D\U0001F469>";
    }
    void isolation() {
        QFETCH(QString, quote);
        QFETCH(QString, shown);
        shown = withMarks(shown);
        QCOMPARE(QString::fromStdString(isolatedQuote(quote.toStdString())), shown);
    }

    // The text of the box: whole while it fits, else the quote shortened in its middle just
    // enough; the full stop after the isolate.
    void fitting_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("quote");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("quoted");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("shown");
        const int any = std::numeric_limits<int>::max();
        QTest::newRow("whole when it fits") << "'"
                                            << "1,2"
                                            << "' is" << true << any << any << "'<1^,^2>' is.";
        QTest::newRow("whole exactly at the limit")
            << "'"
            << "abcdefghij"
            << "' is" << true << 1 << 16 << "'<a^b^c^d^e^f^g^h^i^j>' is.";
        QTest::newRow("cut as far as needed") << "'"
                                              << "abcdefghij"
                                              << "' is" << true << 1 << 12 << "'<a^b^…^h^i^j>' is.";
        QTest::newRow("lines count as well")
            << "'"
            << "a\nb\nc\nd\ne"
            << "' is" << true << 3 << 80 << "'<a>\n<b^…^d>\n<e>' is.";
        QTest::newRow("nothing of the quote left") << "'"
                                                   << "abcdefghij"
                                                   << "' is" << true << 1 << 3 << "'<…>' is.";
        QTest::newRow("an empty quote where even the rest does not fit")
            << "'"
            << ""
            << "' is" << true << 1 << 2 << "'' is.";
        QTest::newRow("stop after the closer") << "'"
                                               << "x"
                                               << "" << true << any << any << "'<x>.";
        QTest::newRow("no stop after a quote mark") << "'"
                                                    << "x"
                                                    << "'" << true << any << any << "'<x>'";
        QTest::newRow("own message whole")
            << "Floating point overflow"
            << ""
            << "" << false << any << any << "Floating point overflow.";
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
        shown = withMarks(shown);
        const BoxMessage message{before.toStdString(), quote.toStdString(), after.toStdString(),
                                 quoted};
        const TextRoom room{std::size_t(lines), std::size_t(columns)};
        QCOMPARE(QString::fromStdString(fittedBoxText(message, room)), shown);
    }
};

QTEST_APPLESS_MAIN(WindowRules)
#include "test_window_rules.moc"
