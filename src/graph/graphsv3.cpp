#include "graphsv3.h"

#include "chartcolours.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// ThisPoint is 16 bits wide, so no point beyond this could ever be addressed.
constexpr int maxPoints = std::numeric_limits<short>::max();

// For paper: plain greys alternate with hatchings, so that neighbouring bars differ at a glance.
struct Hatch
{
    int background;
    Qt::BrushStyle style;
    int ink;
};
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
        p.fillRect(r, QColor(colours[index % colours.size()]));
        return;
    }
    const Hatch &h = hatches[index % hatchCount];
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
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// Smallest 1, 2 or 5 times a power of ten that is not below raw.
double roundStep(double raw)
{
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0}) {
        if (m * decade >= raw * (1 - 1e-9))
            return m * decade;
    }
    return 10 * decade;
}

struct Axis
{
    double lo = 0;
    double hi = 1;
    double step = 1;
};

// Zero is always on the axis, so bars of different charts compare by height.
Axis makeAxis(const QVector<float> &values, double fixedTop, int maxIntervals)
{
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
    axis.step = roundStep((hi - lo) / maxIntervals);
    if (whole)
        axis.step = std::max(axis.step, 1.0); // counts read oddly with half steps
    axis.hi = std::ceil(hi / axis.step) * axis.step;
    axis.lo = std::floor(lo / axis.step) * axis.step;
    if (axis.hi <= axis.lo)
        axis.hi = axis.lo + axis.step;
    return axis;
}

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
LegendLayout layoutLegend(const QVector<LegendEntry> &entries, const QFontMetrics &fm, int width, int maxHeight)
{
    LegendLayout l;
    const int n = entries.size();
    l.lineHeight = fm.height() + 1;
    const int swatchHeight = std::max(5, fm.ascent() - 2);
    l.swatch = QSize(swatchHeight * 3 / 2, swatchHeight);
    l.textGap = std::max(3, fm.averageCharWidth() / 2);
    l.columnGap = std::max(8, fm.averageCharWidth() + 2);

    const int lead = l.swatch.width() + l.textGap;
    int natural = 0;
    for (const LegendEntry &e : entries)
        natural = std::max(natural, lead + fm.horizontalAdvance(e.text) + 1); // +1: eliding measures in fractions
    const int narrowest = lead + fm.averageCharWidth() * 8;
    const int maxColumns = std::clamp((width + l.columnGap) / (narrowest + l.columnGap), 1, n);
    const int maxRows = std::max(1, maxHeight / l.lineHeight);

    int columns = std::clamp((width + l.columnGap) / (natural + l.columnGap), 1, n);
    while (columns < maxColumns && (n + columns - 1) / columns > maxRows)
        ++columns;
    l.columns = columns;
    l.rows = std::min(maxRows, (n + columns - 1) / columns);
    l.columnWidth = std::max(0, std::min(natural, (width - (columns - 1) * l.columnGap) / columns));
    return l;
}

void drawLegend(QPainter &p, const QRect &box, const LegendLayout &l, const QVector<LegendEntry> &entries,
                const QVector<QRgb> &colours)
{
    const QFontMetrics fm = p.fontMetrics();
    const int used = l.columns * l.columnWidth + (l.columns - 1) * l.columnGap;
    const int left = box.left() + (box.width() - used) / 2;
    const int textWidth = l.columnWidth - l.swatch.width() - l.textGap;
    for (int k = 0; k < entries.size(); ++k) {
        const int row = k / l.columns;
        if (row >= l.rows)
            break;
        const QRect line(left + (k % l.columns) * (l.columnWidth + l.columnGap), box.top() + row * l.lineHeight,
                         l.columnWidth, l.lineHeight);
        const QRect swatch(QPoint(line.left(), line.top() + (line.height() - l.swatch.height()) / 2), l.swatch);
        drawBox(p, swatch, entries[k].index, colours);
        p.setPen(Qt::black);
        const QRect text(swatch.right() + 1 + l.textGap, line.top(), textWidth, line.height());
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(entries[k].text, Qt::ElideRight, textWidth));
    }
}

