#pragma once

#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QAbstractItemView;
class Memo;

// A screen laid out for paper: each of its lists grows to show every row, without scroll bar,
// and what lies below a list moves down with it; no current cell or focus shows. The screen is
// as it was once restore() runs or the layout ends.
class PaperLayout
{
public:
    // lists: tables (item views) and memos of box.
    PaperLayout(QWidget *box, const QList<QWidget *> &lists);
    ~PaperLayout();
    PaperLayout(const PaperLayout &) = delete;
    PaperLayout &operator=(const PaperLayout &) = delete;

    // Lays the box out for paper as its content is now: again after the content changes.
    void apply();
    void restore();
    // Where a page may end, in the box's coordinates: between rows of a list, and between
    // controls where none is cut.
    QList<int> breaks() const;

private:
    struct ViewState
    {
        Qt::ScrollBarPolicy vertical;
        Qt::ScrollBarPolicy horizontal;
        int verticalValue;
        int horizontalValue;
        QPersistentModelIndex current;
    };
    int wholeHeight(QWidget *list) const;
    QList<int> rowStarts(QWidget *list) const;

    QWidget *box;
    QList<QPointer<QWidget>> lists;
    bool applied = false;
    QSize boxSize;
    QHash<QWidget *, QRect> geometries;
    QHash<QAbstractItemView *, ViewState> views;
    QPointer<QWidget> focused;
};
