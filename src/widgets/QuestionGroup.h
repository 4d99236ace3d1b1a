#pragma once
// A question of the knowledge test: a framed box with the question in its top edge and one
// column of mutually exclusive answers, placed by the answer-row rule of the core.
//
// Like a radio group on Windows, the box is reached by Tab only once an answer is chosen, and
// then Tab lands on the chosen answer; the arrow keys move the choice round the answers, and
// Space chooses the answer that has the focus.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QRadioButton;

namespace hookelab {

class QuestionGroup : public QWidget {
    Q_OBJECT
public:
    explicit QuestionGroup(QWidget* parent = nullptr);

    QString question() const { return m_question; }
    void setQuestion(const QString& question);

    QStringList answers() const { return m_answers; }
    // Replaces the answers; nothing is selected afterwards.
    void setAnswers(const QStringList& answers);
    int count() const { return static_cast<int>(m_buttons.size()); }

    // −1 while nothing is selected, else the 0-based position of the chosen answer.
    int itemIndex() const { return m_itemIndex; }
    // −1 clears the choice; other values are held to −1 … count() − 1.
    void setItemIndex(int index);

    // The line height the rows are laid out with: the font's own unless set here.
    int lineHeight() const;
    // A value below 0 goes back to the font's line height.
    void setLineHeight(int pixels);

    // The option button of an answer, or nullptr.
    QRadioButton* optionButton(int index) const;

    // Moves the focus into the group: to the chosen answer, or to the first one while none is
    // chosen. Chooses nothing itself, so a student can look at a question before answering.
    void focusAnswer();

    // Puts the answers into the window's tab order right after `previous` and returns the
    // last of them (or `previous` when there are none), so groups can be chained.
    QWidget* insertInTabOrderAfter(QWidget* previous);

signals:
    // After every change of the choice, by the student or by setItemIndex().
    void itemIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chosen(int index);
    void layoutAnswers();
    void updateFocusPolicies();
    QRect captionRect() const;

    QString m_question;
    QStringList m_answers;
    QList<QRadioButton*> m_buttons;
    int m_itemIndex = -1;
    int m_lineHeight = -1;
};

} // namespace hookelab
