#include "readerbridge.h"

#include "widgets.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QTextBoundaryFinder>
#include <QWidget>

namespace {

double scale = 1;
bool installed = false;
// The program's own factories added so far: each is added, and the bridge moved after it, once,
// though every control that needs it asks.
QList<QAccessible::InterfaceFactory> ownFactories;
bool asking = false; // while the interface to be mended is asked for, the other factories answer
// Once the application is gone, Qt's store of interfaces is emptied in no set order and can no
// longer be asked about an inner interface.
bool closing = false;

QRect scaled(const QRect &r)
{
    if (scale == 1)
        return r;
    return QRect(qRound(r.x() * scale), qRound(r.y() * scale), qRound(r.width() * scale), qRound(r.height() * scale));
}

// The piece of text around offset, cut at the boundaries of type; before and after give the
// pieces beside it. Offsets past either end are clamped, and at the very end the last piece
// answers, as a screen reader expects after the last letter typed.
struct Piece
{
    int start = 0, end = 0;
};

QList<int> boundaries(const QString &text, QAccessible::TextBoundaryType type)
{
    QList<int> cuts = {0};
    if (type == QAccessible::CharBoundary) {
        for (int i = 1; i < text.size(); ++i) {
            if (!text.at(i).isLowSurrogate())
                cuts.append(i);
        }
    } else if (type == QAccessible::WordBoundary || type == QAccessible::SentenceBoundary) {
        QTextBoundaryFinder finder(type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                     : QTextBoundaryFinder::Sentence,
                                   text);
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size(); at = finder.toNextBoundary())
            cuts.append(int(at));
    } // a line edit holds one line, one paragraph: the whole text is the piece
    cuts.append(int(text.size()));
    return cuts;
}

QString piece(const QString &text, int offset, QAccessible::TextBoundaryType type, int shift, int *start, int *end)
{
    *start = *end = -1;
    if (type == QAccessible::NoBoundary) {
        if (shift != 0)
            return QString();
        *start = 0;
        *end = int(text.size());
        return text;
    }
    const QList<int> cuts = boundaries(text, type);
    offset = qBound(0, offset, int(text.size()));
    // The piece holding offset: the last one that starts at or before it. Past the last letter
    // there is no letter, but the last word or line is still the one at hand.
    qsizetype i = cuts.size() - 2;
    if (type == QAccessible::CharBoundary && offset == text.size())
        i = cuts.size() - 1;
    while (i > 0 && cuts.at(i) > offset)
        --i;
    i += shift;
    if (i == cuts.size() - 1 && shift == 0) {
        *start = *end = int(text.size());
        return QString();
    }
    if (i < 0 || i + 1 >= cuts.size() || text.isEmpty())
        return QString();
    *start = cuts.at(i);
    *end = cuts.at(i + 1);
    return text.mid(*start, *end - *start);
}

class Mended : public QAccessibleInterface, public QAccessibleTextInterface
{
public:
    // owned: the inner interface is a control's, made for this one and gone with it; a list's
    // or table's item belongs to its view.
    Mended(QAccessibleInterface *inner, bool owned)
        : inner(inner), innerId(QAccessible::uniqueId(inner)), owned(owned), objectOf(inner->object()),
          lineEdit(qobject_cast<QLineEdit *>(objectOf))
    {
    }
    ~Mended() override
    {
        if (owned && alive())
            QAccessible::deleteAccessibleInterface(innerId);
    }

    bool alive() const { return !closing && QAccessible::accessibleInterface(innerId) == inner; }

