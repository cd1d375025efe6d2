#pragma once

#include "safewrite.h"

#include <QBuffer>
#include <QByteArray>
#include <QPdfWriter>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QPagedPaintDevice;
class QPrinter;

// A print into a PDF file, made where a failure can be seen with the printer's page, resolution
// and names, then written in one checked piece that replaces the old file only when complete. The
// printer's own PDF output reports neither a full disk nor a failed write, leaves a truncated file
// in place of the old one, and waits forever on a FIFO.
class PdfInMemory
{
public:
    // Whether printer prints into a file: then the pages are painted on device() instead.
    static bool forFile(const QPrinter &printer);

    explicit PdfInMemory(const QPrinter &printer);
    ~PdfInMemory();
    // Where to paint the pages: in colour, a writer into memory; in grey, which only the printer's
    // own PDF output can make of a drawing, a printer into a private file that save() checks and
    // copies. When no private file can be made, the writer, and drawsGrey() is false.
    QPagedPaintDevice *device();
    bool drawsGrey() const { return greyPrinter != nullptr; }
    QString fileName() const { return target; }
    // Writes what was painted, once the painter has ended; false, with the reason, when the file
    // could not be written whole.
    bool save(safewrite::Error *error = nullptr);

private:
    QByteArray bytes;
    QBuffer buffer;
    QPdfWriter pdf;
    QString target;
    std::unique_ptr<QTemporaryDir> greyDir;
    std::unique_ptr<QPrinter> greyPrinter;
};
