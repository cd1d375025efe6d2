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
class QWidget;

// Small helpers that build the forms' fixed-position controls: each control gets its
// objectName, bounds, font and colour in one line, so a form's layout reads as a table.
namespace widgets {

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
QPlainTextEdit *memo(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font);
// A memo that holds one line: no scroll bars, small margins.
QPlainTextEdit *lineMemo(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font);
// A plain rectangle drawn as a frame around a value label.
QFrame *shape(QWidget *parent, const QByteArray &name, const QRect &bounds);
QCheckBox *checkBox(QWidget *parent, const QByteArray &name, const QRect &bounds, const QFont &font);
// Shows a form maximised; it also takes the screen's available area itself, so the forms
// fill the screen where no window manager maximises them.
void showMaximised(QWidget *form);
// Replaces the memo's text by one line.
void setFirstLine(QPlainTextEdit *memo, const QString &line);

} // namespace widgets
