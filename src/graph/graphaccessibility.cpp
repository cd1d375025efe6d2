// What a screen reader hears of the chart: a chart role, its title for a name, and every point
// with its value for a description.
#include "graphsv3.h"

#include "chartlayout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLocale>

namespace {

// A chart is announced as one: a chart role, its name and its description.
QAccessibleInterface *chartInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("TGraph") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Chart);
    return nullptr;
}

} // namespace

void TGraph::announceAsChart()
{
    QAccessible::installFactory(chartInterface); // Qt keeps each factory once
}

void TGraph::describe()
{
    if (!chartlayout::blank(m_shown.title))
        setAccessibleName(m_shown.title.trimmed());
    QLocale numbers = locale();
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    QStringList parts;
    for (const Point &pt : std::as_const(m_shown.points)) {
        const QString value = chartlayout::valueText(numbers, pt.value);
        // A name given for readers first, then the legend; a label may name the point too, or
        // only repeat its value.
        QString name = pt.name.trimmed();
        if (name.isEmpty())
            name = pt.legend.trimmed();
        if (name.isEmpty() && pt.label.trimmed() != value)
            name = pt.label.trimmed();
        parts.append(name.isEmpty() ? value : name + QLatin1String(": ") + value);
    }
    setAccessibleDescription(parts.join(QLatin1String("; ")));
}
