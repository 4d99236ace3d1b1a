// The program as a whole process: it ends when the main window closes, and its title comes
// from the executable's own file name. Each case needs an event loop or a process of its own.

#include "LabFixture.h"
#include "Unit7.h"
#include "widgets/ErrorGuard.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

using namespace hookelab;
using namespace hookelab::testing;

class ProgramLifetime : public QObject {
    Q_OBJECT
private slots:
    // The rule itself is the core's (test_window_rules); here, that the running program applies
    // it to its own file name.
    void titleFollowsTheExecutableName_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("title");
        QTest::newRow("dotted, mixed case") << "LabWork.v2"
                                            << "Labwork";
    }
    void titleFollowsTheExecutableName() {
        QFETCH(QString, fileName);
        QFETCH(QString, title);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(fileName);
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOOKELAB_TEST_PRINT_TITLE"), QStringLiteral("1"));
        process.setProcessEnvironment(env);
        process.start(copy, {});
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).trimmed(), title);
    }

    // Last: once the lab's event loop has ended, this process runs no further loops.
    void closingTheMainWindowEndsTheProgram() {
        startLab();
        Form1->Button12Click(nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(Form7));
        QTimer::singleShot(0, Form1, [] { Form1->close(); });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        stopLab();
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("HOOKELAB_TEST_PRINT_TITLE")) {
        QTextStream(stdout) << applicationTitleText() << '\n';
        return 0;
    }
    ProgramLifetime test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_program_lifetime.moc"
