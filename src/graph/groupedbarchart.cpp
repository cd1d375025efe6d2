#include "groupedbarchart.h"

#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

namespace {

// Light enough for the black hatching and the black values to stay readable on them. Two sets of
// six: the dates 1 to 6 take the first, 7 to 12 the second, and so on; each colour of the second
// set stands apart from the one of the first set in its place, which has the same hatching.
const QColor colours[] = {QColor(0x9c, 0xc3, 0xf0), QColor(0xf7, 0xc0, 0x8a), QColor(0xa8, 0xdc, 0xb4),
                          QColor(0xf2, 0xa6, 0xa4), QColor(0xcd, 0xbb, 0xea), QColor(0xf5, 0xe1, 0x8e),
                          QColor(0xbb, 0xcc, 0x33), QColor(0x99, 0xdd, 0xff), QColor(0xff, 0xaa, 0xbb),
                          QColor(0x44, 0xbb, 0x99), QColor(0xdd, 0xcc, 0x77), QColor(0xbb, 0xbb, 0xbb)};
constexpr int setSize = GroupedBarChart::hatchings;
static_assert(sizeof colours / sizeof colours[0] == 2 * setSize);

// Hatching drawn as lines in the widget's own units, so that on a printer's page it is as coarse
// as on screen (a brush pattern would shrink to the printer's dots and read as a plain grey).
// The first date plain, the later ones more and more marked.
void hatch(QPainter &p, const QRect &r, int series)
{
    constexpr int gap = 5;
    const int style = GroupedBarChart::seriesHatching(series);
    if (style == 0)
        return;
    p.save();
    p.setClipRect(r);
    p.setPen(QPen(Qt::black, 1));
    const bool rising = style == 1 || style == 3 || style == 5;
    const bool falling = style == 3 || style == 4;
    const bool level = style == 2 || style == 5;
    const int span = r.width() + r.height();
    for (int d = 0; d <= span; d += gap) {
        if (rising)
            p.drawLine(r.left() + d - r.height(), r.bottom(), r.left() + d, r.bottom() - r.height());
        if (falling)
            p.drawLine(r.left() + d - r.height(), r.top(), r.left() + d, r.top() + r.height());
    }
    if (level) {
        for (int y = r.bottom() - gap; y > r.top(); y -= gap)
            p.drawLine(r.left(), y, r.right(), y);
    }
    p.restore();
}

void fillBar(QPainter &p, const QRect &r, int series)
{
    p.fillRect(r, GroupedBarChart::seriesColour(series));
    hatch(p, r, series);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

} // namespace

GroupedBarChart::GroupedBarChart(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void GroupedBarChart::setData(const QStringList &groups, const QStringList &series, const QVector<QVector<int>> &data,
                              int firstSeries)
{
    groupNames = groups;
    seriesNames = series;
    values = data;
    first = std::max(0, firstSeries);
    update();
}

void GroupedBarChart::setMaxValue(int value)
{
    maxValue = std::max(1, value);
    update();
}

int GroupedBarChart::value(int group, int series) const
{
    return values.value(group).value(series);
}

// Series 12q + 6b + r: colour r of set b, hatching r + q. Within six from a multiple of six, r
// runs through all six colours and hatchings; the colour gives r and b, and the hatching then q.
QColor GroupedBarChart::seriesColour(int series)
{
    series = std::max(0, series);
    return colours[series % setSize + setSize * (series / setSize % 2)];
}

int GroupedBarChart::seriesHatching(int series)
{
    series = std::max(0, series);
    return (series % setSize + series / (2 * setSize)) % hatchings;
}

QSize GroupedBarChart::sizeHint() const
{
    return {320, 200};
}

void GroupedBarChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QFontMetrics fm = p.fontMetrics();
    const int line = fm.height();
    const QRect all = rect().adjusted(4, 4, -4, -4);

    // Legend: one swatch and date per series, side by side, wrapping when they do not fit.
    int x = all.left() + line * 2;
    int y = all.top();
    for (int s = 0; s < seriesNames.size(); ++s) {
        const int width = line + 4 + fm.horizontalAdvance(seriesNames[s]) + line;
        if (x + width > all.right() && x > all.left() + line * 2) {
            x = all.left() + line * 2;
            y += line + 2;
        }
        fillBar(p, QRect(x, y + 1, line - 2, line - 2), first + s);
        p.drawText(QRect(x + line + 2, y, width, line), Qt::AlignLeft | Qt::AlignVCenter, seriesNames[s]);
        x += width;
    }
    const int axisWidth = fm.horizontalAdvance(QString::number(maxValue)) + 6;
    // Room above the top for the values of the highest bars, below for the group names.
    const QRect plot(all.left() + axisWidth, y + line * 2 + 2, all.width() - axisWidth,
                     all.bottom() - (y + line * 2 + 2) - line - 2);
    if (plot.height() <= 0 || plot.width() <= 0)
        return;
    const auto yOf = [&](int v) { return plot.bottom() - int(qint64(plot.height()) * std::clamp(v, 0, maxValue) / maxValue); };

    const int step = maxValue <= 10 ? 2 : 10;
    for (int v = 0; v <= maxValue; v += step) {
        p.setPen(v == 0 ? Qt::black : QColor(0xc8, 0xc8, 0xc8));
        p.drawLine(plot.left(), yOf(v), plot.right(), yOf(v));
        p.setPen(Qt::black);
        p.drawText(QRect(all.left(), yOf(v) - line / 2, axisWidth - 4, line), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(v));
    }
    p.drawLine(plot.left(), plot.top(), plot.left(), plot.bottom());

    const int groups = groupNames.size();
    const int series = seriesNames.size();
    if (groups == 0 || series == 0)
        return;
    const int groupWidth = plot.width() / groups;
    const int gap = std::max(2, groupWidth / 6);
    const int barWidth = std::max(1, (groupWidth - gap) / series);
    // The values as large as the text, but each within its own bar's width, so that six dates
    // side by side still read as six numbers.
    QFont small = p.font();
    const QString widest = QString::number(maxValue);
    for (int pixels = QFontInfo(p.font()).pixelSize(); pixels >= 7; --pixels) {
        small.setPixelSize(pixels);
        if (QFontMetrics(small, p.device()).horizontalAdvance(widest) <= barWidth - 2)
            break;
    }
    for (int g = 0; g < groups; ++g) {
        const int left = plot.left() + g * groupWidth + gap / 2;
        for (int s = 0; s < series; ++s) {
            const int v = value(g, s);
            const QRect bar(left + s * barWidth, yOf(v), barWidth - 1, plot.bottom() - yOf(v));
            if (bar.height() > 0)
                fillBar(p, bar, first + s);
            p.save();
            p.setFont(small);
            p.setPen(Qt::black);
            p.drawText(QRect(bar.left() - 4, bar.top() - line, bar.width() + 8, line), Qt::AlignHCenter | Qt::AlignBottom,
                       QString::number(v));
            p.restore();
        }
        p.setPen(Qt::black);
        p.drawText(QRect(plot.left() + g * groupWidth, plot.bottom() + 2, groupWidth, line),
                   Qt::AlignHCenter | Qt::AlignTop, fm.elidedText(groupNames[g], Qt::ElideRight, groupWidth));
    }
}
