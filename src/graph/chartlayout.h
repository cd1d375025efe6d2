#pragma once

// Where the chart's parts go: the value axis, the legend's columns, the labels' room and the
// plot, and the texts of its numbers. No painting here, so the layout can be reasoned about alone.
#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace chartlayout {

struct Axis
{
    double lo = 0;
    double hi = 1;
    double step = 1;
};

// Zero is always on the axis, so bars of different charts compare by height.
Axis makeAxis(const QVector<float> &values, double fixedTop, int maxIntervals);

struct LegendEntry
{
    int index;
    QString text;
};

struct LegendLayout
{
    int columns = 1;
    int rows = 0;
    int columnWidth = 0;
    int columnGap = 0;
    int lineHeight = 0;
    QSize swatch;
    int textGap = 0;
};

// As many columns as the texts allow unshortened; more, with shortened texts, only when the
// legend would otherwise take more than maxHeight.
LegendLayout layoutLegend(const QVector<LegendEntry> &entries, const QFontMetrics &fm, int width, int maxHeight);

int smallestLabelSize(int base);

// Horizontal room of a point's label, from inclusive, to exclusive.
struct Room
{
    int from;
    int to;
};

// On one row a label has its own slot; on two staggered rows it may reach the middle of the
// neighbouring slots, whose labels sit on the other row. A pixel of air keeps labels apart.
QVector<Room> labelRooms(int n, int left, int right, double slot, int rows);
// The outer labels may use the chart's margin beside the plot, below the axis numbers.
QVector<Room> widenEdges(QVector<Room> rooms, int left, int right);
// Largest pixel size, from the widget's own down to the smallest legible one, at which every
// label fits its room; 0 when none does. One size for all keeps the row tidy.
int fittingSize(const QStringList &labels, const QVector<Room> &rooms, QFont font);

struct PlotLayout
{
    QRect rect; // empty when there is no room for bars
    Axis axis;
    QStringList ticks;
    int tickWidth = 0;
};

// Tick numbers are centred on their gridlines, so the plot leaves half a line above the top one;
// below it keeps bottomSpace free for the labels or the lower half of the bottom number.
PlotLayout layoutPlot(const QRect &area, int bottomSpace, const QFontMetrics &fm, const QVector<float> &values,
                      double fixedTop, const QLocale &numbers);

// A point's value as the chart writes it and a screen reader says it; empty for no number.
QString valueText(const QLocale &locale, float value);

inline bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace chartlayout
