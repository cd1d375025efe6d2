/*
 * Makes tagged top-level forms report the Window role: markAsFrame tags the widget and registers
 * frameInterface, which answers only for tagged windows and returns null otherwise.
 */
#include "windowrole.h"

#include "readerbridge.h"
#include "widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

const char *const frameProperty = "velmoraFrame";

QAccessibleInterface *frameInterface(const QString &, QObject *object)
{
    if (!object->isWidgetType() || !object->property(frameProperty).toBool())
        return nullptr;
    auto *form = static_cast<QWidget *>(object);
    return form->isWindow() ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

} // namespace

namespace windowrole {

void markAsFrame(QWidget *form)
{
    readerbridge::addFactory(frameInterface);
    form->setProperty(frameProperty, true);
    // Drops the cached interface, so the next query goes through frameInterface with the tag
    // already set.
    widgets::renewReaderInterface(form);
}

} // namespace windowrole
