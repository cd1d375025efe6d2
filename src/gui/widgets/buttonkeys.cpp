#include "buttonkeys.h"

#include <QAbstractButton>
#include <QKeyEvent>

void ButtonKeys::install(QAbstractButton *button)
{
    // One filter serves every button: it has to know which one took the last press.
    static ButtonKeys *const keys = new ButtonKeys(nullptr);
    button->installEventFilter(keys);
}

bool ButtonKeys::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Only a whole button: while one is destroyed, its last events reach a plain widget.
        auto *button = qobject_cast<QAbstractButton *>(watched);
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (button && (key == Qt::Key_Return || key == Qt::Key_Enter) && button->isEnabled()) {
            button->click();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        lastPressed = watched;
        break;
    case QEvent::MouseButtonDblClick:
        if (lastPressed != watched) {
            ignoringRelease = watched;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (ignoringRelease == watched) {
            ignoringRelease = nullptr;
            return true;
        }
        break;
    case QEvent::Destroy:
        if (lastPressed == watched)
            lastPressed = nullptr;
        if (ignoringRelease == watched)
            ignoringRelease = nullptr;
        break;
    default:
        break;
    }
    return false;
}
