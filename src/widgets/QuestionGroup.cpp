#include "QuestionGroup.h"

#include "AccessibleRoles.h"
#include "SmallScalePainting.h"
#include "core/QuestionLayout.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace hookelab {

namespace {

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
constexpr int kCaptionLeft = 8;

// An answer's option button. Unlike QRadioButton it wraps a text too long for one line of its
// row, and it is pressed anywhere in its row, as the buttons of a Windows radio group are.
class OptionButton : public QRadioButton, public PaintsThroughPainter {
public:
    OptionButton(const QString& text, QWidget* parent) : QRadioButton(parent) {
        setText(text);
        // Answers are plain text: an '&' is shown, never taken as a keyboard shortcut.
        setShortcut(QKeySequence());
    }

    // A stop of Tab (the chosen answer) or not (every other one).
    void setTabStop(bool stop) {
        m_tabStop = stop;
        setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
    }

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override {
        const QRect area(0, 0, std::max(width - textLeft(), 1), QWIDGETSIZE_MAX);
        return std::max(fontMetrics().boundingRect(area, kTextFlags, text()).height(),
                        indicatorSize().height());
    }

    QSize sizeHint() const override {
        return {textLeft() + fontMetrics().horizontalAdvance(text()),
                std::max(fontMetrics().height(), indicatorSize().height())};
    }

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

    // Qt makes a focused exclusive button a stop of Tab and takes the stop from its siblings;
    // the group's own rule holds instead, also for an answer only looked at (Alt+1 … Alt+5).
    void focusInEvent(QFocusEvent* event) override {
        QRadioButton::focusInEvent(event);
        for (QObject* sibling : parent()->children()) {
            if (auto* button = dynamic_cast<OptionButton*>(sibling))
                button->setTabStop(button->m_tabStop);
        }
    }

    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        paintThrough(painter, event->region());
    }

    void paintThrough(QPainter& painter, const QRegion&) override {
        QStyleOptionButton option;
        initStyleOption(&option);

        QStyleOptionButton indicator = option;
        const QSize size = indicatorSize();
        indicator.rect = QRect(QPoint(0, (height() - size.height()) / 2), size);
        style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &indicator, &painter, this);

        const QRect area = rect().adjusted(textLeft(), 0, 0, 0);
        style()->drawItemText(&painter, area, kTextFlags, option.palette, isEnabled(), text(),
                              QPalette::WindowText);
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect =
                fontMetrics().boundingRect(area, kTextFlags, text()).adjusted(-1, 0, 1, 0) & rect();
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }

private:
    bool m_tabStop = false;

    QSize indicatorSize() const {
        return {style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this),
                style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this)};
    }

    int textLeft() const {
        return indicatorSize().width() +
               style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this);
    }
};

} // namespace

QuestionGroup::QuestionGroup(QWidget* parent) : QWidget(parent) {
    setAccessibleRole(staticMetaObject, QAccessible::Grouping);
    // The group itself is never a stop of Tab; its chosen answer is.
    setFocusPolicy(Qt::NoFocus);
}

void QuestionGroup::setQuestion(const QString& question) {
    if (question == m_question)
        return;
    m_question = question;
    update();
}

void QuestionGroup::setAnswers(const QStringList& answers) {
    const bool hadChoice = m_itemIndex >= 0;
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_itemIndex = -1;
    m_answers = answers;
    for (int i = 0; i < answers.size(); ++i) {
        auto* button = new OptionButton(answers[i], this);
        connect(button, &QAbstractButton::toggled, this, [this, i](bool checked) {
            if (checked)
                chosen(i);
        });
        button->installEventFilter(this);
        m_buttons.append(button);
    }
    updateFocusPolicies();
    layoutAnswers();
    // Shown once placed: a button shown before it has a size would first size itself to its
    // text, laying the text out for nothing.
    for (QRadioButton* button : std::as_const(m_buttons))
        button->show();
    if (hadChoice)
        emit itemIndexChanged(-1);
}

