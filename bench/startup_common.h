#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <cstdio>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define STARTUP_MARK_FIRST_FRAME() CALLGRIND_DUMP_STATS_AT("first frame")
#else
#define STARTUP_MARK_FIRST_FRAME() ((void)0)
#endif

// Ends the program once a window's first paint is done (the paint event handled, the frame
// handed to the platform), before anything else queued meanwhile runs, and prints the process's
// peak memory (kB) then and the number of widgets it holds: the line ends the start-up
// benchmark's measure. Under callgrind it also dumps the count at that moment: the instructions
// to the first frame, apart from the teardown.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget *window, int widgets) : window(window), widgets(widgets) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window && event->type() == QEvent::Paint && !done) {
            done = true;
            QMetaObject::invokeMethod(
                qApp,
                [this] {
                    STARTUP_MARK_FIRST_FRAME();
                    std::printf("peak_kb=%ld widgets=%d\n", peakKilobytes(), widgets);
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

    static long peakKilobytes()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toLong();
        }
        return -1;
    }

private:
    QWidget *window;
    int widgets;
    bool done = false;
};
