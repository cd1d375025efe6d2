#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The platform's dialog for a file name to save under, behind a switch that tests script
// like the message boxes: they queue the answers and read the names the program proposed.
class FileDialog
{
public:
    // The PDF file to print into, starting from proposed; empty when the teacher cancels.
    static QString pdfFileName(QWidget *parent, const QString &title, const QString &proposed);
    // The CSV file to export into, likewise.
    static QString csvFileName(QWidget *parent, const QString &title, const QString &proposed);

    // Scripted mode: nothing is shown; each call takes the next queued answer (a cancel when
    // the queue is empty) and records what was proposed.
    static void setScripted(bool scripted);
    static void queueAnswer(const QString &fileName);
    static QStringList takeProposed();
};