int smallestLabelSize(int base)
{
    return std::max(7, base * 3 / 4);
}

// Horizontal room of a point's label, from inclusive, to exclusive.
struct Room
{
    int from;
    int to;
};

// On one row a label has its own slot; on two staggered rows it may reach the middle of the
// neighbouring slots, whose labels sit on the other row. A pixel of air keeps labels apart.
QVector<Room> labelRooms(int n, int left, int right, double slot, int rows)
{
    QVector<Room> rooms;
    for (int i = 0; i < n; ++i) {
        if (rows == 1) {
            rooms.append({left + int(std::lround(slot * i)) + 1, left + int(std::lround(slot * (i + 1))) - 1});
        } else {
            const double centre = left + slot * (i + 0.5);
            rooms.append({std::max(left, int(std::lround(centre - slot)) + 1),
                          std::min(right + 1, int(std::lround(centre + slot)) - 1)});
        }
    }
    return rooms;
}

// The outer labels may use the chart's margin beside the plot, below the axis numbers.
QVector<Room> widenEdges(QVector<Room> rooms, int left, int right)
{
    if (!rooms.isEmpty()) {
        rooms.first().from = std::min(rooms.first().from, left);
        rooms.last().to = std::max(rooms.last().to, right);
    }
    return rooms;
}

// Largest pixel size, from the widget's own down to the smallest legible one, at which every
// label fits its room; 0 when none does. One size for all keeps the row tidy.
int fittingSize(const QStringList &labels, const QVector<Room> &rooms, QFont font)
{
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
    return 0;
}

QString tickText(const QLocale &locale, double value, double step)
{
    if (std::abs(value) < step * 1e-9)
        value = 0; // no "-0" from rounding
    return locale.toString(value, 'g', 10);
}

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
                      double fixedTop, const QLocale &numbers)
{
    PlotLayout l;
    QRect plot = area.adjusted(0, fm.height() / 2, 0, -bottomSpace);
    if (plot.height() < 4)
        return l;
    l.axis = makeAxis(values, fixedTop, std::clamp(plot.height() / (fm.height() * 3 / 2), 1, 10));
    // A fixed top that is no multiple of the step gets a gridline without a number.
    const int intervals = int(std::floor((l.axis.hi - l.axis.lo) / l.axis.step + 1e-6));
    for (int i = 0; i <= intervals; ++i) {
        l.ticks.append(tickText(numbers, l.axis.lo + i * l.axis.step, l.axis.step));
        l.tickWidth = std::max(l.tickWidth, fm.horizontalAdvance(l.ticks.last()));
    }
    plot.setLeft(area.left() + l.tickWidth + 5);
    if (plot.width() >= 4)
        l.rect = plot;
    return l;
}

QString valueText(const QLocale &locale, float value)
{
    return std::isfinite(value) ? locale.toString(double(value), 'g', 10) : QString();
}

// A chart is announced as one: a chart role, its name and its description.
QAccessibleInterface *chartInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("TGraph") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Chart);
    return nullptr;
}

} // namespace

