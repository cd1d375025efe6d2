// How the chart paints itself: title, legend, axis, bars and labels, from what was shown at the
// last Redraw.
#include "graphsv3.h"

#include "chartlayout.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace chartlayout;

namespace {

// For paper: plain greys alternate with hatchings, so that neighbouring bars differ at a glance.
struct Hatch
{
    // Grey level of the fill, from 0 for black to 255 for white.
    int background;
    Qt::BrushStyle style;
    // Grey level of the pattern's lines; the dark BDiag entry uses white lines.
    int ink;
};
// Fourteen entries, used by index modulo fourteen, so the point at index 14 looks like the one at
// index 0.
const Hatch hatches[] = {
    {255, Qt::BDiagPattern, 0},   {150, Qt::SolidPattern, 0}, {255, Qt::CrossPattern, 0},
    {40, Qt::SolidPattern, 0},    {255, Qt::FDiagPattern, 0}, {215, Qt::SolidPattern, 0},
    {255, Qt::HorPattern, 0},     {95, Qt::SolidPattern, 0},  {255, Qt::DiagCrossPattern, 0},
    {200, Qt::VerPattern, 0},     {255, Qt::Dense6Pattern, 0}, {120, Qt::BDiagPattern, 255},
    {200, Qt::FDiagPattern, 0},   {170, Qt::CrossPattern, 0},
};

constexpr int hatchCount = int(sizeof hatches / sizeof hatches[0]);

QColor grey(int level)
{
    return QColor(level, level, level);
}

// colours: the chart's bar colours, or none for paper.
void fillPoint(QPainter &p, const QRect &r, int index, const QVector<QRgb> &colours)
{
    if (!colours.isEmpty()) {
        // Colours wrap the same way: with twelve colours, point 12 repeats point 0.
        p.fillRect(r, QColor(colours[index % colours.size()]));
        return;
    }
    const Hatch &h = hatches[index % hatchCount];
    // The ground comes first, so the pattern's lines show over the grey.
    p.fillRect(r, grey(h.background));
    if (h.style != Qt::SolidPattern)
        p.fillRect(r, QBrush(grey(h.ink), h.style));
}

// A filled box with a one-pixel black outline lying on its border pixels.
void drawBox(QPainter &p, const QRect &r, int index, const QVector<QRgb> &colours)
{
    fillPoint(p, r, index, colours);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // QPainter's drawRect with a one-pixel pen covers one pixel more each way, so shrinking by one
    // keeps the outline on r's own border pixels.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

void drawLegend(QPainter &p, const QRect &box, const LegendLayout &l, const QVector<LegendEntry> &entries,
                const QVector<QRgb> &colours)
{
    const QFontMetrics fm = p.fontMetrics();
    // Width the grid uses, so that the grid can be centred in the box.
    const int used = l.columns * l.columnWidth + (l.columns - 1) * l.columnGap;
    const int left = box.left() + (box.width() - used) / 2;
    // The text gets what is left of the column after the swatch and the gap, and is elided to it.
    const int textWidth = l.columnWidth - l.swatch.width() - l.textGap;
    for (int k = 0; k < entries.size(); ++k) {
        // Entries fill each row left to right. Rows past l.rows are not drawn, since layoutLegend
        // may cap them to fit maxHeight.
        const int row = k / l.columns;
        if (row >= l.rows)
            break;
        const QRect line(left + (k % l.columns) * (l.columnWidth + l.columnGap), box.top() + row * l.lineHeight,
                         l.columnWidth, l.lineHeight);
        // The swatch is centred vertically in its line.
        const QRect swatch(QPoint(line.left(), line.top() + (line.height() - l.swatch.height()) / 2), l.swatch);
        drawBox(p, swatch, entries[k].index, colours);
        p.setPen(Qt::black);
        const QRect text(swatch.right() + 1 + l.textGap, line.top(), textWidth, line.height());
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(entries[k].text, Qt::ElideRight, textWidth));
    }
}

} // namespace

