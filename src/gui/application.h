#pragma once

#include <QApplication>

// Reports an error that escapes an event handler in an error box; the handler stops there and
// the program goes on, as the event loop must never be crossed by an exception.
class VelmoraApplication : public QApplication
{
public:
    VelmoraApplication(int &argc, char **argv);

    // Tells Qt how much larger to draw everything: the teacher's choice, else the whole factor
    // the main screen has room for (src/core/screenscale.h). Qt takes its factor only while the
    // application object starts, so this runs before it: on X11 the screen is asked of the X
    // server, elsewhere of a short-lived application of its own.
    static void chooseScreenScale(int argc, char **argv);

    // The program's title, for a box that no form shows. It is not Qt's display name, which
    // Qt would append to every window's and message box's title.
    static QString title() { return QStringLiteral("Velmora 3"); }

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
