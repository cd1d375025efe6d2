/*
 * Computes where the chart's parts go from font metrics, values and rectangles, without painting.
 * layoutPlot picks an axis through makeAxis, writes the tick numbers with tickText and narrows the
 * plot by the widest of them. labelRooms, widenEdges and fittingSize are chained to find one label
 * size for all points. layoutLegend stands alone and sizes a grid of legend entries.
 */
#include "chartlayout.h"

#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace chartlayout {

namespace {

// Smallest 1, 2 or 5 times a power of ten that is not below raw.
double roundStep(double raw)
{
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    // The power of ten at or below raw. For raw 3.7 the decade is 1 and 5 is returned; for raw
    // 0.23 the decade is 0.1 and 0.5 is returned.
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0}) {
        // The tolerance keeps a quotient such as 2.0000000001 from being pushed up to 5.
        if (m * decade >= raw * (1 - 1e-9))
            return m * decade;
    }
    // Reached when raw lies above five times the decade, e.g. 7 gives 10.
    return 10 * decade;
}

QString tickText(const QLocale &locale, double value, double step)
{
    if (std::abs(value) < step * 1e-9)
        value = 0; // no "-0" from rounding
    // Ten significant digits hide float noise from lo + i * step, so 0.30000000000000004 is
    // written as 0.3.
    return locale.toString(value, 'g', 10);
}

} // namespace

Axis makeAxis(const QVector<float> &values, double fixedTop, int maxIntervals)
{
    // Both bounds start at zero, so zero stays in the range even when all values are positive or
    // all negative. Empty or all-non-finite input leaves lo and hi at 0.
    double lo = 0;
    double hi = 0;
    bool whole = true;
    for (float v : values) {
        if (!std::isfinite(v))
            continue;
        lo = std::min(lo, double(v));
        hi = std::max(hi, double(v));
        whole = whole && v == std::floor(v);
    }
    Axis axis;
    if (fixedTop > 0) {
        axis.hi = fixedTop;
        const double range = fixedTop - lo;
        // Example: fixedTop 7, lo 0, maxIntervals 3 gives a raw step of 2.33, so 5. 7/5 is no
        // whole number, and the next candidate, 10, exceeds the range, so 5 stays. The ticks are 0
        // and 5, with the top at 7 unlabelled.
        axis.step = roundStep(range / maxIntervals);
        // A step that ends exactly on the fixed top keeps the top gridline labelled.
        for (double s = axis.step; s <= range; s = roundStep(s * 1.001)) {
            const double n = fixedTop / s;
            if (std::abs(n - std::round(n)) < 1e-6) {
                axis.step = s;
                break;
            }
        }
        axis.lo = std::floor(lo / axis.step) * axis.step;
        return axis;
    }
    // Example: values 0 to 37 with 5 intervals give a raw step of 7.4, so 10, and an axis from 0
    // to 40.
    axis.step = roundStep((hi - lo) / maxIntervals);
    if (whole)
        axis.step = std::max(axis.step, 1.0); // counts read oddly with half steps
    axis.hi = std::ceil(hi / axis.step) * axis.step;
    axis.lo = std::floor(lo / axis.step) * axis.step;
    // Empty or all-zero input gives lo = hi = 0; one step above keeps the axis from having no
    // height.
    if (axis.hi <= axis.lo)
        axis.hi = axis.lo + axis.step;
    return axis;
}

LegendLayout layoutLegend(const QVector<LegendEntry> &entries, const QFontMetrics &fm, int width, int maxHeight)
{
    LegendLayout l;
    const int n = entries.size();
    l.lineHeight = fm.height() + 1;
    const int swatchHeight = std::max(5, fm.ascent() - 2);
    // The swatch is half again as wide as it is tall: an ascent of 12 gives 15 by 10.
    l.swatch = QSize(swatchHeight * 3 / 2, swatchHeight);
    l.textGap = std::max(3, fm.averageCharWidth() / 2);
    l.columnGap = std::max(8, fm.averageCharWidth() + 2);

    const int lead = l.swatch.width() + l.textGap;
    int natural = 0;
    for (const LegendEntry &e : entries)
        natural = std::max(natural, lead + fm.horizontalAdvance(e.text) + 1); // +1: eliding measures in fractions
    const int narrowest = lead + fm.averageCharWidth() * 8;
    // Adding columnGap to the width accounts for n columns having only n - 1 gaps. Example: width
    // 400, gap 8, column 120 gives 408 / 128 = 3. clamp needs n of at least 1.
    const int maxColumns = std::clamp((width + l.columnGap) / (narrowest + l.columnGap), 1, n);
    const int maxRows = std::max(1, maxHeight / l.lineHeight);

    int columns = std::clamp((width + l.columnGap) / (natural + l.columnGap), 1, n);
    // Extra columns, narrower than the texts, are added only while the rows would exceed maxRows.
    while (columns < maxColumns && (n + columns - 1) / columns > maxRows)
        ++columns;
    l.columns = columns;
    // Rows are capped at maxRows, so entries beyond rows times columns get no place.
    l.rows = std::min(maxRows, (n + columns - 1) / columns);
    // The natural width, or the equal share of the width left after the gaps when that is smaller,
    // never below 0.
    l.columnWidth = std::max(0, std::min(natural, (width - (columns - 1) * l.columnGap) / columns));
    return l;
}

