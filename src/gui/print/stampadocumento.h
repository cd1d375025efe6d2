#pragma once

#include "documento.h"

#include <QList>
#include <QString>

class QPagedPaintDevice;

// Paints a document in words on A4 pages, as text (a PDF keeps it searchable), on as many pages
// as it needs, with "Pagina X di Y" at the foot. Black on white only: nothing on it warns.
struct StampaDocumento
{
    QList<documento::Blocco> blocchi;
    QString pagina; // "Pagina %1 di %2"

    // False when the device cannot be painted on.
    bool stampa(QPagedPaintDevice *device) const;
};
