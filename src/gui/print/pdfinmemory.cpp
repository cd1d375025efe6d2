#include "pdfinmemory.h"

#include <QFile>
#include <QPrinter>

bool PdfInMemory::forFile(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

PdfInMemory::PdfInMemory(const QPrinter &printer)
    : buffer(&bytes), pdf(&buffer), target(printer.outputFileName())
{
    // The writer only writes into the buffer; it is open before anything is painted.
    buffer.open(QIODevice::WriteOnly);
    pdf.setPdfVersion(printer.pdfVersion());
    pdf.setResolution(printer.resolution());
    pdf.setPageLayout(printer.pageLayout());
    pdf.setCreator(printer.creator());
    pdf.setTitle(printer.docName());
    if (printer.colorMode() != QPrinter::GrayScale)
        return;
    greyDir = std::make_unique<QTemporaryDir>();
    if (!greyDir->isValid())
        return;
    greyPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    greyPrinter->setOutputFormat(QPrinter::PdfFormat);
    greyPrinter->setOutputFileName(greyDir->filePath(QStringLiteral("grigio.pdf")));
    greyPrinter->setColorMode(QPrinter::GrayScale);
    greyPrinter->setPdfVersion(printer.pdfVersion());
    greyPrinter->setResolution(printer.resolution());
    greyPrinter->setPageLayout(printer.pageLayout());
    greyPrinter->setCreator(printer.creator());
    greyPrinter->setDocName(printer.docName());
}

PdfInMemory::~PdfInMemory() = default;

QPagedPaintDevice *PdfInMemory::device()
{
    if (greyPrinter)
        return greyPrinter.get();
    return &pdf;
}

bool PdfInMemory::save(safewrite::Error *error)
{
    if (!greyPrinter)
        return safewrite::writeFile(target, bytes, error);
    // The printer's file lies in a folder of the program's own: read back whole, and ended as
    // every PDF ends, it is known complete before it replaces anything.
    QFile grey(greyPrinter->outputFileName());
    const QByteArray made = grey.open(QIODevice::ReadOnly) ? grey.readAll() : QByteArray();
    if (!made.startsWith("%PDF-") || !made.trimmed().endsWith("%%EOF")) {
        if (error)
            *error = safewrite::Error::Other;
        return false;
    }
    return safewrite::writeFile(target, made, error);
}
