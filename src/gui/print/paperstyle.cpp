/*
 * Supplies the paper style and the scope that lends it. PaperStyle overrides two drawing calls and
 * passes all others to the usual style through QProxyStyle. PaperLook sets it on a widget and all
 * its descendants when built, and sets their style back to nullptr, the application's style, when
 * it ends.
 */
#include "paperstyle.h"

#include <QGroupBox>
#include <QPainter>
#include <QStyleOption>

void PaperStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Where the usual frame starts: below the title's line when there is a title.
    const int gap = 3;
    // Three pixels, plus the taller of the check indicator and a text line when the box has a
    // title or a check box, or is no QGroupBox: with a 16-pixel line, 19.
    int top = gap;
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    if (!box || box->isCheckable() || !box->title().isEmpty())
        top += qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), option->fontMetrics.height());
    // The half-pixel inset centres the antialiased 1-pixel line on pixels, so it stays one pixel
    // wide.
    const QRectF frame = QRectF(option->rect.adjusted(0, top, 0, 0)).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // darker(140) divides the window colour's value by 1.4.
    painter->setPen(option->palette.window().color().darker(140));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(frame, 2, 2);
    painter->restore();
}

void PaperStyle::drawItemPixmap(QPainter *painter, const QRect &rect, int alignment, const QPixmap &pixmap) const
{
    if (!pixmap.hasAlphaChannel()) {
        QProxyStyle::drawItemPixmap(painter, rect, alignment, pixmap);
        return;
    }
    // Same size and device pixel ratio, so the opaque copy lands where the original would.
    QPixmap opaque(pixmap.size());
    opaque.setDevicePixelRatio(pixmap.devicePixelRatio());
    opaque.fill(Qt::white);
    QPainter onWhite(&opaque);
    onWhite.drawPixmap(0, 0, pixmap);
    onWhite.end();
    QProxyStyle::drawItemPixmap(painter, rect, alignment, opaque);
}

PaperLook::PaperLook(QWidget *root)
{
    widgets.append(root);
    // findChildren searches all descendants; widgets created later do not get the style.
    for (QWidget *w : root->findChildren<QWidget *>())
        widgets.append(w);
    for (QWidget *w : widgets)
        w->setStyle(&style);
}

PaperLook::~PaperLook()
{
    // Widgets deleted meanwhile read as null and are skipped.
    for (QWidget *w : widgets) {
        if (w)
            w->setStyle(nullptr);
    }
}
