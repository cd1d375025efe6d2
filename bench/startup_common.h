#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <cstdio>

// Quits at the first paint of a window and prints the process's peak memory (kB) and the
// number of widgets it holds, for the start-up benchmark.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget *window, int widgets) : window(window), widgets(widgets) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window && event->type() == QEvent::Paint && !done) {
            done = true;
            std::printf("peak_kb=%ld widgets=%d\n", peakKilobytes(), widgets);
            std::fflush(stdout);
            QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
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
