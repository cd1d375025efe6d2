#pragma once

#include <QColor>
#include <QStringList>
#include <QVector>
#include <QWidget>

// Bars in groups: one group per category (the areas), one bar per series (the dates) in each,
// with a legend of the series. Every series has a colour and a hatching of its own and every
// bar its value above it, so the chart still reads when printed in black and white. A chart may
// show a part of a longer list of series (six dates of twelve): each keeps the look it has
// by its place in the whole list.
class GroupedBarChart : public QWidget
{
    Q_OBJECT

public:
    explicit GroupedBarChart(QWidget *parent = nullptr);

    // values[group][series]; groups and series beyond the names given are not drawn. The first
    // series is the whole list's firstSeries-th, for its colour and hatching.
    void setData(const QStringList &groups, const QStringList &series, const QVector<QVector<int>> &values,
                 int firstSeries = 0);
    void setMaxValue(int value);

    QStringList groups() const { return groupNames; }
    QStringList series() const { return seriesNames; }
    int value(int group, int series) const;
    // The fill of a series of the whole list: its colour and, over it, a hatching in black
    // (0 plain, 1 to 5 lines). Any six series in a row from a multiple of six differ in both,
    // so one chart of six dates reads in black and white; no two of the first maxDistinct
    // series share both.
    static QColor seriesColour(int series);
    static int seriesHatching(int series);
    static constexpr int hatchings = 6;
    static constexpr int maxDistinct = 72;
    int firstSeries() const { return first; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList groupNames;
    QStringList seriesNames;
    QVector<QVector<int>> values;
    int maxValue = 30;
    int first = 0;
};
