// The rules for placing windows and for the error box's caption and message.

#include "core/Centring.h"
#include "core/MessageText.h"

#include <QTest>

using namespace hookelab;

Q_DECLARE_METATYPE(hookelab::Size)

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
    }
    void elision() {
        QFETCH(QString, text);
        QFETCH(int, maxChars);
        QFETCH(QString, shown);
        const std::string out = elideMiddle(text.toStdString(), static_cast<std::size_t>(maxChars));
        QCOMPARE(QString::fromStdString(out), shown);
        QVERIFY(QString::fromStdString(out).size() <= std::max<qsizetype>(maxChars, text.size()));
    }
};

QTEST_APPLESS_MAIN(WindowRules)
#include "test_window_rules.moc"
