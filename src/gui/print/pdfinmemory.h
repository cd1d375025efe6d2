#pragma once

#include "safewrite.h"

#include <QBuffer>
#include <QByteArray>
#include <QPdfWriter>
#include <QString>

class QPrinter;

// A print into a PDF file, made in memory with the printer's page, resolution and names, then
// written in one checked piece that replaces the old file only when complete. The printer's own
// PDF output reports neither a full disk nor a failed write, leaves a truncated file in place of
// the old one, and waits forever on a FIFO.
class PdfInMemory
{
public:
    // Whether printer prints into a file: then the pages are painted on writer() instead.
    static bool forFile(const QPrinter &printer);

    explicit PdfInMemory(const QPrinter &printer);
    QPdfWriter *writer() { return &pdf; }
    QString fileName() const { return target; }
    // Writes what was painted, once the painter has ended; false, with the reason, when the file
    // could not be written whole.
    bool save(safewrite::Error *error = nullptr);

private:
    QByteArray bytes;
    QBuffer buffer;
    QPdfWriter pdf;
    QString target;
};
