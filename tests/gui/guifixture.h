#pragma once

#include "filecontrols.h"
#include "filedialog.h"
#include "forms.h"
#include "inifile.h"
#include "messagebox.h"
#include "printerdialog.h"
#include "record.h"
#include "testpaths.h"
#include "testsettings.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A text of the shipped content, which the forms under test read.
inline QString shippedText(const QString &file, const QString &section, const QString &key)
{
    return IniFile(QStringLiteral(VELMORA_CONTENT_DIR "/") + file).readString(section, key);
}

// Message "msg" + n of the shipped catalogue's main form.
inline QString catalogueMessage(int n)
{
    return shippedText(QStringLiteral("prog.ini"), QStringLiteral("frmMain"), QStringLiteral("msg%1").arg(n));
}

// Rows of a table over a text file of the program that cannot serve (columns: what stands in its
// place, for standIn(), and the reason the program gives), with the reasons as the teacher reads them.
inline void addUnusableFileRows()
{
    QTest::newRow("missing") << QString("missing") << QString("il file non esiste");
#ifdef Q_OS_UNIX
    QTest::newRow("FIFO") << QString("fifo")
                          << QString::fromUtf8("non è un file normale (è una cartella, una pipe o un dispositivo)");
#endif
    QTest::newRow("folder") << QString("folder")
                            << QString::fromUtf8("non è un file normale (è una cartella, una pipe o un dispositivo)");
    QTest::newRow("garbage") << QString("garbage") << QString("non contiene i testi attesi");
}

// The texts of the message boxes shown, in order.
inline QStringList shownTexts(const QList<MessageBox::Shown> &shown)
{
    QStringList out;
    for (const auto &s : shown)
        out.append(s.text);
    return out;
}

// A profile with one score for every item of an area: {area 1, ..., area 5}.
inline void writeUniformProfile(const QString &path, const QString &cognome, const QString &nome, int mesi,
                                const QString &data, const QList<int> &perArea)
{
    cVelmora r;
    r.soggetto.impostaSoggetto(cognome, nome);
    r.soggetto.impostaEta(3, qint16(mesi));
    r.impostaData(data);
    for (int k = 0; k < 5; ++k)
        r.memorizzaValori(k, QStringList(12, QString::number(perArea.at(k))));
    r.calcolaArea6();
    r.impostaProfilo("Profilo.");
    IniFile ini = IniFile::replacing(path);
    r.salvaProfilo(ini);
    QVERIFY(ini.commit());
}

// The bounding box of what is drawn (not white) on an image.
inline QRect drawnBounds(const QImage &image)
{
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 235) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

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
        QFile::copy(content + "help@2x.bmp", dir.filePath(QStringLiteral("help@2x.bmp")));
        QFile::copy(content + "profili.ini", dir.filePath(QStringLiteral("profili.ini")));
        QFile::copy(content + "guida.html", dir.filePath(QStringLiteral("guida.html")));
        // The folders the lists remember go to a settings file of this installation's own.
        isolateSettings(dir.filePath(QStringLiteral("config")));
        previous = QDir::currentPath();
        QDir::setCurrent(dir.filePath(QStringLiteral("programma")));
        MessageBox::setScripted(true);
        PrinterDialog::setScripted(true);
        FileDialog::setScripted(true);
        forms = std::make_unique<VelmoraForms>(programDir());
        start = &forms->start;
        main = &forms->frmMain();
        print = &forms->print;
    }

    // The start screen's "Inserimento dati", both first-use questions answered No.
    void startDataEntry()
    {
        start->show();
        MessageBox::queueAnswer(MessageBox::No);
        MessageBox::queueAnswer(MessageBox::No);
        QTest::mouseClick(start->bitBtnInsertDati, Qt::LeftButton);
        MessageBox::takeShown();
        QVERIFY(main->grpBoxAlunno->isVisible());
    }

    // Anna Rossi, 3 years and the months given, typed on the identity screen and confirmed.
    void enterIdentity(const char *mesi)
    {
        startDataEntry();
        QTest::keyClicks(main->edtNome, "Anna");
        QTest::keyClicks(main->edtCognome, "Rossi");
        QTest::keyClicks(main->edtAnni, "3");
        QTest::keyClicks(main->edtMesi, mesi);
        QTest::mouseClick(main->bitBtnOk, Qt::LeftButton);
        QVERIFY(main->grpBoxDati->isVisible());
    }

    // The first area scored 5, 7, 9 … 27 and confirmed: its result screen, any box taken.
    void reachAreaResult()
    {
        enterIdentity("4");
        for (int i = 0; i < 12; ++i)
            QTest::keyClicks(main->edtValori[i], QString::number(i * 2 + 5));
        QTest::mouseClick(main->bitBtnConferma, Qt::LeftButton);
        QVERIFY(main->grpBoxStatistiche->isVisible());
        MessageBox::takeShown();
    }

    // The five areas scored, each differently: the histogram screen.
    void reachHistogram()
    {
        reachAreaResult();
        for (int k = 0; k < 5; ++k) {
            if (k > 0) {
                for (int i = 0; i < 12; ++i)
                    QTest::keyClicks(main->edtValori[i], QString::number((i + k) % 31));
                QTest::mouseClick(main->bitBtnConferma, Qt::LeftButton);
            }
            QTest::mouseClick(main->bitBtnProsegui, Qt::LeftButton);
        }
        QVERIFY(main->grpBoxIstogramma->isVisible());
    }

    // The verification of three children of folder "classe", each with other scores.
    void reachVerification()
    {
        QDir(dir.path()).mkpath(QStringLiteral("classe"));
        for (int n = 0; n < 3; ++n)
            writeUniformProfile(dir.filePath(QString("classe/p%1.sav").arg(n)), "Cognome", QString("Nome%1").arg(n), 2,
                                "14-11-2026", {5 + 9 * n, 6 + 9 * n, 7 + 9 * n, 8 + 9 * n, 9 + 9 * n});
        openSectionTable(dir.filePath(QStringLiteral("classe")));
    }

    // The start screen's "Statistiche" the first time in the run (both first-use questions
    // answered No), every profile of folder verified, then the section table.
    void openSectionTable(const QString &folder)
    {
        start->show();
        MessageBox::queueAnswer(MessageBox::No);
        MessageBox::queueAnswer(MessageBox::No);
        QTest::mouseClick(start->bitBtnStatistiche, Qt::LeftButton);
        main->dirLstBoxCarica->setDirectory(folder);
        main->fileLstBoxCarica->selectAll();
        main->fileLstBoxCarica->setCurrentRow(0, QItemSelectionModel::Current);
        QTest::mouseClick(main->bitBtnOkCarica, Qt::LeftButton);
        MessageBox::takeShown();
        QVERIFY(main->grpBoxVerifica->isVisible());
        QVERIFY(main->bitBtnClasse->isVisible());
    }

    ~GuiFixture()
    {
        forms.reset();
        QDir::setCurrent(previous);
    }

    QString programDir() const { return dir.filePath(QStringLiteral("programma")); }

    void write(const QString &name, const QByteArray &data)
    {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(data);
    }

    QTemporaryDir dir;
    QString previous;
    std::unique_ptr<VelmoraForms> forms;
    TfrmVelmora *start = nullptr;
    TfrmMain *main = nullptr;
    TfrmPrint *print = nullptr;
};
