#pragma once

#include <QColor>
#include <QStringList>
#include <QVector>
#include <QWidget>

// Bars in groups: one group per category (the areas), one bar per series (the dates) in each,
// with a legend of the series. Every series has a colour and a hatching of its own and every
// bar its value above it, so the chart still reads when printed in black and white.
class GroupedBarChart : public QWidget
{
    Q_OBJECT

public:
    explicit GroupedBarChart(QWidget *parent = nullptr);

    // values[group][series]; groups and series beyond the names given are not drawn.
    void setData(const QStringList &groups, const QStringList &series, const QVector<QVector<int>> &values);
    void setMaxValue(int value);

    QStringList groups() const { return groupNames; }
    QStringList series() const { return seriesNames; }
    int value(int group, int series) const;
    // The fill of a series: its colour and, over it, a hatching in black of its own.
    static QColor seriesColour(int series);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList groupNames;
    QStringList seriesNames;
    QVector<QVector<int>> values;
    int maxValue = 30;
};
