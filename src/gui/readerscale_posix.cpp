#include "readerscale.h"

#include "widgets.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

namespace {

double scale = 1;
bool asking = false; // while the interface to be scaled is asked for, the other factories answer

QRect scaled(const QRect &r)
{
    return QRect(qRound(r.x() * scale), qRound(r.y() * scale), qRound(r.width() * scale), qRound(r.height() * scale));
}

// Qt's own interface of a control, with the extents at the screen's scale. Everything else is
// Qt's: role, name, states, text, value, actions, children.
class ScaledInterface : public QAccessibleInterface
{
public:
    explicit ScaledInterface(QAccessibleInterface *inner) : inner(inner), innerId(QAccessible::uniqueId(inner)) {}
    ~ScaledInterface() override
    {
        // The cache keeps the inner interface under an id of its own; it goes with this one.
        if (QAccessible::accessibleInterface(innerId) == inner)
            QAccessible::deleteAccessibleInterface(innerId);
    }

    bool isValid() const override { return inner->isValid(); }
    QObject *object() const override { return inner->object(); }
    QWindow *window() const override { return inner->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override
    {
        return inner->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return inner->focusChild(); }
    // Qt's widgets compare the point with their children's extents, which are scaled already.
    QAccessibleInterface *childAt(int x, int y) const override { return inner->childAt(x, y); }
    QAccessibleInterface *parent() const override { return inner->parent(); }
    QAccessibleInterface *child(int index) const override { return inner->child(index); }
    int childCount() const override { return inner->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override { return inner->indexOfChild(child); }
    QString text(QAccessible::Text t) const override { return inner->text(t); }
    void setText(QAccessible::Text t, const QString &text) override { inner->setText(t, text); }
    QRect rect() const override { return scaled(inner->rect()); }
    QAccessible::Role role() const override { return inner->role(); }
    QAccessible::State state() const override { return inner->state(); }
    QColor foregroundColor() const override { return inner->foregroundColor(); }
    QColor backgroundColor() const override { return inner->backgroundColor(); }
    void *interface_cast(QAccessible::InterfaceType type) override { return inner->interface_cast(type); }

private:
    QAccessibleInterface *inner;
    QAccessible::Id innerId;
};

QAccessibleInterface *scaledInterface(const QString &, QObject *object)
{
    if (asking || !object->isWidgetType())
        return nullptr;
    asking = true;
    QAccessibleInterface *inner = QAccessible::queryAccessibleInterface(object);
    asking = false;
    return inner ? new ScaledInterface(inner) : nullptr;
}

} // namespace

void readerscale::apply(double factor)
{
    if (factor == scale || factor <= 0)
        return;
    // Last installed, first asked: it has to come after every other factory.
    QAccessible::removeFactory(scaledInterface);
    if (factor != 1)
        QAccessible::installFactory(scaledInterface);
    scale = factor;
    // Interfaces made before were made at the former scale: they are made again when next
    // asked for.
    for (QWidget *w : QApplication::allWidgets())
        widgets::renewReaderInterface(w);
}
