#pragma once

#include "formmain.h"
#include "formprint.h"
#include "formstart.h"
#include "messagebox.h"
#include "printerdialog.h"
#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// An installation in a temporary folder laid out like the real one (the shipped content,
// programma/ as the working directory) and the forms created as the program creates them, with
// every modal box scripted. The catalogue is the shipped one unless a test gives its own.
class GuiFixture
{
public:
    explicit GuiFixture(const QByteArray &catalogue = QByteArray())
    {
        QDir(dir.path()).mkpath(QStringLiteral("programma"));
        const QString content = QStringLiteral(VELMORA_CONTENT_DIR "/");
        if (catalogue.isNull())
            QFile::copy(content + "prog.ini", dir.filePath(QStringLiteral("programma/prog.ini")));
        else
            write(QStringLiteral("programma/prog.ini"), catalogue);
        for (int n = 1; n <= 5; ++n)
            QFile::copy(content + QString("area%1.ini").arg(n), dir.filePath(QString("programma/area%1.ini").arg(n)));
        QFile::copy(content + "help.bmp", dir.filePath(QStringLiteral("help.bmp")));
        QFile::copy(content + "profili.ini", dir.filePath(QStringLiteral("profili.ini")));
        previous = QDir::currentPath();
        QDir::setCurrent(dir.filePath(QStringLiteral("programma")));
        MessageBox::setScripted(true);
        PrinterDialog::setScripted(true);
        start = std::make_unique<TfrmVelmora>();
        main = std::make_unique<TfrmMain>(start.get(), dir.filePath(QStringLiteral("programma")));
        start->setMainForm(main.get());
        print = std::make_unique<TfrmPrint>();
        main->setPrintForm(print.get());
    }

    QString programDir() const { return dir.filePath(QStringLiteral("programma")); }

    ~GuiFixture()
    {
        print.reset();
        main.reset();
        start.reset();
        QDir::setCurrent(previous);
    }

    void write(const QString &name, const QByteArray &data)
    {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(data);
    }

    QTemporaryDir dir;
    QString previous;
    std::unique_ptr<TfrmVelmora> start;
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<TfrmPrint> print;
};
