#include "pdfinmemory.h"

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
}

bool PdfInMemory::save(safewrite::Error *error)
{
    return safewrite::writeFile(target, bytes, error);
}
