#include "ErrorGuard.h"

#include "core/MessageText.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>

namespace hookelab {

namespace {

ErrorObserver g_observer = nullptr;
QPointer<QWidget> g_labWindow;

// The window a box opens over: the active one if it is the lab's, else the lab's main window.
QWidget* boxParent() {
    QWidget* active = QApplication::activeWindow();
    if (!g_labWindow)
        return active;
    for (QWidget* w = active; w; w = w->parentWidget()) {
        if (w == g_labWindow)
            return active;
    }
    return g_labWindow;
}

// The message box that fits the screen's work area. Its size is only known once it is
// visible (the box wraps its text on showing), so it shortens the text, as far as needed and
// no further, from its own show event, before it is placed.
class ErrorBox : public QMessageBox {
public:
    ErrorBox(BoxMessage message, QWidget* parent)
        : QMessageBox(QMessageBox::Critical, applicationTitleText(), QString(), QMessageBox::Ok,
                      parent),
          m_message(std::move(message)) {
        setObjectName(QStringLiteral("ErrorBox"));
        setTextFormat(Qt::PlainText);
        setText(shownText(kUnlimitedRoom));
        const QString whole = QString::fromStdString(
            boxMessage(m_message.before + m_message.quote + m_message.after));
        setAccessibleDescription(whole);
        if (QLabel* label = messageLabel())
            label->setAccessibleName(whole);
    }

protected:
    void showEvent(QShowEvent* event) override {
        if (!event->spontaneous())
            fitToScreen();
        QMessageBox::showEvent(event); // places the box over its parent
        if (!event->spontaneous())
            keepOnScreen();
    }

private:
    QString shownText(TextRoom room) const {
        return QString::fromStdString(fittedBoxText(m_message, room));
    }

    QLabel* messageLabel() const { return findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); }

    // The frame the window manager will add; not known before the box is mapped, so the lab
    // window's own frame stands in for it, and at least a title bar and thin borders.
    QMargins frameAllowance() const {
        const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        QMargins frame(4, title + 4, 4, 4);
        if (const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
            const QRect outer = owner->frameGeometry();
            const QRect inner = owner->geometry();
            frame.setLeft(std::max(frame.left(), inner.left() - outer.left()));
            frame.setTop(std::max(frame.top(), inner.top() - outer.top()));
            frame.setRight(std::max(frame.right(), outer.right() - inner.right()));
            frame.setBottom(std::max(frame.bottom(), outer.bottom() - inner.bottom()));
        }
        return frame;
    }

    const QScreen* boxScreen() const {
        return parentWidget() ? parentWidget()->screen() : screen();
    }

    // Over its parent as the dialog placed it, but moved in so that its frame, too, lies in
    // the work area.
    void keepOnScreen() {
        const QScreen* screen = boxScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        const QMargins frame = frameAllowance();
        const QRect outer = geometry().marginsAdded(frame);
        const int x =
            std::clamp(outer.x(), area.x(), std::max(area.right() + 1 - outer.width(), area.x()));
        const int y =
            std::clamp(outer.y(), area.y(), std::max(area.bottom() + 1 - outer.height(), area.y()));
        if (x != outer.x() || y != outer.y())
            move(pos() + QPoint(x - outer.x(), y - outer.y()));
    }

    void fitToScreen() {
        const QScreen* screen = boxScreen();
        QLabel* label = messageLabel();
        if (!screen || !label)
            return;
        setText(text()); // the box sizes itself only while visible
        const QSize area = screen->availableGeometry().size().shrunkBy(frameAllowance());
        const auto fits = [&] { return width() <= area.width() && height() <= area.height(); };
        if (fits())
            return;
        // The room in lines and characters: the lines the label shows, and as many characters
        // on each as its width holds of an average one. Only a first guess: the box itself
        // is measured after each try.
        const QFontMetrics metrics = label->fontMetrics();
        const int lineHeight = std::max(metrics.lineSpacing(), 1);
        const auto columns = static_cast<std::size_t>(
            std::max(label->width() / std::max(metrics.averageCharWidth(), 1), 1));
        const std::string whole = boxMessage(m_message.before + m_message.quote + m_message.after);
        // Any room of at least these lines shows the whole text, which does not fit.
        std::size_t tooMany = wrappedLineCount(whole, columns);
        std::size_t lines =
            std::max<std::size_t>(static_cast<std::size_t>(label->height() / lineHeight), 1);
        // Fewer lines until it fits; each try gives up at least the lines it was over by.
        while (!fits() && lines > 1) {
            const int over = height() - area.height();
            const auto drop =
                static_cast<std::size_t>(std::max((over + lineHeight - 1) / lineHeight, 1));
            lines = std::min(lines, tooMany);
            lines = lines > drop ? lines - drop : 1;
            setText(shownText({lines, columns}));
            if (!fits())
                tooMany = lines;
        }
        if (!fits())
            return; // even the shortest text is too tall: nothing more to leave out
        // Then the most lines that still fit, between those that do and those that do not:
        // the message is shortened only as far as the screen needs.
        std::size_t enough = lines;
        while (tooMany > enough + 1) {
            const std::size_t middle = enough + (tooMany - enough) / 2;
            setText(shownText({middle, columns}));
            if (fits())
                enough = middle;
            else
                tooMany = middle;
        }
        setText(shownText({enough, columns}));
    }

    BoxMessage m_message;
};

void exec(BoxMessage message) noexcept {
    try {
        ErrorBox box(std::move(message), boxParent());
        box.exec();
    } catch (...) {
        // Nothing sensible is left to show; the program carries on.
    }
}

} // namespace

QString applicationTitleText() {
    return QString::fromStdString(
        applicationTitle(QCoreApplication::applicationFilePath().toStdString()));
}

void setErrorObserver(ErrorObserver observer) {
    g_observer = observer;
}

void notifyErrorObserver(const QString& message) noexcept {
    if (g_observer)
        g_observer(message);
}

void setLabWindow(QWidget* window) {
    g_labWindow = window;
}

void reportErrorLater(const QString& message) {
    notifyErrorObserver(message);
    QMetaObject::invokeMethod(
        qApp, [message] { showErrorBox(message); }, Qt::QueuedConnection);
}

void reportErrorLater(const LabError& error) {
    notifyErrorObserver(QString::fromStdString(error.message()));
    QMetaObject::invokeMethod(
        qApp, [error] { showErrorBox(error); }, Qt::QueuedConnection);
}

void showErrorBox(const QString& message) noexcept {
    try {
        exec({message.toStdString(), {}, {}, false});
    } catch (...) {
        // Not even the message could be copied; the program carries on.
    }
}

void showErrorBox(const std::exception& error) noexcept {
    try {
        exec({error.what(), {}, {}, false});
    } catch (...) {
        // Not even the message could be copied; the program carries on.
    }
}

void showErrorBox(const LabError& error) noexcept {
    try {
        const std::string& text = error.message();
        if (!error.hasQuote()) {
            exec({text, {}, {}, false});
            return;
        }
        exec({text.substr(0, error.quoteBegin()),
              text.substr(error.quoteBegin(), error.quoteSize()),
              text.substr(error.quoteBegin() + error.quoteSize()), true});
    } catch (...) {
        // Not even the message could be copied; the program carries on.
    }
}

} // namespace hookelab
