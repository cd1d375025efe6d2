#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A pair of arrows bound to an edit, kept within a range: each click or arrow key takes the
// edit's number (the last position when it holds none), steps it and writes it back.
class UpDown : public QWidget
{
    Q_OBJECT

public:
    explicit UpDown(QWidget *parent = nullptr);

    void setAssociate(QLineEdit *edit);
    void setRange(int minimum, int maximum);
    int position() const { return pos; }
    void setPosition(int position);
    void step(int delta);
    // What a screen reader calls the two arrows.
    void setButtonNames(const QString &increase, const QString &decrease);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *up;
    QToolButton *down;
    QLineEdit *associate = nullptr;
    int minimum = 0;
    int maximum = 100;
    int pos = 0;
};
