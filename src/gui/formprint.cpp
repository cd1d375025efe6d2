#include "formprint.h"

#include <QLabel>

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
