#include "windowrole.h"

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
    static const bool installed = [] {
        QAccessible::installFactory(frameInterface);
        return true;
    }();
    Q_UNUSED(installed);
    form->setProperty(frameProperty, true);
    widgets::renewReaderInterface(form);
}

} // namespace windowrole
