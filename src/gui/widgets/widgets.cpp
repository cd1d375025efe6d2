#include "widgets.h"

#include "readerbridge.h"

#include "buttonkeys.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QHash>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSet>
#include <QTextLayout>

#include <cmath>

void StretchedImage::setPixmap(const QPixmap &pixmap)
{
    picture = pixmap;
    update();
}

void StretchedImage::paintEvent(QPaintEvent *)
{
    if (picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), picture);
}

Memo::Memo(QWidget *parent) : QLabel(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setMargin(2);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void Memo::setPlainText(const QString &text)
{
    setText(text);
    lines = text.isEmpty() ? 0 : int(text.count(u'\n')) + 1;
    updateScroll();
}

void Memo::appendLine(const QString &line)
{
    setText(lines == 0 ? line : text() + u'\n' + line);
    ++lines;
    updateScroll();
}

void Memo::clear()
{
    QLabel::clear();
    lines = 0;
    updateScroll();
}

void Memo::setScrollable(bool on)
{
    if (on == (bar != nullptr))
        return;
    if (on) {
        bar = new QScrollBar(Qt::Vertical, this);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this] { update(); });
    } else {
        delete bar;
        bar = nullptr;
    }
    updateScroll();
}

void Memo::setOnPaper(bool on)
{
    onPaper = on;
    if (bar && on)
        bar->hide();
    updateScroll();
}

QList<qreal> Memo::lineEdges() const
{
    // The lines one after another, each a leading below the last, as a label draws plain text.
    const QFontMetricsF metrics(font());
    QString text = this->text();
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, font());
    layout.beginLayout();
    QList<qreal> edges;
    qreal y = -metrics.leading();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(textRect().width());
        y += metrics.leading();
        edges.append(y);
        y += line.height();
    }
    layout.endLayout();
    edges.append(qMax<qreal>(0, y));
    return edges;
}

int Memo::wholeHeight() const
{
    return qMax(height(), int(std::ceil(lineEdges().last())) + height() - textRect().height());
}

QList<int> Memo::lineStarts() const
{
    QList<int> starts;
    const QList<qreal> edges = lineEdges();
    const int top = textRect().top();
    for (qsizetype i = 1; i + 1 < edges.size(); ++i)
        starts.append(top + int(std::floor(edges[i])));
    return starts;
}

void Memo::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateScroll();
}

void Memo::wheelEvent(QWheelEvent *event)
{
    if (bar && bar->isVisibleTo(this))
        QCoreApplication::sendEvent(bar, event);
    else
        QLabel::wheelEvent(event);
}

// Where the label lays its text out: inside frame and margin, past the indent a framed label
// keeps on its aligned sides, and left of the scroll bar when there is one.
QRect Memo::textRect() const
{
    const int m = margin();
    QRect room = contentsRect().adjusted(m, m, -m, -m);
    int indentation = indent();
    if (indentation < 0 && frameWidth() > 0)
        indentation = fontMetrics().horizontalAdvance(u'x') / 2 - m;
    if (indentation > 0)
        room.adjust(indentation, indentation, 0, 0);
    if (bar && bar->isVisibleTo(this))
        room.setRight(bar->x() - 1);
    return room;
}

void Memo::updateScroll()
{
    if (!bar || onPaper)
        return;
    bar->hide();
    QRect room = textRect();
    const int barWidth = bar->sizeHint().width();
    const int needed =
        fontMetrics().boundingRect(QRect(0, 0, room.width() - barWidth, 100000), Qt::TextWordWrap, text()).height();
    if (needed <= room.height()) {
        bar->setValue(0);
        update();
        return;
    }
    const int frame = frameWidth();
    bar->setGeometry(width() - frame - barWidth, frame, barWidth, height() - 2 * frame);
    bar->setRange(0, needed - room.height());
    bar->setPageStep(room.height());
    bar->setSingleStep(fontMetrics().height());
    bar->show();
    update();
}

void Memo::paintEvent(QPaintEvent *event)
{
    if (!bar || !bar->isVisibleTo(this)) {
        QLabel::paintEvent(event);
        return;
    }
    // Scrolled: the text is drawn moved up by the bar's value, clipped to the memo's inside.
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = textRect();
    painter.setClipRect(room);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(QRect(room.left(), room.top() - bar->value(), room.width(), 100000),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text());
}

