// Usage: hookelab-shoot <output directory>
// Writes page1.png … page9.png (the main window's pages), photo1.png … photo9.png (the
// photo windows, as shown on the screen) and magnifier1.png … magnifier9.png (each photo with
// the left button held on its pointer's tip; magnifier.png is "Рис3" again). Runs on the
// offscreen platform unless told otherwise.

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
    // Each photo with the magnifier held on its pointer's tip; magnifier.png is "Рис3" again.
    const QPointF tips[] = {{253, 284}, {253, 337}, {253, 400}, {253, 262}, {265, 353},
                            {253, 370}, {307, 410}, {307, 449}, {307, 487}};
    n = 1;
    for (auto* window : Form1->findChildren<hookelab::PhotoWindow*>(Qt::FindDirectChildrenOnly)) {
        const QPointF at = tips[(n - 1) % 9];
        window->showPhoto();
        QApplication::processEvents();
        QMouseEvent press(QEvent::MouseButtonPress, at, window->Image1->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->Image1, &press);
        QApplication::processEvents();
        const QImage shot = window->grab().toImage();
        shot.save(out.filePath(QStringLiteral("magnifier%1.png").arg(n)));
        if (n == 3)
            shot.save(out.filePath(QStringLiteral("magnifier.png")));
        QMouseEvent release(QEvent::MouseButtonRelease, at, window->Image1->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window->Image1, &release);
        window->hide();
        ++n;
    }
    hookelab::destroyLabWindows();
    return 0;
}
