// The chart's model: the points the form writes, and what was shown at the last Redraw.
#include "graphsv3.h"

#include "chartcolours.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// ThisPoint is 16 bits wide, so no point beyond this could ever be addressed.
constexpr int maxPoints = std::numeric_limits<short>::max();

} // namespace

TGraph::TGraph(QWidget *parent)
    : QWidget(parent), m_colours(chartcolours::items.begin(), chartcolours::items.end())
{
    announceAsChart();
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

