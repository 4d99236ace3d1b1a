// Usage: hookelab-shoot <output directory>
// Writes page1.png … page9.png (the main window's pages), photo1.png … photo9.png (the
// photo windows, as shown on the screen) and magnifier.png ("Рис3" with the left button held
// on its pointer's tip). Runs on the offscreen platform unless told otherwise.

#include "LabApplication.h"
#include "PhotoWindow.h"
#include "Unit1.h"
#include "widgets/PageContainer.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTextStream>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: hookelab-shoot <output directory>\n";
        return 2;
    }
    const QDir out(args[1]);
    if (!out.mkpath(QStringLiteral(".")))
        return 1;
    hookelab::setUpApplication(app);
    hookelab::createLabWindows();
    Form1->show();
    QApplication::processEvents();
    for (int i = 0; i < Form1->PageControl1->pageCount(); ++i) {
        Form1->PageControl1->setActivePageIndex(i);
        QApplication::processEvents();
        Form1->grab().save(out.filePath(QStringLiteral("page%1.png").arg(i + 1)));
    }
    int n = 1;
    for (auto* window : Form1->findChildren<hookelab::PhotoWindow*>(Qt::FindDirectChildrenOnly)) {
        window->showPhoto();
        QApplication::processEvents();
        window->grab().save(out.filePath(QStringLiteral("photo%1.png").arg(n++)));
        window->hide();
    }
    // "Рис3" with the magnifier over the ruler's edge at the pointer's tip (18.4 cm)
    if (auto* window = Form1->findChild<hookelab::PhotoWindow*>(QStringLiteral("Form4"))) {
        window->showPhoto();
        QApplication::processEvents();
        const QPointF at(254, 400);
        QMouseEvent press(QEvent::MouseButtonPress, at, window->Image1->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->Image1, &press);
        QApplication::processEvents();
        window->grab().save(out.filePath(QStringLiteral("magnifier.png")));
        QMouseEvent release(QEvent::MouseButtonRelease, at, window->Image1->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window->Image1, &release);
        window->hide();
    }
    hookelab::destroyLabWindows();
    return 0;
}
