#pragma once

#include <QFocusFrame>

// A ring in the highlight colour around the button, check box or choice list that has the
// keyboard. Some styles mark their focus faintly or only after a Tab, while Return presses the
// focused button whichever way it got the focus: the teacher has to see which one it is.
class FocusRing : public QFocusFrame
{
public:
    // From now on the ring follows the keyboard focus through all the program's windows.
    static void follow();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    using QFocusFrame::QFocusFrame;
    static void moveTo(QWidget *focused);
};
