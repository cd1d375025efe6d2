#pragma once

#include <QApplication>

// Reports an error that escapes an event handler in an error box; the handler stops there and
// the program goes on, as the event loop must never be crossed by an exception.
class VelmoraApplication : public QApplication
{
public:
    VelmoraApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Windows fonts named by the forms resolve to installed equivalents; Qt's own buttons
    // speak Italian.
    void setUpFontsAndLanguage();
    // Gives the forms their icon once window has painted its first frame.
    void setIconAfterFirstPaint(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *iconWindow = nullptr;
};
