#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QLabel;
class QWidget;

// The texts and charts of a result screen, read by keyboard in the order they stand on the
// screen. Each block (a heading with its values, a text, a chart) is one Tab stop, followed in
// the Tab order by the screen's buttons; the arrows step through every item, from one block
// into the next. The items take the focus as read-only text: keys change nothing in them, and
// Return presses the screen's way on where it has one.
class ReadingOrder : public QObject
{
public:
    // next: the control Tab reaches after the last block; onReturn: the button Return presses
    // while an item has the focus, none for no button.
    ReadingOrder(const QList<QList<QWidget *>> &blocks, QWidget *next, QAbstractButton *onReturn, QObject *parent);

    // Every item in reading order.
    const QList<QWidget *> &items() const { return all; }

    // A value shown beside its caption: a screen reader reads both as one, "caption: value",
    // whatever value the label holds later.
    static void nameByCaption(QLabel *value, const QLabel *caption);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *step(QWidget *from, int direction) const;

    QList<QWidget *> all;
    QPointer<QAbstractButton> returnButton;
};
