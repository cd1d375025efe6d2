#include "focusring.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPointer>

namespace {

constexpr int thickness = 2;

// Edits and lists mark their own focus; texts and charts read by keyboard do not.
bool ringed(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget)
           || widget->property("velmoraReadable").toBool();
}

} // namespace

void FocusRing::follow()
{
    static const bool connected = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) { moveTo(now); });
        return true;
    }();
    Q_UNUSED(connected);
}

void FocusRing::moveTo(QWidget *focused)
{
    // The ring lives beside the widget it surrounds and goes when that widget's parent goes.
    static QPointer<FocusRing> ring;
    if (!focused || !ringed(focused)) {
        if (ring)
            ring->setWidget(nullptr);
        return;
    }
    if (!ring)
        ring = new FocusRing(focused->parentWidget());
    ring->setWidget(focused);
}

void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Darker than the selection's colour: the ring also lies on the light picture of the start
    // screen, where it keeps a contrast of at least 3:1.
    const QColor colour = palette().color(QPalette::Active, QPalette::Highlight).darker(150);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, thickness, colour);
    painter.fillRect(0, h - thickness, w, thickness, colour);
    painter.fillRect(0, 0, thickness, h, colour);
    painter.fillRect(w - thickness, 0, thickness, h, colour);
}
