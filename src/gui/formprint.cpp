#include "formprint.h"

#include "paperstyle.h"
#include "pdfinmemory.h"

#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QPrinter>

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
    imgPrint->setGeometry(rect());
}

void TfrmPrint::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    imgPrint->setGeometry(rect());
}

QRect TfrmPrint::printedRect(const QSize &picture, int printerDpiX, int printerDpiY, int screenDpiX, int screenDpiY)
{
    return QRect(0, 0, int(qint64(picture.width()) * printerDpiX / screenDpiX),
                 int(qint64(picture.height()) * printerDpiY / screenDpiY));
}

void TfrmPrint::setSource(QWidget *form, const QRect &part)
{
    source = form;
    sourcePart = part;
}

bool TfrmPrint::printOn(QPrinter *printer, int screenDpiX, int screenDpiY, safewrite::Error *fileError, int pages,
                        const std::function<void(int)> &turnPage)
{
    if (fileError)
        *fileError = safewrite::Error::None;
    if (!printer || imgPrint->pixmap().isNull())
        return false;
    const bool vector = source && printer->colorMode() != QPrinter::GrayScale;
    if (!PdfInMemory::forFile(*printer))
        return paintPages(printer, vector, false, screenDpiX, screenDpiY, pages, turnPage);
    PdfInMemory pdf(*printer);
    // The printer would turn the pages grey itself; the writer has no such setting.
    return paintPages(pdf.writer(), vector, printer->colorMode() == QPrinter::GrayScale, screenDpiX, screenDpiY, pages,
                      turnPage)
        && pdf.save(fileError);
}

bool TfrmPrint::paintPages(QPagedPaintDevice *device, bool vector, bool grey, int screenDpiX, int screenDpiY,
                           int pages, const std::function<void(int)> &turnPage) const
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    for (int n = 0; n < pages; ++n) {
        if (n > 0) {
            if (turnPage)
                turnPage(n);
            if (!device->newPage())
                return false;
        }
        QPixmap picture = imgPrint->pixmap();
        if (grey)
            picture = QPixmap::fromImage(picture.toImage().convertToFormat(QImage::Format_Grayscale8));
        paintPage(painter, picture, vector, screenDpiX, screenDpiY);
    }
    return painter.end();
}

void TfrmPrint::paintPage(QPainter &painter, const QPixmap &picture, bool vector, int screenDpiX, int screenDpiY) const
{
    const QPaintDevice *device = painter.device();
    painter.save();
    // The painter's origin is the top-left corner of the printable area.
    if (vector) {
        // Rendered straight onto a printer, a widget goes through a pixmap and reaches the
        // printer as one picture. Recorded first, it is replayed as the drawing it is.
        QPicture drawing;
        const PaperLook look(source);
        QPainter recorder(&drawing);
        source->render(&recorder, QPoint(), QRegion(sourcePart), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        recorder.end();
        // A picture replays itself scaled from its own resolution to the device's.
        painter.scale(double(drawing.logicalDpiX()) / screenDpiX, double(drawing.logicalDpiY()) / screenDpiY);
        painter.drawPicture(0, 0, drawing);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(printedRect(picture.size(), device->logicalDpiX(), device->logicalDpiY(), screenDpiX,
                                       screenDpiY),
                           picture);
    }
    painter.restore();
}
