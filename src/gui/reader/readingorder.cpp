/*
 * Chains the widgets of a screen's blocks into one Tab order in which only each block's head is a
 * Tab stop. An event filter on every item moves the focus through the visible items with the arrow
 * keys and lets Return click the given button. A separate accessibility factory names a marked
 * value label after the caption label stored in its dynamic property.
 */
#include "readingorder.h"

#include "catalogo.h"

#include <QAbstractButton>
#include "readerbridge.h"
#include "widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

namespace {

const char *const captionProperty = "velmoraCaption";

// A value label read with its caption, as the eye reads the two side by side.
class CaptionedValue : public QAccessibleWidget
{
public:
    explicit CaptionedValue(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        auto *label = static_cast<QLabel *>(widget());
        // An explicit accessible name wins, and every text other than the name comes from the base
        // class.
        if (t != QAccessible::Name || !label->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        const auto *caption = qobject_cast<const QLabel *>(label->property(captionProperty).value<QObject *>());
        const QString words = caption ? catalogo::senzaDuePunti(caption->text()).trimmed() : QString();
        // The label's current text is read on each query, so later values are spoken too; a
        // caption that yields no words leaves the value alone.
        return words.isEmpty() ? label->text() : words + QLatin1String(": ") + label->text();
    }
};

QAccessibleInterface *captionedValue(const QString &, QObject *object)
{
    // Only labels marked by nameByCaption get this interface; for any other object the factory
    // returns null and other factories answer.
    if (auto *label = qobject_cast<QLabel *>(object); label && label->property(captionProperty).isValid())
        return new CaptionedValue(label);
    return nullptr;
}

} // namespace

ReadingOrder::ReadingOrder(const QList<QList<QWidget *>> &blocks, QWidget *next, QAbstractButton *onReturn,
                           QObject *parent)
    : QObject(parent), returnButton(onReturn)
{
    for (const QList<QWidget *> &block : blocks) {
        for (QWidget *item : block) {
            // The head of a block is a Tab stop; the rest are reached with the arrows or a click.
            item->setFocusPolicy(item == block.first() ? Qt::StrongFocus : Qt::ClickFocus);
            item->setProperty("velmoraReadable", true);
            item->installEventFilter(this);
            // Each item follows the previous one in the Tab order, and next follows the last item.
            if (!all.isEmpty())
                QWidget::setTabOrder(all.last(), item);
            all.append(item);
        }
    }
    if (next && !all.isEmpty())
        QWidget::setTabOrder(all.last(), next);
}

void ReadingOrder::nameByCaption(QLabel *value, const QLabel *caption)
{
    // Adding the factory again has no effect. The label's interface is renewed so that one made
    // before the property was set is made again with the caption.
    readerbridge::addFactory(captionedValue);
    value->setProperty(captionProperty, QVariant::fromValue(static_cast<QObject *>(const_cast<QLabel *>(caption))));
    widgets::renewReaderInterface(value);
}

// The next item that shows, in the direction given; none past either end.
QWidget *ReadingOrder::step(QWidget *from, int direction) const
{
    // An item not in the list has index -1: going forward then starts at the first item, and going
    // back ends at once. Hidden items are skipped.
    for (qsizetype i = all.indexOf(from) + direction; i >= 0 && i < all.size(); i += direction) {
        if (all.at(i)->isVisible())
            return all.at(i);
    }
    return nullptr;
}

bool ReadingOrder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *item = static_cast<QWidget *>(watched);
    const auto *key = static_cast<QKeyEvent *>(event);
    // With any modifier other than the keypad's, the key passes through untouched.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right: {
        const int direction = key->key() == Qt::Key_Up || key->key() == Qt::Key_Left ? -1 : 1;
        if (QWidget *to = step(item, direction))
            to->setFocus(direction < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        // The arrow is consumed even when no further item exists, so the item itself never acts on
        // it.
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // When the button is hidden, disabled or gone, Return passes to the item.
        if (returnButton && returnButton->isVisible() && returnButton->isEnabled()) {
            returnButton->click();
            return true;
        }
        return false;
    default:
        return false;
    }
}