int smallestLabelSize(int base)
{
    // Example: base 12 gives 9; any base under 10 gives 7.
    return std::max(7, base * 3 / 4);
}

QVector<Room> labelRooms(int n, int left, int right, double slot, int rows)
{
    QVector<Room> rooms;
    for (int i = 0; i < n; ++i) {
        if (rows == 1) {
            // Example: left 10, slot 20, i 1 gives the room from 31 to 49.
            rooms.append({left + int(std::lround(slot * i)) + 1, left + int(std::lround(slot * (i + 1))) - 1});
        } else {
            // The room spans from half of the left neighbour's slot to half of the right one's,
            // kept within left and right + 1.
            const double centre = left + slot * (i + 0.5);
            rooms.append({std::max(left, int(std::lround(centre - slot)) + 1),
                          std::min(right + 1, int(std::lround(centre + slot)) - 1)});
        }
    }
    return rooms;
}

QVector<Room> widenEdges(QVector<Room> rooms, int left, int right)
{
    if (!rooms.isEmpty()) {
        // min and max only ever widen, so a room already reaching further is kept.
        rooms.first().from = std::min(rooms.first().from, left);
        rooms.last().to = std::max(rooms.last().to, right);
    }
    return rooms;
}

int fittingSize(const QStringList &labels, const QVector<Room> &rooms, QFont font)
{
    // QFontInfo gives the pixel size actually used, even for a font set in points.
    const int base = QFontInfo(font).pixelSize();
    for (int size = base; size >= smallestLabelSize(base); --size) {
        font.setPixelSize(size);
        const QFontMetrics fm(font);
        bool fits = true;
        for (int i = 0; i < labels.size() && fits; ++i)
            // A pixel of slack: eliding measures in fractions and would cut a label that
            // fits to the rounded pixel.
            fits = fm.horizontalAdvance(labels[i]) + 1 <= rooms[i].to - rooms[i].from;
        if (fits)
            return size;
    }
    // rooms needs an entry for each label. An empty label list fits at once and returns base.
    return 0;
}

PlotLayout layoutPlot(const QRect &area, int bottomSpace, const QFontMetrics &fm, const QVector<float> &values,
                      double fixedTop, const QLocale &numbers)
{
    PlotLayout l;
    // Half a line on top keeps the top tick number inside the area.
    QRect plot = area.adjusted(0, fm.height() / 2, 0, -bottomSpace);
    if (plot.height() < 4)
        return l;
    // One interval per line and a half of height, from 1 to 10: a plot 200 high with lines of 16
    // gets 8.
    l.axis = makeAxis(values, fixedTop, std::clamp(plot.height() / (fm.height() * 3 / 2), 1, 10));
    // A fixed top that is no multiple of the step gets a gridline without a number.
    const int intervals = int(std::floor((l.axis.hi - l.axis.lo) / l.axis.step + 1e-6));
    for (int i = 0; i <= intervals; ++i) {
        l.ticks.append(tickText(numbers, l.axis.lo + i * l.axis.step, l.axis.step));
        l.tickWidth = std::max(l.tickWidth, fm.horizontalAdvance(l.ticks.last()));
    }
    // The plot starts past the widest tick text plus 5 pixels for the tick marks and a gap.
    plot.setLeft(area.left() + l.tickWidth + 5);
    // Narrower than 4 pixels, rect stays the default empty QRect.
    if (plot.width() >= 4)
        l.rect = plot;
    return l;
}

QString valueText(const QLocale &locale, float value)
{
    // Non-finite values are written as nothing, as the bars for them are not drawn.
    return std::isfinite(value) ? locale.toString(double(value), 'g', 10) : QString();
}

} // namespace chartlayout
