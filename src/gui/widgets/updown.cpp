/*
 * Turns two arrow tool buttons into a spin control for a QLineEdit: setAssociate binds the edit,
 * filters its key presses and puts the arrows at its right edge, and each click or Up/Down key
 * runs step, which reads the edit, moves pos and writes the number back. Each setter clamps pos to
 * minimum..maximum.
 */
#include "updown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

UpDown::UpDown(QWidget *parent) : QWidget(parent), up(new QToolButton(this)), down(new QToolButton(this))
{
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {up, down}) {
        // NoFocus keeps the keyboard in the edit; auto-repeat steps again while an arrow is held.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setIconSize(QSize(7, 7));
    }
    connect(up, &QToolButton::clicked, this, [this] { step(1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::setAssociate(QLineEdit *edit)
{
    // The edit's geometry is copied once, so the edit has to be placed before this call.
    associate = edit;
    edit->installEventFilter(this);
    // Against the right edge of the edit, as tall as it.
    setGeometry(edit->x() + edit->width(), edit->y(), 15, edit->height());
}

void UpDown::setRange(int minimumValue, int maximumValue)
{
    minimum = minimumValue;
    maximum = maximumValue;
    pos = qBound(minimum, pos, maximum);
}

void UpDown::setPosition(int position)
{
    pos = qBound(minimum, position, maximum);
}

void UpDown::step(int delta)
{
    if (associate) {
        bool ok = false;
        const int typed = associate->text().toInt(&ok);
        // A typed number wins over pos: with range 0..30, "35" and delta 1 give 35 clamped to 30,
        // then 31 clamped to 30, and "30" is written; empty or non-numeric text steps from pos.
        if (ok)
            pos = qBound(minimum, typed, maximum);
    }
    pos = qBound(minimum, pos + delta, maximum);
    if (associate)
        associate->setText(QString::number(pos));
}

void UpDown::setButtonNames(const QString &increase, const QString &decrease)
{
    up->setAccessibleName(increase);
    down->setAccessibleName(decrease);
}

bool UpDown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == associate && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    up->setGeometry(0, 0, width(), half);
    down->setGeometry(0, half, width(), height() - half);
}
