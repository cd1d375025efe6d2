#pragma once

#include "formmain.h"
#include "formstart.h"
#include "messagebox.h"
#include "printerdialog.h"
#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// An installation in a temporary folder (catalogue in programma/, the working directory) and
// the two forms created as the program creates them, with every modal box scripted.
class GuiFixture
{
public:
    explicit GuiFixture(const QByteArray &catalogue)
    {
        QDir(dir.path()).mkpath(QStringLiteral("programma"));
        write(QStringLiteral("programma/prog.ini"), catalogue);
        QFile::copy(QStringLiteral(VELMORA_CONTENT_DIR "/help.bmp"), dir.filePath(QStringLiteral("help.bmp")));
        previous = QDir::currentPath();
        QDir::setCurrent(dir.filePath(QStringLiteral("programma")));
        MessageBox::setScripted(true);
        PrinterDialog::setScripted(true);
        start = std::make_unique<TfrmVelmora>();
        main = std::make_unique<TfrmMain>(start.get());
        start->setMainForm(main.get());
    }

    ~GuiFixture()
    {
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
};
