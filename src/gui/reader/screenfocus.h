#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;

// Keeps the keyboard on the screen that shows. When a work screen appears its entry (the first
// control, or on a result screen the result itself) takes the focus, and the screen is named
// after its title, which a screen reader says on the way in; when a screen goes, a focus left on
// it goes too, so that no key reaches a control nobody sees. A handler that gives the focus to
// another control after showing a screen has the last word.
class ScreenFocus : public QObject
{
public:
    explicit ScreenFocus(QObject *parent = nullptr) : QObject(parent) {}

    // title: the label whose text names the screen as it shows; none when the screen is named
    // by its owner.
    void watch(QWidget *screen, QWidget *entry, const QLabel *title = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Screen
    {
        QPointer<QWidget> entry;
        QPointer<const QLabel> title;
    };
    QHash<QObject *, Screen> screens;
};
