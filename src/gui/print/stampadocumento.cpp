/*
 * Turns a list of typed text blocks into a rich text document, styled by block type and laid out
 * at the device's own resolution. It then paints that document page by page on A4 with fixed
 * margins, adding a page number below each page's body. The page size and margins are set before
 * the painter begins, so the device's width and height already reflect them.
 */
#include "stampadocumento.h"

#include "widgets.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

struct Stile
{
    qreal punti;
    bool grassetto;
    bool corsivo;
    Qt::Alignment allineamento;
    qreal spazioSopra; // in points
};

// Frase, and any type not listed, falls to plain 11-point text, left-aligned, with 3 points above.
Stile stile(documento::Blocco::Tipo tipo)
{
    using B = documento::Blocco;
    switch (tipo) {
    case B::Intestazione:
        return {10, false, false, Qt::AlignLeft, 0};
    case B::Titolo:
        return {18, true, false, Qt::AlignHCenter, 14};
    case B::Bambino:
        return {14, true, false, Qt::AlignHCenter, 10};
    case B::Campo:
        return {12.5, true, false, Qt::AlignLeft, 16};
    case B::Data:
        return {10, true, false, Qt::AlignLeft, 6};
    case B::Nota:
        return {11, false, true, Qt::AlignLeft, 4};
    case B::Avviso:
        return {9.5, false, true, Qt::AlignHCenter, 4};
    case B::Frase:
        break;
    }
    return {11, false, false, Qt::AlignLeft, 3};
}

} // namespace

bool StampaDocumento::stampa(QPagedPaintDevice *device) const
{
    if (!device)
        return false;
    device->setPageSize(QPageSize(QPageSize::A4));
    device->setPageMargins(QMarginsF(20, 18, 20, 15), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(device))
        return false;
    // The layout takes its formats' lengths in the pixels of a 96 dpi screen and scales them to
    // the device itself.
    const qreal pixelsPerPoint = 96.0 / 72.0;

    // Laid out for the device's own resolution: the page is in its dots, the fonts in points.
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(device);
    doc.setDocumentMargin(0);
    QFont base(widgets::installedFamily(QStringLiteral("Arial")));
    base.setPointSizeF(11);
    doc.setDefaultFont(base);
    QTextCursor cursor(&doc);
    bool first = true;
    for (const documento::Blocco &b : blocchi) {
        const Stile s = stile(b.tipo);
        QTextBlockFormat block;
        block.setAlignment(s.allineamento);
        // The first block gets no space above. Points become layout pixels: 14 points give 14 × 96
        // / 72 ≈ 18.7.
        block.setTopMargin(first ? 0 : s.spazioSopra * pixelsPerPoint);
        block.setLineHeight(115, QTextBlockFormat::ProportionalHeight);
        QTextCharFormat chars;
        QFont font = base;
        font.setPointSizeF(s.punti);
        font.setBold(s.grassetto);
        font.setItalic(s.corsivo);
        chars.setFont(font);
        chars.setForeground(QColor(Qt::black));
        // An empty document already holds one block; the first entry reformats it rather than
        // inserting a second block, which would leave an empty paragraph at the top.
        if (first) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(chars);
        } else {
            cursor.insertBlock(block, chars);
        }
        // Inserted as text: a name or a note is never taken for markup.
        cursor.insertText(b.testo, chars);
        first = false;
    }

    const qreal width = device->width();
    QFont footFont = base;
    footFont.setPointSizeF(9);
    // The footer takes two lines of 9-point text, and the body takes the rest of the page height.
    const qreal footer = QFontMetricsF(footFont, device).height() * 2;
    const qreal body = device->height() - footer;
    doc.setPageSize(QSizeF(width, body));
    const int pages = doc.pageCount();
    for (int n = 0; n < pages; ++n) {
        if (n > 0 && !device->newPage())
            return false;
        p.save();
        // Shifts page n's slice of the document up to the top of the sheet, and the clip rectangle
        // draws only that slice. With a body 3000 high, page two shows document heights 3000 to
        // 6000.
        p.translate(0, -n * body);
        doc.drawContents(&p, QRectF(0, n * body, width, body));
        p.restore();
        p.setFont(footFont);
        p.setPen(Qt::black);
        // The page number sits in the lower half of the footer band.
        p.drawText(QRectF(0, device->height() - footer / 2, width, footer / 2), Qt::AlignCenter,
                   pagina.arg(n + 1).arg(pages));
    }
    return p.end();
}
