#include "formprint.h"

#include <QLabel>
#include <QPainter>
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

bool TfrmPrint::printOn(QPrinter *printer, int screenDpiX, int screenDpiY)
{
    const QPixmap picture = imgPrint->pixmap();
    if (!printer || picture.isNull())
        return false;
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The painter's origin is the top-left corner of the printable area.
    const QRect target = printedRect(picture.size(), printer->logicalDpiX(), printer->logicalDpiY(), screenDpiX,
                                     screenDpiY);
    painter.drawPixmap(target, picture);
    return painter.end();
}
