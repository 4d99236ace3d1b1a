#include "LabApplication.h"

#include "ScreenFit.h"
#include "StartupGuard.h"
#include "Unit1.h"
#include "Unit10.h"
#include "Unit1Layout.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "Unit9.h"
#include "platform/Desktop.h"
#include "platform/Memory.h"
#include "widgets/LabFonts.h"
#include "widgets/MinimisedTogether.h"
#include "widgets/PictureStore.h"
#include "widgets/SmallScalePainting.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

namespace hookelab {

namespace {

// The title page's pictures are decoded on another thread while the windows are made, so the
// first frame does not wait for them.
void prepareTitlePictures() {
    const QScreen* screen = screenTheMainWindowLandsOn();
    if (!screen)
        return;
    for (const layout::Control& control : layout::mainWindowControls())
        if (control.kind == layout::Kind::Picture && control.page == 0)
            PictureStore::instance().prepare(QString::fromUtf8(control.text),
                                             screen->devicePixelRatio());
}

// Read as the PNG it is: a QIcon made from the file name, or a reader left to tell the format
// from the bytes, loads the GIF, ICO and JPEG plugins on the way, which the lab never uses.
QIcon windowIcon() {
    QImageReader reader(QStringLiteral(":/icon/hookelab-32.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

} // namespace

void setUpApplication(QApplication& app) {
    registerLabFonts();
    // Registering read all of each font; what its faces read later comes back from the file.
    for (const QString& file : bundledFontFiles()) {
        const QResource font(file);
        platform::releaseReadOnlyFileBytes(font.data(), std::size_t(font.size()));
    }
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(style);
    app.setPalette(app.style()->standardPalette());
    app.setFont(windowDefaultFont());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.hookelab.Hookelab"));
    app.setWindowIcon(windowIcon());
    if (const QScreen* screen = screenTheMainWindowLandsOn();
        screen && screen->devicePixelRatio() < 1 && !paintsBelowRatioOne())
        drawBelowRatioOne(app);
}

void createLabWindows() {
    Form1 = new TForm1;
    // Its scale is fixed for the program's lifetime; where the screen shrinks, it is moved back in.
    keepInsideWorkAreaOnScreenChanges(Form1);
    // The main window's children: they go when it goes. On the desktop they are windows of
    // their own, with no task-bar entries, hidden while the main window is minimised.
    Form2 = new TForm2(Form1);
    Form3 = new TForm3(Form1);
    Form4 = new TForm4(Form1);
    Form5 = new TForm5(Form1);
    Form6 = new TForm6(Form1);
    Form7 = new TForm7(Form1);
    Form8 = new TForm8(Form1);
    Form9 = new TForm9(Form1);
    Form10 = new TForm10(Form1);
    minimiseTogether(Form1, {Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9, Form10});
}

void destroyLabWindows() {
    delete Form1; // the photo windows are its children
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    Form5 = nullptr;
    Form6 = nullptr;
    Form7 = nullptr;
    Form8 = nullptr;
    Form9 = nullptr;
    Form10 = nullptr;
    CorrectCount = 0;
    Experiment1Values = {};
    Experiment2Values = {};
    Experiment3Values = {};
}

int startLab(char** argv, const LabStartHooks& hooks) {
    const auto step = [&](const char* name) {
        if (hooks.afterStep)
            hooks.afterStep(name);
    };
    int qtArgc = 1;
    char fallbackName[] = "hookelab";
    char* qtArgv[] = {argv && argv[0] ? argv[0] : fallbackName, nullptr};
    platform::chooseDesktopBuses(); // before Qt connects to any of them
    std::unique_ptr<QApplication> app;
    {
        StartupGuard guard; // no display: one line and exit code 1, not Qt's abort
        app = createFittedApplication(qtArgc, qtArgv);
        guard.started();
    }
    step("QApplication");
    setUpApplication(*app);
    step("look set up");
    prepareTitlePictures();
    createLabWindows();
    step("ten windows created");
    Form1->show();
    step("main window shown");
    const int result = hooks.run ? hooks.run(*app) : app->exec();
    destroyLabWindows();
    return result;
}

} // namespace hookelab
