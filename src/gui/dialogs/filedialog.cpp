#include "filedialog.h"

#include <QFileDialog>
#include <QQueue>

namespace {

struct Script
{
    bool active = false;
    QQueue<QString> answers;
    QStringList proposed;
};

Script &script()
{
    static Script s;
    return s;
}

} // namespace

namespace {

QString saveFileName(QWidget *parent, const QString &title, const QString &proposed, const QString &filter)
{
    Script &s = script();
    if (s.active) {
        s.proposed.append(proposed);
        return s.answers.isEmpty() ? QString() : s.answers.dequeue();
    }
    // The dialog asks before replacing an existing file.
    return QFileDialog::getSaveFileName(parent, title, proposed, filter);
}

} // namespace

QString FileDialog::pdfFileName(QWidget *parent, const QString &title, const QString &proposed)
{
    return saveFileName(parent, title, proposed, QStringLiteral("PDF (*.pdf)"));
}

QString FileDialog::csvFileName(QWidget *parent, const QString &title, const QString &proposed)
{
    return saveFileName(parent, title, proposed, QStringLiteral("CSV (*.csv)"));
}

void FileDialog::setScripted(bool scripted)
{
    script() = Script();
    script().active = scripted;
}

void FileDialog::queueAnswer(const QString &fileName)
{
    script().answers.enqueue(fileName);
}

QStringList FileDialog::takeProposed()
{
    return std::exchange(script().proposed, QStringList());
}
