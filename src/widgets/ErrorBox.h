#pragma once
// The lab's error box: the stop icon, the message, one OK button, the application title as its
// caption. It shows, copies and reads out the message exactly as given, always left to right,
// and fits the work area of its screen: a message too long for it is shortened in its quote's
// middle on screen only (fittedBoxText()), while copying and screen readers get it whole.

#include "core/MessageText.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;

namespace hookelab {

class BoxText;

class ErrorBox : public QDialog {
    Q_OBJECT
public:
    ErrorBox(const BoxMessage& message, QWidget* parent);

    // The whole message, with its full stop.
    QString message() const { return m_message; }
    // The text as the box shows it: the message, or its shortened form where it cannot fit.
    QString shownText() const;
    // The stop icon as the box shows it.
    QPixmap iconPixmap() const;
    QDialogButtonBox* buttons() const { return m_buttons; }

    // The text Ctrl+C copies on Windows, in the layout of Qt's own message boxes there.
    QString copiedText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QMargins frameAllowance() const;
    const QScreen* boxScreen() const;
    void fitToScreen(const BoxTextFitter& fitter);
    void keepOnScreen();

    QString m_message;
    QLabel* m_icon;
    BoxText* m_text;
    QDialogButtonBox* m_buttons;
};

} // namespace hookelab
