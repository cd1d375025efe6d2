#pragma once

#include <QRgb>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>

// Bar chart with the small property interface the forms were written against: select a point
// with ThisPoint, write its GraphData / LabelText / LegendText, then set DrawMode = 2 to show
// everything written so far. Writes are collected and painted only at DrawMode 2, so a form can
// fill the chart point by point without it flickering through half-written states.
class TGraph : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(short ThisPoint READ thisPoint WRITE setThisPoint)
    Q_PROPERTY(float GraphData READ graphData WRITE setGraphData)
    Q_PROPERTY(QString LabelText READ labelText WRITE setLabelText)
    Q_PROPERTY(QString LegendText READ legendText WRITE setLegendText)
    Q_PROPERTY(QString GraphTitle READ graphTitle WRITE setGraphTitle)
    Q_PROPERTY(short DrawStyle READ drawStyle WRITE setDrawStyle)
    Q_PROPERTY(short DrawMode READ drawMode WRITE setDrawMode)
    Q_PROPERTY(int NumPoints READ numPoints WRITE setNumPoints)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(bool ShowValues READ showValues WRITE setShowValues)

public:
    enum Style : short { Monochrome = 0, Colour = 1 };
    enum Mode : short { Redraw = 2 };

    explicit TGraph(QWidget *parent = nullptr);

    // Point, counted from 1, that the GraphData, LabelText and LegendText accessors address.
    // Outside 1..numPoints() those writes are ignored and the reads give 0 / empty text.
    short thisPoint() const { return m_thisPoint; }
    void setThisPoint(short point) { m_thisPoint = point; }

    float graphData() const;
    void setGraphData(float value);
    QString labelText() const;
    void setLabelText(const QString &text);
    // Only points with a non-blank legend text get a legend entry.
    QString legendText() const;
    void setLegendText(const QString &text);

    // A name of the point that only screen readers hear, for charts whose legend and labels do
    // not name their points; it comes before both in the chart's description.
    QString pointName() const;
    void setPointName(const QString &name);

    QString graphTitle() const { return m_pending.title; }
    void setGraphTitle(const QString &title) { m_pending.title = title; }
    // Monochrome (0) paints greys and hatching only, for black-and-white printers; anything else
    // paints each point in its own colour.
    short drawStyle() const { return m_pending.style; }
    void setDrawStyle(short style) { m_pending.style = style; }

    // Redraw (2) shows everything written so far; other values are only stored.
    short drawMode() const { return m_drawMode; }
    void setDrawMode(short mode);

    // Layout settings of the owning form; they take effect at once. Values of the points that
    // remain are kept when the number changes.
    int numPoints() const { return m_pending.points.size(); }
    void setNumPoints(int count);
    // Top of the value axis; 0 chooses it from the data, rounded up to a round step.
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value);

    // The colours of the points in order, repeated when there are more points; the twelve item
    // colours until set.
    QVector<QRgb> barColours() const { return m_colours; }
    void setBarColours(const QVector<QRgb> &colours);
    // Writes each point's value above its bar, for charts whose labels name the points.
    bool showValues() const { return m_showValues; }
    void setShowValues(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Point
    {
        float value = 0;
        QString label;
        QString legend;
        QString name;
    };
    struct Content
    {
        QVector<Point> points;
        QString title;
        short style = Colour;
    };

    Point *selected();
    const Point *selected() const;
    // Makes screen readers take every chart for one (once per program).
    static void announceAsChart();
    // What a screen reader says of the chart: its title, and every point with its value.
    void describe();

    Content m_pending; // what the form has written
    Content m_shown;   // what was written at the last Redraw
    QVector<QRgb> m_colours;
    double m_maxValue = 0;
    bool m_showValues = false;
    short m_thisPoint = 1;
    short m_drawMode = 0;
};
