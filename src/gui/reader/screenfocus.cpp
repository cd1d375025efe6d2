#include "screenfocus.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

void ScreenFocus::watch(QWidget *screen, QWidget *entry, const QLabel *title)
{
    screens.insert(screen, Screen{entry, title});
    screen->installEventFilter(this);
}

bool ScreenFocus::eventFilter(QObject *watched, QEvent *event)
{
    const auto found = screens.constFind(watched);
    if (found == screens.constEnd())
        return false;
    auto *screen = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        if (found->title)
            screen->setAccessibleName(found->title->text());
        if (found->entry && found->entry->isVisibleTo(screen))
            found->entry->setFocus(Qt::OtherFocusReason);
    } else if (event->type() == QEvent::Hide) {
        // Qt would pass the focus to the next control in the window, which may lie on another
        // hidden screen; or keep it where it is when nothing else shows yet.
        QWidget *focused = screen->window()->focusWidget();
        if (!focused || !screen->isAncestorOf(focused))
            return false;
        focused->clearFocus();
        // Where a screen stays (another was hidden around it), the keyboard goes to it.
        for (auto other = screens.constBegin(); other != screens.constEnd(); ++other) {
            auto *shown = static_cast<QWidget *>(other.key());
            if (shown != screen && shown->isVisible() && other->entry && other->entry->isVisible()) {
                other->entry->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    return false;
}
