// The leak check's own check: a button's click handler loses an object, as a handler of the lab
// might. Built only with the sanitizers; expect-leak.sh fails unless LeakSanitizer reports this
// object with this handler in its stack, so a suppression that hides our own leaks cannot go
// unnoticed.

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <cstdio>

namespace {

[[gnu::noinline]] void leakFromClickHandler() {
    auto* lost = new QObject; // no parent, never deleted: the leak to be found
    lost->setObjectName(QStringLiteral("lost by a click handler"));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QPushButton button(QStringLiteral("Проверить"));
    QObject::connect(&button, &QPushButton::clicked, &button, [] { leakFromClickHandler(); });
    button.show();
    if (!QTest::qWaitForWindowExposed(&button))
        return 2;
    QTest::mouseClick(&button, Qt::LeftButton);
    std::printf("clicked\n");
    std::fflush(stdout); // the leak report ends the program without flushing
    return 0;
}