void QuestionGroup::setItemIndex(int index) {
    index = std::clamp(index, -1, count() - 1);
    if (index == m_itemIndex)
        return;
    if (index >= 0) {
        m_buttons[index]->setChecked(true); // chosen() follows through toggled()
        return;
    }
    // An auto-exclusive button refuses to be unchecked while it is the checked one.
    QRadioButton* current = m_buttons[m_itemIndex];
    current->setAutoExclusive(false);
    current->setChecked(false);
    current->setAutoExclusive(true);
    m_itemIndex = -1;
    updateFocusPolicies();
    emit itemIndexChanged(-1);
}

int QuestionGroup::lineHeight() const {
    return m_lineHeight >= 0 ? m_lineHeight : QFontMetrics(font()).height();
}

void QuestionGroup::setLineHeight(int pixels) {
    m_lineHeight = pixels < 0 ? -1 : pixels;
    layoutAnswers();
    update();
}

QRadioButton* QuestionGroup::optionButton(int index) const {
    return index >= 0 && index < count() ? m_buttons[index] : nullptr;
}

void QuestionGroup::focusAnswer() {
    if (QRadioButton* target = optionButton(std::max(m_itemIndex, 0)))
        target->setFocus(Qt::ShortcutFocusReason);
}

QWidget* QuestionGroup::insertInTabOrderAfter(QWidget* previous) {
    QWidget* last = previous;
    for (QRadioButton* button : m_buttons) {
        if (last)
            QWidget::setTabOrder(last, button);
        last = button;
    }
    return last;
}

void QuestionGroup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect caption = captionRect();

    // The frame's top edge runs through the middle of the caption line and breaks for the caption.
    const int top = lineHeight() / 2;
    painter.save();
    if (!caption.isEmpty())
        painter.setClipRegion(QRegion(rect()) - QRegion(caption.adjusted(-2, 0, 2, 0)));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRoundedRect(QRectF(0.5, top + 0.5, width() - 1.0, height() - top - 1.0), 3, 3);
    painter.restore();

    style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          palette(), isEnabled(), m_question, QPalette::WindowText);
}

void QuestionGroup::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutAnswers();
}

void QuestionGroup::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        layoutAnswers();
        update();
    }
}

bool QuestionGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int index = static_cast<int>(m_buttons.indexOf(watched));
    const auto* key = static_cast<QKeyEvent*>(event);
    if (index < 0 || (key->modifiers() & ~Qt::KeypadModifier))
        return QWidget::eventFilter(watched, event);
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    // The arrows choose as they go, and turn round at either end of the column.
    const int next = (index + step + count()) % count();
    setItemIndex(next);
    m_buttons[next]->setFocus(Qt::TabFocusReason);
    return true;
}

void QuestionGroup::chosen(int index) {
    if (index == m_itemIndex)
        return;
    m_itemIndex = index;
    updateFocusPolicies();
    emit itemIndexChanged(index);
}

void QuestionGroup::layoutAnswers() {
    const auto rows = answerRows(width(), height(), lineHeight(), count());
    for (int i = 0; i < count(); ++i) {
        const RowRect& row = rows[static_cast<std::size_t>(i)];
        m_buttons[i]->setGeometry(row.x, row.y, row.width, row.height);
    }
}

void QuestionGroup::updateFocusPolicies() {
    // Only the chosen answer is a stop of Tab; the others still take the focus when clicked.
    for (int i = 0; i < count(); ++i)
        static_cast<OptionButton*>(m_buttons[i])->setTabStop(i == m_itemIndex);
}

QRect QuestionGroup::captionRect() const {
    if (m_question.isEmpty())
        return {};
    const int textWidth = QFontMetrics(font()).horizontalAdvance(m_question);
    return {kCaptionLeft, 0, std::min(textWidth, std::max(width() - kCaptionLeft - 2, 0)),
            lineHeight()};
}

} // namespace hookelab
