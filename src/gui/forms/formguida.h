#pragma once

#include <QWidget>

class QTextBrowser;

// The teacher's guide in a window of its own, read only: opened by F1 on the start screen and by
// the menu entry's action, so it needs no other program to be read.
class TfrmGuida : public QWidget
{
    Q_OBJECT

public:
    // appDir: the program's folder; the guide lies beside profili.ini above it.
    explicit TfrmGuida(const QString &appDir, QWidget *parent = nullptr);

    // Reads the guide again (it may have been put back) and shows the window in front.
    void open();

    QTextBrowser *txtGuida = nullptr;

private:
    QString path;
    QString mancanteText;
};