    bool isValid() const override { return alive() && inner->isValid(); }
    // Asked of an item's twin after its view has gone too, when Qt empties its store.
    QObject *object() const override { return objectOf; }
    QWindow *window() const override { return inner->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override
    {
        return inner->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return mendItem(inner->focusChild()); }
    // Qt's widgets compare the point with their children's extents, which are mended already.
    QAccessibleInterface *childAt(int x, int y) const override { return mendItem(inner->childAt(x, y)); }
    QAccessibleInterface *parent() const override { return inner->parent(); }
    QAccessibleInterface *child(int index) const override { return mendItem(inner->child(index)); }
    int childCount() const override { return inner->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < inner->childCount(); ++i) {
            if (QAccessibleInterface *c = inner->child(i); c == child || mendItem(c) == child)
                return i;
        }
        return -1;
    }
    QString text(QAccessible::Text t) const override { return inner->text(t); }
    void setText(QAccessible::Text t, const QString &text) override { inner->setText(t, text); }
    QRect rect() const override { return scaled(inner->rect()); }
    QAccessible::Role role() const override { return inner->role(); }
    QAccessible::State state() const override
    {
        QAccessible::State s = inner->state();
        if (!owned && s.focused) {
            // Qt marks a view's current item focused whether or not the view has the focus.
            QAccessibleInterface *view = inner->parent();
            auto *widget = view ? qobject_cast<QWidget *>(view->object()) : nullptr;
            s.focused = widget && widget->hasFocus();
        }
        return s;
    }
    QColor foregroundColor() const override { return inner->foregroundColor(); }
    QColor backgroundColor() const override { return inner->backgroundColor(); }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface && lineEdit && textOf())
            return static_cast<QAccessibleTextInterface *>(this);
        return inner->interface_cast(type);
    }

    // The text of a line edit: Qt's, apart from the pieces at an offset.
    void selection(int index, int *start, int *end) const override { textOf()->selection(index, start, end); }
    int selectionCount() const override { return textOf()->selectionCount(); }
    void addSelection(int start, int end) override { textOf()->addSelection(start, end); }
    void removeSelection(int index) override { textOf()->removeSelection(index); }
    void setSelection(int index, int start, int end) override { textOf()->setSelection(index, start, end); }
    int cursorPosition() const override { return textOf()->cursorPosition(); }
    void setCursorPosition(int position) override { textOf()->setCursorPosition(position); }
    QString text(int start, int end) const override { return textOf()->text(start, end); }
    int characterCount() const override { return textOf()->characterCount(); }
    QRect characterRect(int offset) const override { return scaled(textOf()->characterRect(offset)); }
    int offsetAtPoint(const QPoint &point) const override
    {
        return textOf()->offsetAtPoint(scale == 1 ? point : QPoint(qRound(point.x() / scale), qRound(point.y() / scale)));
    }
    void scrollToSubstring(int start, int end) override { textOf()->scrollToSubstring(start, end); }
    QString attributes(int offset, int *start, int *end) const override
    {
        const QString found = textOf()->attributes(offset, start, end);
        // Qt says a line edit's letters have no attributes in a run of no letters, which a screen
        // reader takes for the end of what it reads: the field lost its last letter. Letters with
        // no attributes are one run, the whole text.
        if (found.isEmpty() && *start >= *end) {
            *start = 0;
            *end = characterCount();
        }
        return found;
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override
    {
        return pieceAt(offset, type, -1, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override
    {
        return pieceAt(offset, type, 1, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override
    {
        return pieceAt(offset, type, 0, start, end);
    }

    static QAccessibleInterface *mendItem(QAccessibleInterface *item);

private:
    QAccessibleTextInterface *textOf() const { return inner->textInterface(); }
    QString pieceAt(int offset, QAccessible::TextBoundaryType type, int shift, int *start, int *end) const
    {
        if (offset == -2) // the cursor's place
            offset = cursorPosition();
        // A password's letters are not told.
        const QString shown = lineEdit->echoMode() == QLineEdit::Normal ? lineEdit->displayText() : QString();
        return piece(shown, offset, type, shift, start, end);
    }

    QAccessibleInterface *inner;
    QAccessible::Id innerId;
    bool owned;
    QObject *objectOf;
    QLineEdit *lineEdit;
};

// The mended twin of each item of a list or table, made once.
QHash<QAccessibleInterface *, QAccessible::Id> mendedItems;

QAccessibleInterface *Mended::mendItem(QAccessibleInterface *item)
{
    if (!item || (item->object() && item->object()->isWidgetType()))
        return item; // a control: asked through the factory, so mended already
    if (auto known = mendedItems.constFind(item); known != mendedItems.constEnd()) {
        auto *twin = static_cast<Mended *>(QAccessible::accessibleInterface(*known));
        if (twin && twin->alive())
            return twin;
        if (twin)
            QAccessible::deleteAccessibleInterface(*known);
        mendedItems.erase(known);
    }
    auto *twin = new Mended(item, false);
    mendedItems.insert(item, QAccessible::registerAccessibleInterface(twin));
    return twin;
}

QAccessibleInterface *mended(const QString &, QObject *object)
{
    if (asking || !object->isWidgetType())
        return nullptr;
    asking = true;
    QAccessibleInterface *inner = QAccessible::queryAccessibleInterface(object);
    asking = false;
    return inner ? new Mended(inner, true) : nullptr;
}

} // namespace

void readerbridge::addFactory(QAccessible::InterfaceFactory factory)
{
    if (ownFactories.contains(factory))
        return;
    ownFactories.append(factory);
    QAccessible::installFactory(factory);
    if (installed) {
        QAccessible::removeFactory(mended);
        QAccessible::installFactory(mended);
    }
}

void readerbridge::install(double factor)
{
    if (factor <= 0 || (installed && factor == scale))
        return;
    // Last installed, first asked: it has to come after every other factory.
    QAccessible::removeFactory(mended);
    QAccessible::installFactory(mended);
    const bool first = !installed;
    installed = true;
    scale = factor;
    // Interfaces made before were made without the mends, or at the former scale: they are made
    // again when next asked for.
    for (QWidget *w : QApplication::allWidgets())
        widgets::renewReaderInterface(w);
    // Qt's store exists by now; routines added later run earlier, so this one runs before the
    // store is emptied.
    if (first) {
        QAccessible::queryAccessibleInterface(qApp);
        qAddPostRoutine([] { closing = true; });
    }
}
