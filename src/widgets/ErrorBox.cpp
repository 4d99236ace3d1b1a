#include "ErrorBox.h"

#include "AccessibleRoles.h"
#include "BoxText.h"
#include "ErrorGuard.h"
#include "platform/Desktop.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>

namespace hookelab {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

ErrorBox::ErrorBox(const BoxMessage& message, QWidget* parent)
    // The frame of Qt's message box: a title and a close button, neither resized nor maximised.
    : QDialog(parent, Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_icon(new QLabel(this)), m_text(new BoxText(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok, this)) {
    setAccessibleRole(staticMetaObject, QAccessible::AlertMessage);
    setObjectName(QStringLiteral("ErrorBox"));
    setWindowTitle(applicationTitleText());
    setModal(true);

    const BoxTextFitter fitter(message);
    m_message = fromUtf8(fitter.whole());
    setAccessibleDescription(m_message);

    m_icon->setObjectName(QStringLiteral("ErrorBoxIcon"));
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    m_icon->setPixmap(style()
                          ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                          .pixmap(QSize(iconSize, iconSize), devicePixelRatio()));
    m_icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_text->setObjectName(QStringLiteral("ErrorBoxText"));
    m_buttons->setObjectName(QStringLiteral("ErrorBoxButtons"));
    m_buttons->setCenterButtons(
        style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    if (QPushButton* ok = m_buttons->button(QDialogButtonBox::Ok)) {
        ok->setDefault(true);
        ok->setFocus();
    }

    // As Qt's message box arranges itself: the icon left of the text, the button below both.
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(m_text, 0, 1, 1, 1, Qt::AlignVCenter);
    grid->addWidget(m_buttons, 2, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    fitToScreen(fitter);
    // Screen readers get the whole message, also where the box shows it shortened.
    m_text->setAccessibleName(m_message);
}

QString ErrorBox::shownText() const {
    return m_text->text();
}

QPixmap ErrorBox::iconPixmap() const {
    return m_icon->pixmap();
}

QString ErrorBox::copiedText() const {
    const QString separator = QStringLiteral("---------------------------\n");
    QString copied = separator + windowTitle() + u'\n' + separator + m_message + u'\n' + separator;
    for (const QAbstractButton* button : m_buttons->buttons())
        copied += button->text() + QStringLiteral("   ");
    copied += u'\n' + separator;
    return copied;
}

void ErrorBox::keyPressEvent(QKeyEvent* event) {
    // Ctrl+C copies the whole box as text, as Windows' message boxes do.
    if (platform::messageBoxesCopyText() && event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(copiedText());
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ErrorBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        keepOnScreen();
}

// The frame the window manager will add; not known before the box is mapped, so the lab
// window's own frame stands in for it, and at least a title bar and thin borders.
QMargins ErrorBox::frameAllowance() const {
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

const QScreen* ErrorBox::boxScreen() const {
    return parentWidget() ? parentWidget()->screen() : screen();
}

// The text wraps at the width Qt's message box gives its text, or less where the screen is
// narrower; it is shortened, by the core's rule, only where the box would otherwise be taller
// than the work area. The rule counts characters, the layout pixels: the most lines of the
// rule whose text the layout still fits are found by halving.
void ErrorBox::fitToScreen(const BoxTextFitter& fitter) {
    const QScreen* screen = boxScreen();
    const QSize area = screen ? screen->availableGeometry().size().shrunkBy(frameAllowance())
                              : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* grid = static_cast<QGridLayout*>(layout());
    const QMargins margins = grid->contentsMargins();
    const int besideText = margins.left() + margins.right() + m_icon->sizeHint().width() +
                           std::max(grid->horizontalSpacing(), 0);
    const int belowText = margins.top() + margins.bottom() + m_buttons->sizeHint().height() +
                          std::max(grid->verticalSpacing(), 0);
    const int wrap =
        std::max(std::min(std::min(area.width() / 2, 500), area.width() - besideText), 1);
    const int height = std::max(area.height() - belowText, 1);

    const QFontMetrics metrics(m_text->font());
    const auto lines = static_cast<std::size_t>(std::max(height / metrics.lineSpacing(), 1));
    const auto columns =
        static_cast<std::size_t>(std::max(wrap / std::max(metrics.averageCharWidth(), 1), 1));
    const auto textFor = [&](std::size_t roomLines) {
        return fromUtf8(fitter.fitted({roomLines, columns}));
    };
    const auto fits = [&](const QString& text) {
        return m_text->sizeFor(text, wrap).height() <= height;
    };
    // Characters narrower than the average take fewer lines than the rule counts: a room of
    // up to four times the lines is tried.
    std::size_t most = lines * 4;
    QString shown = textFor(most);
    if (!fits(shown)) {
        std::size_t low = 1;
        while (low < most) {
            const std::size_t middle = low + (most - low + 1) / 2;
            if (fits(textFor(middle)))
                low = middle;
            else
                most = middle - 1;
        }
        shown = textFor(low);
    }
    m_text->setWrapWidth(wrap);
    m_text->setText(shown);
}

// Over its parent as the dialog placed it, but moved in so that its frame, too, lies in the
// work area.
void ErrorBox::keepOnScreen() {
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

} // namespace hookelab
