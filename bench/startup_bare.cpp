// A bare Qt Widgets program with a given number of plain widgets in three windows, one shown,
// ended at its first paint: what start-up costs without the program's own work.
//   startup_bare WIDGETS
#include "startup_common.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 300;
    QWidget shown;
    QWidget second;
    QWidget third;
    QWidget *parents[3] = {&shown, &second, &third};
    for (int i = 3; i < count; ++i) {
        QWidget *parent = parents[i % 3];
        QWidget *w = nullptr;
        switch (i % 3) {
        case 0: w = new QLabel(QStringLiteral("Etichetta %1").arg(i), parent); break;
        case 1: w = new QLineEdit(parent); break;
        default: w = new QPushButton(QStringLiteral("Pulsante"), parent); break;
        }
        w->setGeometry((i * 37) % 800, (i * 23) % 500, 120, 22);
    }
    FirstPaint probe(&shown, count);
    shown.resize(874, 509);
    // As the program's start screen: without a window manager (a bare X server) showMaximized
    // alone leaves the window at its own size, and the floor would paint a third as much.
    if (QScreen *screen = shown.screen())
        shown.setGeometry(screen->availableGeometry());
    shown.showMaximized();
    return app.exec();
}
