/*
 * Prints screens sheet by sheet. setSource names the widget and where it sits on the picture.
 * printOn picks the output device, and paintPages walks the sheets: each is first laid out by its
 * prepara, then captured onto imgPrint by takePicture and painted by paintPage. A sheet is painted
 * either as a recorded drawing of the widget, scaled from screen to printer dots, or as the pixmap
 * on imgPrint, greyed when asked. A print to a PDF file goes through PdfInMemory, so the file is
 * written only after every page is painted.
 */
#include "formprint.h"

#include "paperstyle.h"
#include "pdfinmemory.h"

#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QPrinter>

// 791 by 558 is only the starting size; takePicture resizes the form to each picture.
TfrmPrint::TfrmPrint(QWidget *parent) : QWidget(parent), imgPrint(new QLabel(this))
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("frmPrint"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    resize(791, 558);
    imgPrint->setObjectName(QStringLiteral("imgPrint"));
    imgPrint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label covers the whole form; resizeEvent keeps it so.
    imgPrint->setGeometry(rect());
}

void TfrmPrint::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    imgPrint->setGeometry(rect());
}

QRect TfrmPrint::printedRect(const QSize &picture, int printerDpiX, int printerDpiY, int screenDpiX, int screenDpiY)
{
    // qint64 keeps width times printer dpi from overflowing int before the division: 800 screen
    // pixels at 1200 dpi from 96 gives 800*1200/96 = 10000 printer pixels.
    return QRect(0, 0, int(qint64(picture.width()) * printerDpiX / screenDpiX),
                 int(qint64(picture.height()) * printerDpiY / screenDpiY));
}

int TfrmPrint::pageHeight(const QPrinter &printer, int screenDpiY)
{
    // Printable height in inches times screen dpi: 10 inches at 96 dpi gives 960.
    return int(printer.pageLayout().paintRect(QPageLayout::Inch).height() * screenDpiY);
}

void TfrmPrint::setSource(QWidget *box, const QPoint &at, const QSize &sheet)
{
    source = box;
    sourceAt = at;
    sheetSize = sheet;
}

void TfrmPrint::takePicture(const Foglio &foglio)
{
    const int band = foglio.basso - foglio.alto;
    // The picture is at least sheetSize and tall enough to hold the band starting at sourceAt:
    // alto 1000, basso 1900 and sourceAt.y 40 with a sheet 800 high give max(800, 940) = 940.
    QImage picture(QSize(sheetSize.width(), qMax(sheetSize.height(), sourceAt.y() + band)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (source)
        source->render(&picture, sourceAt, QRegion(0, foglio.alto, source->width(), band));
    resize(picture.size());
    imgPrint->setPixmap(QPixmap::fromImage(picture));
}

bool TfrmPrint::printOn(QPrinter *printer, int screenDpiX, int screenDpiY, safewrite::Error *fileError,
                        const QList<Foglio> &fogli)
{
    // Cleared first, so a false result with None means the print itself failed, not a file write.
    if (fileError)
        *fileError = safewrite::Error::None;
    if (!printer || !source || fogli.isEmpty())
        return false;
    // A real printer, or PDF output without a file name, is painted on directly, as drawings.
    if (!PdfInMemory::forFile(*printer))
        return paintPages(printer, true, false, screenDpiX, screenDpiY, fogli);
    PdfInMemory pdf(*printer);
    // Grey as a picture only when the drawing cannot be turned grey (no private file for it).
    const bool greyPicture = printer->colorMode() == QPrinter::GrayScale && !pdf.drawsGrey();
    // save() runs only after every page was painted and is skipped when painting fails, so a
    // failed print leaves the target file untouched.
    return paintPages(pdf.device(), !greyPicture, greyPicture, screenDpiX, screenDpiY, fogli) && pdf.save(fileError);
}

bool TfrmPrint::paintPages(QPagedPaintDevice *device, bool vector, bool grey, int screenDpiX, int screenDpiY,
                           const QList<Foglio> &fogli)
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    for (qsizetype n = 0; n < fogli.size(); ++n) {
        // newPage only between sheets: the device already starts on a page.
        if (n > 0 && !device->newPage())
            return false;
        // prepara runs before takePicture, so both the picture and the drawing show this sheet's
        // layout.
        if (fogli[n].prepara)
            fogli[n].prepara();
        takePicture(fogli[n]);
        paintPage(painter, fogli[n], vector, grey, screenDpiX, screenDpiY);
    }
    return painter.end();
}

void TfrmPrint::paintPage(QPainter &painter, const Foglio &foglio, bool vector, bool grey, int screenDpiX,
                          int screenDpiY) const
{
    const QPaintDevice *device = painter.device();
    painter.save();
    // The painter's origin is the top-left corner of the printable area.
    if (vector) {
        // Rendered straight onto a printer, a widget goes through a pixmap and reaches the
        // printer as one picture. Recorded first, it is replayed as the drawing it is.
        QPicture drawing;
        // The paper style holds only while the drawing is recorded; the widgets get their style
        // back when look ends with this branch.
        const PaperLook look(source);
        QPainter recorder(&drawing);
        source->render(&recorder, QPoint(), QRegion(0, foglio.alto, source->width(), foglio.basso - foglio.alto),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
        recorder.end();
        // First screen pixels to device dots, so the sheet keeps its screen size; the translation
        // is then in screen pixels.
        painter.scale(double(device->logicalDpiX()) / screenDpiX, double(device->logicalDpiY()) / screenDpiY);
        painter.translate(sourceAt);
        // A picture replays itself scaled from its own resolution to the device's.
        painter.scale(double(drawing.logicalDpiX()) / device->logicalDpiX(),
                      double(drawing.logicalDpiY()) / device->logicalDpiY());
        painter.drawPicture(0, 0, drawing);
    } else {
        QPixmap picture = imgPrint->pixmap();
        // Conversion to an 8-bit grey image, used only when the PDF output cannot turn the drawing
        // grey itself.
        if (grey)
            picture = QPixmap::fromImage(picture.toImage().convertToFormat(QImage::Format_Grayscale8));
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The screen-sized pixmap is stretched to its size in printer dots; smooth transformation
        // keeps the enlargement from turning blocky.
        painter.drawPixmap(printedRect(picture.size(), device->logicalDpiX(), device->logicalDpiY(), screenDpiX,
                                       screenDpiY),
                           picture);
    }
    painter.restore();
}