TGraph::TGraph(QWidget *parent)
    : QWidget(parent), m_colours(chartcolours::items.begin(), chartcolours::items.end())
{
    static const bool registered = [] {
        QAccessible::installFactory(chartInterface);
        return true;
    }();
    Q_UNUSED(registered);
    m_pending.points.resize(1);
    m_shown.points.resize(1);
    // paintEvent covers every pixel with the chart's white, whatever the parent's colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TGraph::Point *TGraph::selected()
{
    if (m_thisPoint < 1 || m_thisPoint > m_pending.points.size())
        return nullptr;
    return &m_pending.points[m_thisPoint - 1];
}

const TGraph::Point *TGraph::selected() const
{
    if (m_thisPoint < 1 || m_thisPoint > m_pending.points.size())
        return nullptr;
    return &m_pending.points[m_thisPoint - 1];
}

float TGraph::graphData() const
{
    const Point *point = selected();
    return point ? point->value : 0;
}

void TGraph::setGraphData(float value)
{
    if (Point *point = selected())
        point->value = value;
}

QString TGraph::labelText() const
{
    const Point *point = selected();
    return point ? point->label : QString();
}

void TGraph::setLabelText(const QString &text)
{
    if (Point *point = selected())
        point->label = text;
}

QString TGraph::legendText() const
{
    const Point *point = selected();
    return point ? point->legend : QString();
}

void TGraph::setLegendText(const QString &text)
{
    if (Point *point = selected())
        point->legend = text;
}

QString TGraph::pointName() const
{
    const Point *point = selected();
    return point ? point->name : QString();
}

void TGraph::setPointName(const QString &name)
{
    if (Point *point = selected())
        point->name = name;
}

void TGraph::setDrawMode(short mode)
{
    m_drawMode = mode;
    if (mode == Redraw) {
        m_shown = m_pending;
        describe();
        update();
    }
}

void TGraph::describe()
{
    if (!blank(m_shown.title))
        setAccessibleName(m_shown.title.trimmed());
    QLocale numbers = locale();
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    QStringList parts;
    for (const Point &pt : std::as_const(m_shown.points)) {
        const QString value = valueText(numbers, pt.value);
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

void TGraph::setBarColours(const QVector<QRgb> &colours)
{
    if (colours.isEmpty())
        return;
    m_colours = colours;
    update();
}

void TGraph::setShowValues(bool on)
{
    m_showValues = on;
    update();
}

void TGraph::setNumPoints(int count)
{
    count = std::clamp(count, 1, maxPoints);
    m_pending.points.resize(count);
    m_shown.points.resize(count);
    update();
}

void TGraph::setMaxValue(double value)
{
    m_maxValue = std::isfinite(value) && value > 0 ? value : 0;
    update();
}

QSize TGraph::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(fm.averageCharWidth() * 48, fm.height() * 14);
}

QSize TGraph::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(fm.averageCharWidth() * 16, fm.height() * 6);
}

void TGraph::paintEvent(QPaintEvent *)
{
    const Content &c = m_shown;
    const QVector<QRgb> colours = c.style != Monochrome ? m_colours : QVector<QRgb>();
    QPainter p(this);
    // Grey antialiasing only: coloured subpixel fringes would spoil a black-and-white print.
    QFont base = font();
    base.setStyleStrategy(QFont::StyleStrategy(base.styleStrategy() | QFont::NoSubpixelAntialias));
    p.setFont(base);
    const QFontMetrics fm(base);

    p.fillRect(rect(), Qt::white);
    p.setPen(grey(160));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    const int pad = std::max(3, fm.height() / 3);
    QRect area = rect().adjusted(pad, pad, -pad, -pad);
    if (area.width() < 8 || area.height() < 8)
        return;

    if (!blank(c.title)) {
        QFont bold = base;
        bold.setBold(true);
        const QFontMetrics bfm(bold);
        // A title too long for one line takes a second one where the chart has room for it
        // (small charts carry whole area names), and is elided only after that.
        QStringList lines = {c.title.trimmed()};
        if (bfm.horizontalAdvance(lines.first()) > area.width() && area.height() > 8 * bfm.height()) {
            const QStringList words = lines.first().split(u' ', Qt::SkipEmptyParts);
            QString first;
            int used = 0;
            while (used < words.size()) {
                const QString candidate = first.isEmpty() ? words[used] : first + u' ' + words[used];
                if (!first.isEmpty() && bfm.horizontalAdvance(candidate) > area.width())
                    break;
                first = candidate;
                ++used;
            }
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
        area.setTop(box.bottom() + 1 + pad / 2);
    }

    QVector<LegendEntry> entries;
    for (int i = 0; i < c.points.size(); ++i) {
        if (!blank(c.points[i].legend))
            entries.append({i, c.points[i].legend.trimmed()});
    }
    if (!entries.isEmpty()) {
        // The bars keep at least half of what is left.
        const LegendLayout l = layoutLegend(entries, fm, area.width(), area.height() / 2);
        const int height = l.rows * l.lineHeight;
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
        labelled = labelled || !labels.last().isEmpty();
    }
    QVector<float> values;
    values.reserve(c.points.size());
    for (const Point &pt : c.points)
        values.append(pt.value);
    QLocale numbers = locale();
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto plotWith = [&](int labelRows) {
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
        int size = fittingSize(labels, widenEdges(labelRooms(n, r.left() + 1, r.right(), slotOf(r), 1), area.left(), area.right() + 1), base);
        if (size == 0 && n > 1) {
            // Staggering doubles the room; worth a line of height while the bars stay readable.
            const PlotLayout staggered = plotWith(2);
            const QRect &s = staggered.rect;
            if (s.height() >= 3 * fm.height()) {
                labelRows = 2;
                layout = staggered;
                size = fittingSize(labels, widenEdges(labelRooms(n, s.left() + 1, s.right(), slotOf(s), 2), area.left(), area.right() + 1), base);
            }
        }
        labelFont.setPixelSize(size > 0 ? size : smallestLabelSize(QFontInfo(base).pixelSize()));
    }

    const QRect plot = layout.rect;
    const Axis &axis = layout.axis;
    const auto yOf = [&](double v) {
        const double y = plot.bottom() - (v - axis.lo) / (axis.hi - axis.lo) * (plot.height() - 1);
        return std::clamp(int(std::lround(y)), plot.top(), plot.bottom());
    };

    p.setPen(grey(220));
    p.drawLine(plot.left() + 1, plot.top(), plot.right(), plot.top());
    for (int i = 0; i < layout.ticks.size(); ++i) {
        const int y = yOf(axis.lo + i * axis.step);
        p.setPen(grey(220));
        p.drawLine(plot.left() + 1, y, plot.right(), y);
        p.setPen(grey(90));
        p.drawLine(plot.left() - 3, y, plot.left() - 1, y);
        p.setPen(Qt::black);
        p.drawText(QRect(area.left(), y - fm.height() / 2, layout.tickWidth, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, layout.ticks[i]);
    }

    const int barsLeft = plot.left() + 1;
    const double slot = slotOf(plot);
    int barWidth = std::max(1, int(std::lround(slot * 0.62)));
    if (slot >= 3 && barWidth >= slot)
        barWidth = int(slot) - 1;
    const int zero = yOf(std::clamp(0.0, axis.lo, axis.hi));
    for (int i = 0; i < n; ++i) {
        const float v = c.points[i].value;
        if (!std::isfinite(v))
            continue;
        const int x = barsLeft + int(std::lround(slot * i + (slot - barWidth) / 2));
        const int y = yOf(v);
        const QRect bar(x, std::min(y, zero), barWidth, std::abs(y - zero) + 1);
        if (v != 0)
            drawBox(p, bar, i, colours);
        // A zero gets its number too: no bar is not the same as no value.
        if (m_showValues) {
            p.setPen(Qt::black);
            const QRect above(barsLeft + int(std::lround(slot * i)), bar.top() - fm.height() - 1, int(slot), fm.height());
            p.drawText(above, Qt::AlignHCenter | Qt::AlignBottom, valueText(numbers, v));
        }
    }
    p.setPen(grey(90));
    p.drawLine(plot.left(), plot.top(), plot.left(), plot.bottom());
    p.drawLine(plot.left(), zero, plot.right(), zero);

    if (labelled) {
        const QVector<Room> rooms =
            widenEdges(labelRooms(n, barsLeft, plot.right(), slot, labelRows), area.left(), area.right() + 1);
        const QFontMetrics lfm(labelFont);
        p.setFont(labelFont);
        p.setPen(Qt::black);
        for (int i = 0; i < n; ++i) {
            if (labels[i].isEmpty())
                continue;
            const Room &room = rooms[i];
            const QString text = lfm.elidedText(labels[i], Qt::ElideRight, room.to - room.from);
            const int width = lfm.horizontalAdvance(text);
            // Centred under the bar, unless that would leave the label's room.
            const int centred = int(std::lround(barsLeft + slot * (i + 0.5) - width / 2.0));
            const int x = std::max(room.from, std::min(centred, room.to - width));
            const int top = plot.bottom() + 2 + (i % labelRows) * fm.height();
            p.drawText(QPoint(x, top + lfm.ascent()), text);
        }
    }
}