void TGraph::paintEvent(QPaintEvent *)
{
    const Content &c = m_shown;
    // A Monochrome chart passes no colours, so fillPoint falls back to the grey hatchings.
    const QVector<QRgb> colours = c.style != Monochrome ? m_colours : QVector<QRgb>();
    QPainter p(this);
    // Grey antialiasing only: coloured subpixel fringes would spoil a black-and-white print.
    QFont base = font();
    // The flag is added to the font's existing strategy, keeping its other bits.
    base.setStyleStrategy(QFont::StyleStrategy(base.styleStrategy() | QFont::NoSubpixelAntialias));
    p.setFont(base);
    const QFontMetrics fm(base);

    // Paper white and a grey frame, whatever the palette.
    p.fillRect(rect(), Qt::white);
    p.setPen(grey(160));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    // Padding of a third of a line, at least 3 pixels.
    const int pad = std::max(3, fm.height() / 3);
    QRect area = rect().adjusted(pad, pad, -pad, -pad);
    // Below 8 pixels either way, only the frame is drawn.
    if (area.width() < 8 || area.height() < 8)
        return;

    if (!blank(c.title)) {
        QFont bold = base;
        bold.setBold(true);
        const QFontMetrics bfm(bold);
        // A title too long for one line takes a second one where the chart has room for it
        // (small charts carry whole area names), and is elided only after that.
        QStringList lines = {c.title.trimmed()};
        // A second line is tried only when the title overflows and the area is taller than eight
        // bold lines.
        if (bfm.horizontalAdvance(lines.first()) > area.width() && area.height() > 8 * bfm.height()) {
            const QStringList words = lines.first().split(u' ', Qt::SkipEmptyParts);
            QString first;
            int used = 0;
            // Greedy filling: words are taken while the line still fits, and the first word is
            // always taken even when too wide alone.
            while (used < words.size()) {
                const QString candidate = first.isEmpty() ? words[used] : first + u' ' + words[used];
                if (!first.isEmpty() && bfm.horizontalAdvance(candidate) > area.width())
                    break;
                first = candidate;
                ++used;
            }
            // Everything after the first line goes on the second, which is elided if it is still
            // too long.
            if (used < words.size())
                lines = {first, words.mid(used).join(u' ')};
        }
        const QRect box(area.left(), area.top(), area.width(), bfm.height() * int(lines.size()));
        p.setFont(bold);
        p.setPen(Qt::black);
        for (int i = 0; i < lines.size(); ++i) {
            const QRect line(box.left(), box.top() + i * bfm.height(), box.width(), bfm.height());
            p.drawText(line, Qt::AlignCenter, bfm.elidedText(lines[i], Qt::ElideRight, line.width()));
        }
        p.setFont(base);
        // The rest of the chart starts below the title and half a pad.
        area.setTop(box.bottom() + 1 + pad / 2);
    }

    QVector<LegendEntry> entries;
    // Each entry keeps its point's index, so the swatch matches its bar even when points with
    // blank legends are skipped.
    for (int i = 0; i < c.points.size(); ++i) {
        if (!blank(c.points[i].legend))
            entries.append({i, c.points[i].legend.trimmed()});
    }
    if (!entries.isEmpty()) {
        // The bars keep at least half of what is left.
        const LegendLayout l = layoutLegend(entries, fm, area.width(), area.height() / 2);
        const int height = l.rows * l.lineHeight;
        // The legend sits at the bottom of the area, and the area ends a pad above it.
        const QRect box(area.left(), area.bottom() + 1 - height, area.width(), height);
        drawLegend(p, box, l, entries, colours);
        area.setBottom(box.top() - 1 - pad);
    }

    if (m_showValues)
        area.setTop(area.top() + fm.height()); // room for the value above the tallest bar

    QStringList labels;
    bool labelled = false;
    for (const Point &pt : c.points) {
        labels.append(pt.label.trimmed());
        // labelled is true when any point has a non-blank label.
        labelled = labelled || !labels.last().isEmpty();
    }
    QVector<float> values;
    values.reserve(c.points.size());
    for (const Point &pt : c.points)
        values.append(pt.value);
    QLocale numbers = locale();
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto plotWith = [&](int labelRows) {
        // Label rows take a line each plus 2 pixels. Without labels, half a line is left for the
        // lower half of the bottom tick number.
        const int bottom = labelRows > 0 ? labelRows * fm.height() + 2 : fm.height() / 2;
        return layoutPlot(area, bottom, fm, values, m_maxValue, numbers);
    };

    const int n = c.points.size();
    const auto slotOf = [n](const QRect &plot) { return double(plot.right() - plot.left()) / n; };
    int labelRows = labelled ? 1 : 0;
    PlotLayout layout = plotWith(labelRows);
    if (layout.rect.isEmpty())
        return;
    QFont labelFont = base;
    if (labelled) {
        const QRect &r = layout.rect;
        // Rooms start one pixel inside the plot, past the axis line, and the outer ones reach the
        // area's margins. The right bound is exclusive, hence + 1.
        int size = fittingSize(labels, widenEdges(labelRooms(n, r.left() + 1, r.right(), slotOf(r), 1), area.left(), area.right() + 1), base);
        // Staggering needs neighbours, so a single point never gets two rows.
        if (size == 0 && n > 1) {
            // Staggering doubles the room; worth a line of height while the bars stay readable.
            const PlotLayout staggered = plotWith(2);
            const QRect &s = staggered.rect;
            // The staggered layout is kept only if the plot keeps three lines of height; otherwise
            // one row stays and size is still 0.
            if (s.height() >= 3 * fm.height()) {
                labelRows = 2;
                layout = staggered;
                size = fittingSize(labels, widenEdges(labelRooms(n, s.left() + 1, s.right(), slotOf(s), 2), area.left(), area.right() + 1), base);
            }
        }
        // When no size fits, the smallest legible size is used and the labels are elided to their
        // rooms below.
        labelFont.setPixelSize(size > 0 ? size : smallestLabelSize(QFontInfo(base).pixelSize()));
    }

    const QRect plot = layout.rect;
    const Axis &axis = layout.axis;
    const auto yOf = [&](double v) {
        // lo maps to plot.bottom() and hi to plot.top(). Example: axis 0 to 40 and a plot from 10
        // to 209 put 20 at 209 - 0.5 * 199 = 109.5, rounded to 110.
        const double y = plot.bottom() - (v - axis.lo) / (axis.hi - axis.lo) * (plot.height() - 1);
        return std::clamp(int(std::lround(y)), plot.top(), plot.bottom());
    };

    p.setPen(grey(220));
    // The top gridline is drawn even when a fixed top is no tick.
    p.drawLine(plot.left() + 1, plot.top(), plot.right(), plot.top());
    for (int i = 0; i < layout.ticks.size(); ++i) {
        const int y = yOf(axis.lo + i * axis.step);
        p.setPen(grey(220));
        p.drawLine(plot.left() + 1, y, plot.right(), y);
        p.setPen(grey(90));
        // A three-pixel tick mark just left of the axis line.
        p.drawLine(plot.left() - 3, y, plot.left() - 1, y);
        p.setPen(Qt::black);
        // The number is right-aligned in the tick column and centred on its gridline.
        p.drawText(QRect(area.left(), y - fm.height() / 2, layout.tickWidth, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, layout.ticks[i]);
    }

    const int barsLeft = plot.left() + 1;
    const double slot = slotOf(plot);
    // A bar takes 62% of its slot, at least 1 pixel. When rounding would fill a slot of 3 pixels
    // or more, one pixel is left free between bars.
    int barWidth = std::max(1, int(std::lround(slot * 0.62)));
    if (slot >= 3 && barWidth >= slot)
        barWidth = int(slot) - 1;
    // Zero is clamped into the axis for the baseline; makeAxis keeps zero in range, so it is
    // normally zero itself.
    const int zero = yOf(std::clamp(0.0, axis.lo, axis.hi));
    for (int i = 0; i < n; ++i) {
        const float v = c.points[i].value;
        // A non-finite value gets neither a bar nor a number.
        if (!std::isfinite(v))
            continue;
        const int x = barsLeft + int(std::lround(slot * i + (slot - barWidth) / 2));
        const int y = yOf(v);
        // The bar runs from the value to the baseline in either direction, both ends included, so
        // negative bars hang below zero.
        const QRect bar(x, std::min(y, zero), barWidth, std::abs(y - zero) + 1);
        // A zero would be a one-pixel line on the baseline, so no box is drawn for it.
        if (v != 0)
            drawBox(p, bar, i, colours);
        // A zero gets its number too: no bar is not the same as no value.
        if (m_showValues) {
            p.setPen(Qt::black);
            // The number is centred over the whole slot, its box ending one pixel above the bar.
            // For a negative bar, bar.top() is the baseline, so the number sits above it.
            const QRect above(barsLeft + int(std::lround(slot * i)), bar.top() - fm.height() - 1, int(slot), fm.height());
            p.drawText(above, Qt::AlignHCenter | Qt::AlignBottom, valueText(numbers, v));
        }
    }
    p.setPen(grey(90));
    p.drawLine(plot.left(), plot.top(), plot.left(), plot.bottom());
    // The baseline is drawn after the bars, so it lies over their edges.
    p.drawLine(plot.left(), zero, plot.right(), zero);

    if (labelled) {
        // barsLeft is plot.left() + 1, so these are the same rooms the label size was fitted to.
        const QVector<Room> rooms =
            widenEdges(labelRooms(n, barsLeft, plot.right(), slot, labelRows), area.left(), area.right() + 1);
        const QFontMetrics lfm(labelFont);
        p.setFont(labelFont);
        p.setPen(Qt::black);
        for (int i = 0; i < n; ++i) {
            if (labels[i].isEmpty())
                continue;
            const Room &room = rooms[i];
            // Eliding is still needed when no size fitted and the smallest one is used.
            const QString text = lfm.elidedText(labels[i], Qt::ElideRight, room.to - room.from);
            const int width = lfm.horizontalAdvance(text);
            // Centred under the bar, unless that would leave the label's room.
            const int centred = int(std::lround(barsLeft + slot * (i + 0.5) - width / 2.0));
            // The room's bounds win over centring. When a text is wider than its room, room.from
            // wins.
            const int x = std::max(room.from, std::min(centred, room.to - width));
            // With two rows, even-numbered points use the first row and odd ones the second; with
            // one row, all use the first.
            const int top = plot.bottom() + 2 + (i % labelRows) * fm.height();
            // drawText with a point takes the baseline, hence the ascent.
            p.drawText(QPoint(x, top + lfm.ascent()), text);
        }
    }
}
