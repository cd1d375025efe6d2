#include "formprint.h"

#include "safewrite.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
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

bool TfrmPrint::printOn(QPrinter *printer, int screenDpiX, int screenDpiY)
{
    QPixmap picture = imgPrint->pixmap();
    if (!printer || picture.isNull())
        return false;
    const bool vector = source && printer->colorMode() != QPrinter::GrayScale;
    if (printer->outputFormat() != QPrinter::PdfFormat || printer->outputFileName().isEmpty())
        return paintPage(printer, picture, vector, screenDpiX, screenDpiY);

    // The printer's own PDF output reports neither a full disk nor a failed write and leaves a
    // truncated file behind. So the page is made in memory, with the printer's page and
    // resolution, and the file is written in one checked piece that replaces the old one only
    // when complete.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setPdfVersion(printer->pdfVersion());
    writer.setResolution(printer->resolution());
    writer.setPageLayout(printer->pageLayout());
    writer.setCreator(printer->creator());
    writer.setTitle(printer->docName());
    // The printer would turn the page grey itself; the writer has no such setting.
    if (printer->colorMode() == QPrinter::GrayScale)
        picture = QPixmap::fromImage(picture.toImage().convertToFormat(QImage::Format_Grayscale8));
    return paintPage(&writer, picture, vector, screenDpiX, screenDpiY)
        && safewrite::writeFile(printer->outputFileName(), pdf.data());
}

bool TfrmPrint::paintPage(QPaintDevice *device, const QPixmap &picture, bool vector, int screenDpiX,
                          int screenDpiY) const
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    // The painter's origin is the top-left corner of the printable area.
    if (vector) {
        painter.scale(double(device->logicalDpiX()) / screenDpiX, double(device->logicalDpiY()) / screenDpiY);
        source->render(&painter, QPoint(), QRegion(sourcePart), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(printedRect(picture.size(), device->logicalDpiX(), device->logicalDpiY(), screenDpiX,
                                       screenDpiY),
                           picture);
    }
    return painter.end();
}
