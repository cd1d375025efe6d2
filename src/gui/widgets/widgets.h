#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QRect>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QWidget;

// Small helpers that build the forms' fixed-position controls: each control gets its
// objectName, bounds, font and colour in one line, so a form's layout reads as a table.
#include <QLabel>
#include <QPixmap>
#include <QWidget>

// A picture stretched over the whole widget. It scales while painting instead of keeping a
// scaled copy, which would hold a screen-sized bitmap for the whole run.
class StretchedImage : public QWidget
{
public:
    explicit StretchedImage(QWidget *parent = nullptr) : QWidget(parent) {}
    void setPixmap(const QPixmap &pixmap);
    const QPixmap &pixmap() const { return picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap picture;
};

// A read-only memo: lines of text wrapped at its width on white, cut at its bottom. A label
// does this at a fraction of the cost of a text editor (the main form has a dozen of them).
class Memo : public QLabel
{
public:
    explicit Memo(QWidget *parent = nullptr);
    void setPlainText(const QString &text);
    QString toPlainText() const { return text(); }
    // Adds a line, also an empty one: a missing text still takes its line.
    void appendLine(const QString &line);
    void clear();
    // A text taller than the memo gets a scroll bar instead of being cut.
    void setScrollable(bool on);
    // On paper the whole text shows, without a scroll bar: the height that holds it, and where
    // each line after the first starts (in the memo's coordinates), where a page may end.
    void setOnPaper(bool on);
    int wholeHeight() const;
    QList<int> lineStarts() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textRect() const;
    void updateScroll();

    // The text's lines as the label lays them out: the top of each and the bottom of the last.
    QList<qreal> lineEdges() const;

    int lines = 0;
    QScrollBar *bar = nullptr;
    bool onPaper = false;
};

namespace widgets {

// The installed family that stands for a Windows face ("MS Sans Serif", "Arial", "Courier New").
QString installedFamily(const QString &family);
QFont font(const QString &family, int pixelSize, bool bold = false, bool italic = false);
void setTextColor(QWidget *widget, const QColor &color);

QLabel *label(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font, const QColor &color,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop, bool wordWrap = false);
QPushButton *button(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font,
                    const QColor &color = Qt::black);

// A title panel: raised bevel, centred bold caption.
QLabel *panel(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font, const QColor &color,
              int bevel = 2);
QLineEdit *edit(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font);
// Read-only, word-wrapped memo.
Memo *memo(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font);
// A memo that holds one line: no scroll bars, small margins.
Memo *lineMemo(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font);
// A plain rectangle drawn as a frame around a value label.
QFrame *shape(QWidget *parent, const QByteArray &name, const QRect &bounds);
QCheckBox *checkBox(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font);
// Shows a form maximised; it also takes the screen's available area itself, so the forms
// fill the screen where no window manager maximises them.
void showMaximised(QWidget *form);
// Replaces the memo's text by one line.
void setFirstLine(Memo *memo, const QString &line);
// A control that only decorates (a shadow under a caption): screen readers pass over it, so
// the caption is read once. Takes effect only before the control is first asked about.
void hideFromReaders(QWidget *widget);
// Drops what screen readers were told of an object so far: the next question about it goes to
// the factories again, one of which now answers for it.
void renewReaderInterface(QObject *object);

} // namespace widgets
