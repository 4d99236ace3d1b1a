#include <QApplication>
#include <QWidget>

int main(int, char** argv) {
    // Only the program's own name reaches Qt: no argument changes what the lab does.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    QWidget w;
    w.show();
    return app.exec();
}