namespace {

const char *const decorationProperty = "velmoraDecoration";

// No text and not on screen, as far as assistive technology is concerned.
class DecorationInterface : public QAccessibleWidget
{
public:
    explicit DecorationInterface(QWidget *widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}

    QString text(QAccessible::Text) const override { return QString(); }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.focusable = false;
        return s;
    }
};

QAccessibleInterface *decorationInterface(const QString &, QObject *object)
{
    if (object->isWidgetType() && object->property(decorationProperty).toBool())
        return new DecorationInterface(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

namespace widgets {

// The forms name Windows faces. Resolving each to an installed family once spares the font
// database a fallback search for every control (a large part of start-up otherwise). The check
// reads the list of installed families once: asking the database about each absent face costs a
// fontconfig substitution per name, and the list is built anyway at the first font loaded.
QString installedFamily(const QString &family)
{
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(family);
    if (known != resolved.constEnd())
        return *known;
    static const QHash<QString, QStringList> equivalents = {
        {QStringLiteral("MS Sans Serif"),
         {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
          QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Courier New"),
         {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"), QStringLiteral("DejaVu Sans Mono")}},
    };
    // Case-folded names; a family that more than one foundry provides is listed as
    // "Family [Foundry]", and a font asks for it by its plain name.
    static const QSet<QString> installed = [] {
        QSet<QString> names;
        for (const QString &listed : QFontDatabase::families()) {
            const qsizetype foundry = listed.indexOf(QLatin1String(" ["));
            names.insert((foundry < 0 ? listed : listed.left(foundry)).toCaseFolded());
        }
        return names;
    }();
    const auto isInstalled = [](const QString &name) { return installed.contains(name.toCaseFolded()); };
    // On Windows "MS Sans Serif" is a bitmap font of a few sizes, which does not scale with the
    // forms; Windows draws it with its TrueType successor where it can. Elsewhere neither is there.
    static const QHash<QString, QString> successors = {
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")}};
    QString chosen = family;
    if (const QString successor = successors.value(family); !successor.isEmpty() && isInstalled(successor)) {
        chosen = successor;
    } else if (!isInstalled(family)) {
        for (const QString &candidate : equivalents.value(family)) {
            if (isInstalled(candidate)) {
                chosen = candidate;
                break;
            }
        }
    }
    resolved.insert(family, chosen);
    return chosen;
}

QFont font(const QString &family, int pixelSize, bool bold, bool italic)
{
    QFont f(installedFamily(family));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    p.setColor(QPalette::Text, color);
    widget->setPalette(p);
}

QLabel *label(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font, const QColor &color,
              Qt::Alignment alignment, bool wordWrap)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    // Captions come from files and names from the teacher: never taken for markup.
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(bounds);
    l->setFont(font);
    l->setAlignment(alignment);
    l->setWordWrap(wordWrap);
    setTextColor(l, color);
    return l;
}

QPushButton *button(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font, const QColor &color)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(bounds);
    b->setFont(font);
    setTextColor(b, color);
    ButtonKeys::install(b);
    return b;
}

QLabel *panel(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font, const QColor &color,
              int bevel)
{
    QLabel *p = label(parent, name, bounds, font, color, Qt::AlignCenter);
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setLineWidth(bevel);
    p->setAutoFillBackground(true);
    return p;
}

QLineEdit *edit(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(bounds);
    e->setFont(font);
    return e;
}

Memo *memo(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font)
{
    auto *m = new Memo(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setGeometry(bounds);
    m->setFont(font);
    return m;
}

Memo *lineMemo(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font)
{
    Memo *m = memo(parent, name, bounds, font);
    m->setWordWrap(false);
    m->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return m;
}

QFrame *shape(QWidget *parent, const QByteArray &name, const QRect &bounds)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(bounds);
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    f->setLineWidth(1);
    return f;
}

QCheckBox *checkBox(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font)
{
    auto *c = new QCheckBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(bounds);
    c->setFont(font);
    return c;
}

void showMaximised(QWidget *form)
{
    if (QScreen *screen = form->screen())
        form->setGeometry(screen->availableGeometry());
    form->showMaximized();
}

void setFirstLine(Memo *memo, const QString &line)
{
    memo->setPlainText(line);
}

void hideFromReaders(QWidget *widget)
{
    readerbridge::addFactory(decorationInterface);
    widget->setProperty(decorationProperty, true);
}

void renewReaderInterface(QObject *object)
{
    if (QAccessibleInterface *known = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

} // namespace widgets
