/*
 * Builds the forms' fixed-position controls: each builder creates the control under its parent and
 * sets its object name, geometry and font, and label and button also set the text colour through
 * setTextColor. panel and lineMemo start from label and memo and then change frame, wrapping or
 * margins, so a change to a base builder reaches them too.
 */
#include "widgets.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>

namespace widgets {

// A pixel size does not follow the screen's logical DPI as a point size would.
QFont font(const QString &family, int pixelSize, bool bold, bool italic)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void setTextColor(QWidget *widget, const QColor &color)
{
    // Three roles, because labels paint with WindowText, buttons with ButtonText and edits with
    // Text: one call colours any of these controls.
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
    return b;
}

QLabel *panel(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font, const QColor &color,
              int bevel)
{
    QLabel *p = label(parent, name, bounds, font, color, Qt::AlignCenter);
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setLineWidth(bevel);
    // Without it the label is transparent and the parent shows inside the bevel; with it the panel
    // is filled with its palette's window colour.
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

QPlainTextEdit *memo(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setGeometry(bounds);
    m->setFont(font);
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Read-only and out of the Tab order, the memo only shows text; wrapping at the widget's width
    // leaves nothing for a horizontal bar.
    m->setFocusPolicy(Qt::NoFocus);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return m;
}

QPlainTextEdit *lineMemo(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font)
{
    QPlainTextEdit *m = memo(parent, name, bounds, font);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Overrides memo's WidgetWidth wrapping, so the one line is never broken.
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->document()->setDocumentMargin(2);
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
    // Without a screen the form is only asked to maximise.
    if (QScreen *screen = form->screen())
        form->setGeometry(screen->availableGeometry());
    form->showMaximized();
}

void setFirstLine(QPlainTextEdit *memo, const QString &line)
{
    memo->setPlainText(line);
}

} // namespace widgets
