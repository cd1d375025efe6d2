/*
 * Lays a screen out for printing and puts it back. apply() records each direct child's geometry,
 * the box size, the focus and each list's scroll state, then grows the visible lists to their
 * whole height from top to bottom, pushing down whatever starts below each one. restore() replays
 * those records. The constructor applies and the destructor restores, so one scope holds the paper
 * layout. breaks() reads the applied layout to offer page ends that cut no control, save between
 * rows of a list.
 */
#include "paperlayout.h"

#include "widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

PaperLayout::PaperLayout(QWidget *box, const QList<QWidget *> &lists) : box(box)
{
    // Held as QPointer, so a list deleted while the layout lives reads as null and is skipped.
    for (QWidget *list : lists)
        this->lists.append(list);
    apply();
}

PaperLayout::~PaperLayout()
{
    restore();
}

int PaperLayout::wholeHeight(QWidget *list) const
{
    // A memo gives its own full height; a table's is both frames, the header and every row, never
    // less than it is now; any other widget keeps its height.
    if (auto *memo = dynamic_cast<Memo *>(list))
        return memo->wholeHeight();
    auto *table = qobject_cast<QTableView *>(list);
    if (!table)
        return list->height();
    const QHeaderView *top = table->horizontalHeader();
    const int heading = top->isHidden() ? 0 : top->height();
    // With a 1-pixel frame, a 24-pixel header and 30 rows of 20: 2 + 24 + 600 = 626.
    return std::max(table->height(), 2 * table->frameWidth() + heading + table->verticalHeader()->length());
}

QList<int> PaperLayout::rowStarts(QWidget *list) const
{
    QList<int> starts;
    if (auto *memo = dynamic_cast<Memo *>(list)) {
        for (int y : memo->lineStarts())
            starts.append(list->y() + y);
        return starts;
    }
    if (auto *table = qobject_cast<QTableView *>(list)) {
        const QHeaderView *top = table->horizontalHeader();
        // Row tops in box coordinates; counting from row 1 makes each value a boundary between two
        // rows.
        const int first = list->y() + table->frameWidth() + (top->isHidden() ? 0 : top->height());
        const QHeaderView *rows = table->verticalHeader();
        for (int r = 1; r < rows->count(); ++r)
            starts.append(first + rows->sectionPosition(r));
    }
    return starts;
}

void PaperLayout::apply()
{
    // Restoring first makes a second apply start from the screen layout instead of growing lists
    // that are already grown.
    restore();
    applied = true;
    boxSize = box->size();
    const QList<QWidget *> children = box->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : children)
        geometries.insert(w, w->geometry());
    // No focus frame or current cell on paper; the focus comes back afterwards.
    QWidget *focus = QApplication::focusWidget();
    if (focus && box->isAncestorOf(focus)) {
        focused = focus;
        focus->clearFocus();
    }

    QList<QWidget *> shown;
    for (QWidget *list : lists) {
        if (list && list->isVisibleTo(box))
            shown.append(list);
    }
    // Top to bottom, so a list pushed down by one above it is measured at its new place.
    std::sort(shown.begin(), shown.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
    for (QWidget *list : shown) {
        if (auto *memo = dynamic_cast<Memo *>(list))
            memo->setOnPaper(true);
        if (auto *view = qobject_cast<QAbstractItemView *>(list)) {
            views.insert(view, {view->verticalScrollBarPolicy(), view->horizontalScrollBarPolicy(),
                                view->verticalScrollBar()->value(), view->horizontalScrollBar()->value(),
                                view->currentIndex()});
            view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // Scrolled to the top, so the content starts at the list's top edge once the list is
            // grown.
            view->verticalScrollBar()->setValue(0);
            view->horizontalScrollBar()->setValue(0);
            // NoUpdate clears only the current cell and keeps the selection; restore() sets the
            // cell back.
            if (view->selectionModel())
                view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
        const int extra = wholeHeight(list) - list->height();
        // A list already showing every row moves nothing.
        if (extra <= 0)
            continue;
        const int bottom = list->y() + list->height();
        for (QWidget *w : children) {
            // Only controls starting at or below the list's bottom move: for a list at 100, 200
            // high, growing by 150, a button at 320 goes to 470 and the box grows by 150.
            if (w != list && w->y() >= bottom)
                w->move(w->x(), w->y() + extra);
        }
        list->resize(list->width(), list->height() + extra);
        box->resize(box->width(), box->height() + extra);
    }
}

void PaperLayout::restore()
{
    if (!applied)
        return;
    applied = false;
    // Policies and current cells first; scroll values wait until the geometry is back.
    for (auto v = views.cbegin(); v != views.cend(); ++v) {
        QAbstractItemView *view = v.key();
        view->setVerticalScrollBarPolicy(v->vertical);
        view->setHorizontalScrollBarPolicy(v->horizontal);
        if (view->selectionModel() && v->current.isValid())
            view->selectionModel()->setCurrentIndex(v->current, QItemSelectionModel::NoUpdate);
    }
    for (const QPointer<QWidget> &list : lists) {
        if (auto *memo = dynamic_cast<Memo *>(list.data()))
            memo->setOnPaper(false);
    }
    for (auto g = geometries.cbegin(); g != geometries.cend(); ++g)
        g.key()->setGeometry(g.value());
    box->resize(boxSize);
    // Scrolled back where the teacher left them, once they have their screen size again.
    for (auto v = views.cbegin(); v != views.cend(); ++v) {
        v.key()->verticalScrollBar()->setValue(v->verticalValue);
        v.key()->horizontalScrollBar()->setValue(v->horizontalValue);
    }
    views.clear();
    geometries.clear();
    // The focus goes back only if that widget still exists.
    if (focused)
        focused->setFocus();
    focused = nullptr;
}

QList<int> PaperLayout::breaks() const
{
    QList<int> candidates;
    QList<QWidget *> controls;
    for (QWidget *w : box->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!w->isVisibleTo(box))
            continue;
        controls.append(w);
        // Every visible direct child's top and bottom is a candidate, beside the lists' row
        // boundaries.
        candidates << w->y() << w->y() + w->height();
    }
    QList<int> inLists;
    for (QWidget *list : lists) {
        if (list && list->isVisibleTo(box))
            inLists += rowStarts(list);
    }
    candidates += inLists;
    // A place inside a control cuts it, unless it is between two rows of a list.
    QList<int> out;
    for (int y : candidates) {
        const bool cuts = std::any_of(controls.cbegin(), controls.cend(), [&](QWidget *w) {
            // A y strictly inside a control cuts it, unless that control is a list and y is a row
            // boundary; the result is unsorted and may repeat a value.
            return y > w->y() && y < w->y() + w->height() && !(lists.contains(w) && inLists.contains(y));
        });
        if (!cuts)
            out.append(y);
    }
    return out;
}
