#pragma once

#include <QList>
#include <QString>

class QAbstractItemModel;
class QPagedPaintDevice;

// Prints a table as text on as many pages as its rows need: the heading and the column titles
// on every page, the page number at the foot.
struct StampaTabella
{
    QString titolo;
    QString data;
    QString bambini;
    // "Pagina %1 di %2"
    QString pagina;
    // Relative widths of the columns, as on screen.
    QList<int> larghezze;

    // The rows as the model orders them, on a printer or a PDF writer; false when it cannot print.
    bool stampa(QPagedPaintDevice *printer, const QAbstractItemModel &model) const;
};
