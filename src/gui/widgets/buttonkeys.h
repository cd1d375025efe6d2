#pragma once

#include <QObject>

class QAbstractButton;

// What the forms' buttons do beyond a plain push button on a plain widget:
// - Return and keypad Enter press the focused button, as Space does: the screens tell the
//   teacher to move with TAB, and Enter is what a teacher then presses;
// - a double-click that began on another button is not a click: when OK is replaced by the
//   next screen's button at the same place, the second click of a double-click on OK would
//   otherwise press the new button and skip a screen.
class ButtonKeys : public QObject
{
public:
    static void install(QAbstractButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    QObject *lastPressed = nullptr;
    QObject *ignoringRelease = nullptr;
};
