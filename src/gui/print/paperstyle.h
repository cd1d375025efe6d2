#pragma once

#include <QList>
#include <QPointer>
#include <QProxyStyle>

class QWidget;

// The application's style with nothing see-through for paper: a page holding see-through
// pictures is turned into one large image by many printer drivers, text and all. A group box's
// frame (a picture with see-through corners) is drawn as lines, and a picture with see-through
// parts, such as an icon, is laid on the white of the paper first.
class PaperStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawItemPixmap(QPainter *painter, const QRect &rect, int alignment, const QPixmap &pixmap) const override;
};

// Gives a widget and everything in it the paper style while it lives.
class PaperLook
{
public:
    explicit PaperLook(QWidget *root);
    ~PaperLook();
    PaperLook(const PaperLook &) = delete;
    PaperLook &operator=(const PaperLook &) = delete;

private:
    PaperStyle style;
    QList<QPointer<QWidget>> widgets;
};
