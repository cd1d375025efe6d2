/*
 * Prints a model's rows as a table of text on a paged device, as many rows per page as fit under
 * the heading. Column widths come from the stored relative widths, each widened to fit its title
 * and then rescaled so the columns fill the page width exactly. Every page repeats the title, the
 * line holding date and group size, and the column titles, then draws its slice of rows and the
 * page number at the foot.
 */
#include "stampaclasse.h"

#include "widgets.h"

#include <QAbstractItemModel>
#include <QPainter>
#include <QPagedPaintDevice>

namespace {

QFont printFont(qreal points, bool bold = false)
{
    QFont f(widgets::installedFamily(QStringLiteral("Arial")));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

bool StampaTabella::stampa(QPagedPaintDevice *printer, const QAbstractItemModel &model) const
{
    QPainter p;
    if (!printer || !p.begin(printer))
        return false;
    // The page in the device's own units; every later length is in these units.
    const QRect page(0, 0, printer->width(), printer->height());
    const QFont titleFont = printFont(14, true);
    const QFont headFont = printFont(9, true);
    const QFont cellFont = printFont(9);
    const int titleHeight = QFontMetrics(titleFont, printer).height();
    const int lineHeight = QFontMetrics(cellFont, printer).height();
    const int rowHeight = lineHeight * 3 / 2;
    const int pad = lineHeight / 4;
    const int top = titleHeight + lineHeight * 2; // title, then date and group size, then a gap
    const int footer = lineHeight * 2;
    const int perPage = qMax(1, (page.height() - top - rowHeight - footer) / rowHeight);
    const int rows = model.rowCount();
    // Rounds up, and an empty model still prints one page with its heading and column titles.
    const int pages = qMax(1, (rows + perPage - 1) / perPage);

    // The screen's proportions, widened where a title would be cut on paper, then fitted to the page.
    const int columns = model.columnCount();
    int units = 0;
    for (int c = 0; c < columns; ++c)
        units += larghezze.value(c, 1);
    const QFontMetrics headMetrics(headFont, printer);
    QList<qint64> widths(columns);
    qint64 total = 0;
    for (int c = 0; c < columns; ++c) {
        // The multiplication is done in 64 bits so that large widths cannot overflow, and the
        // divisor is at least one when no units add up.
        const qint64 share = qint64(page.width()) * larghezze.value(c, 1) / qMax(1, units);
        // Room for the title with the cell's padding on both sides and one pad to spare.
        const int title = headMetrics.horizontalAdvance(model.headerData(c, Qt::Horizontal).toString()) + 3 * pad;
        widths[c] = qMax<qint64>(share, title);
        total += widths[c];
    }
    // Right edges are running sums rescaled to the page, so left[columns] equals the page width
    // even when the widened titles made the total wider. For example, widths 300 and 900 on a page
    // 2400 wide give edges 0, 600 and 2400.
    QList<int> left(columns + 1, 0);
    for (int c = 0, sum = 0; c < columns; ++c) {
        sum += int(widths[c]);
        left[c + 1] = int(qint64(page.width()) * sum / qMax<qint64>(1, total));
    }
    // Insets the text by pad on each side and cuts it short with an ellipsis in the painter's
    // current font; a cell with no alignment of its own is left-aligned and centred vertically.
    const auto cell = [&](int c, int y, const QString &text, const QVariant &alignment) {
        const QRect r(left[c] + pad, y, left[c + 1] - left[c] - 2 * pad, rowHeight);
        const int align = alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
        p.drawText(r, align, p.fontMetrics().elidedText(text, Qt::ElideRight, r.width()));
    };

    for (int n = 0; n < pages; ++n) {
        // A page that cannot be started stops the print with false.
        if (n > 0 && !printer->newPage())
            return false;
        p.setPen(Qt::black);
        p.setFont(titleFont);
        p.drawText(QRect(0, 0, page.width(), titleHeight), Qt::AlignCenter, titolo);
        p.setFont(cellFont);
        const QRect info(0, titleHeight, page.width(), lineHeight);
        p.drawText(info, Qt::AlignLeft | Qt::AlignVCenter, data);
        p.drawText(info, Qt::AlignRight | Qt::AlignVCenter, bambini);

        int y = top;
        p.setFont(headFont);
        for (int c = 0; c < columns; ++c)
            cell(c, y, model.headerData(c, Qt::Horizontal).toString(), int(Qt::AlignCenter));
        y += rowHeight;
        p.drawLine(0, y, page.width(), y);

        p.setFont(cellFont);
        const int last = qMin(rows, (n + 1) * perPage);
        for (int r = n * perPage; r < last; ++r) {
            for (int c = 0; c < columns; ++c) {
                const QModelIndex i = model.index(r, c);
                const QVariant colour = i.data(Qt::ForegroundRole);
                // Each cell takes the model's text colour, or black when the model gives none.
                p.setPen(colour.isValid() ? colour.value<QColor>() : QColor(Qt::black));
                cell(c, y, i.data().toString(), i.data(Qt::TextAlignmentRole));
            }
            y += rowHeight;
            // A light rule under each row; the pen goes back to black before the page number.
            p.setPen(Qt::lightGray);
            p.drawLine(0, y, page.width(), y);
        }
        p.setPen(Qt::black);
        p.drawText(QRect(0, page.height() - lineHeight, page.width(), lineHeight), Qt::AlignCenter,
                   pagina.arg(n + 1).arg(pages));
    }
    // The result tells whether the painting ended properly.
    return p.end();
}
