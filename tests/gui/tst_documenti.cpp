// The documents in words on paper: from the histogram, the class table and the comparison, as
// PDF files whose text is read back, with the heading of the settings and no red.
#include "filecontrols.h"
#include "formclasse.h"
#include "formconfronto.h"
#include "fulldisk.h"
#include "guifixture.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>

#include <optional>

namespace {

// Runs pdftotext on the file with "-" as output, so the text comes back on standard output. It
// waits for the process to finish before reading, and returns an empty string if the tool produced
// nothing.
QString pdfText(const QString &pdf)
{
    QProcess reader;
    reader.start(QStandardPaths::findExecutable("pdftotext"), {pdf, "-"});
    reader.waitForFinished();
    // One line per paragraph: pdftotext breaks lines where the page does.
    return QString::fromUtf8(reader.readAllStandardOutput()).simplified();
}

// The first page as a picture, for its colours.
QImage firstPage(const QString &pdf, const QString &dir)
{
    QProcess render;
    // Renders only page 1 at 40 dpi. With -singlefile, pdftoppm writes dir/pagina.png with no
    // page-number suffix, which is the name the next line loads.
    render.start(QStandardPaths::findExecutable("pdftoppm"), {"-png", "-r", "40", "-f", "1", "-l", "1", "-singlefile",
                                                              pdf, dir + "/pagina"});
    render.waitForFinished();
    return QImage(dir + "/pagina.png");
}

// Scans every pixel for a clearly red one: red above 150 with green and blue both under 110. For
// example, (200, 80, 80) counts as red, while grey (200, 200, 200) or orange (220, 140, 60) does
// not.
bool hasRed(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 110 && c.blue() < 110)
                return true;
        }
    return false;
}

} // namespace

class TestDocumenti : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void familyDocumentFromTheHistogram();
    void familyDocumentFromTheClassTable();
    void handOverDocumentFromTheComparison();
    void cancelledPrintDialogPrintsNothing();
    void documentThatCannotBeWrittenSaysWhy_data();
    void documentThatCannotBeWrittenSaysWhy();

private:
    QString folder() const { return f->dir.filePath("classe"); }
    void openClassAndSelect(const QString &surname);
    QString printInto(QPushButton *button, const QString &name, QStringList *proposed = nullptr);
    // Rebuilt by init for each test function and released in cleanup.
    std::unique_ptr<GuiFixture> f;
    // High-resolution PDF printer handed to the main window in each printing test, so documents
    // land in files instead of going to a device.
    QPrinter printer{QPrinter::HighResolution};
};

void TestDocumenti::init()
{
    // Both poppler tools are needed to check every document, so the whole test is skipped rather
    // than partly run when either is missing.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdftoppm").isEmpty())
        QSKIP("pdftotext and pdftoppm (poppler-utils) are needed to read the printed pages");
    f = std::make_unique<GuiFixture>();
    QVERIFY(QDir(f->dir.path()).mkpath("classe"));
    QVERIFY(QDir(f->dir.path()).mkpath("config/Velmora"));
    // Settings file with the heading values that the document tests later look for in the
    // extracted text.
    f->write("config/Velmora/velmora.ini",
             "[documenti]\r\nscuola=Scuola dell'infanzia Rodari\r\nsezione=Girasoli\r\nannoScolastico=2026/2027\r\n"
             "insegnanti=Anna Bianchi\r\n[stampa]\r\nrisposto=1\r\ncolori=0\r\n");
    // Giulia in November and in February, with notes; Bruno once.
    // Born on 20-09-2023: 3 years and 1 month in November, 4 months in February.
    const auto save = [this](const QString &file, const QString &data, int mesi, int score, const QString &note) {
        // Giulia's two saved profiles differ only in date, months of age, score and the note on
        // area 2. That lets the class and comparison tests tell which observation a document came
        // from.
        cVelmora r;
        r.soggetto.impostaSoggetto("Girasole", "Giulia");
        r.soggetto.impostaEta(3, qint16(mesi));
        r.soggetto.nascita = QDate(2023, 9, 20);
        r.impostaData(data);
        for (int k = 0; k < 5; ++k)
            r.memorizzaValori(k, QStringList(12, QString::number(score)));
        r.aree[2].note = note;
        r.calcolaArea6();
        r.impostaProfilo("Profilo.");
        IniFile ini = IniFile::replacing(folder() + "/" + file);
        r.salvaProfilo(ini);
        QVERIFY(ini.commit());
    };
    save("giulia.sav", "12-11-2026", 1, 10, "Parla poco in grande gruppo.");
    save("giulia 2.sav", "02-02-2027", 4, 20, "Racconta le sue storie ai compagni.");
    writeUniformProfile(folder() + "/bruno.sav", "Beta", "Bruno", 11, "02-10-2026", {20, 20, 20, 20, 20});
    // From here the printer writes PDF files, and the scripted print dialog gives the answer
    // passed as the second argument; the cancel test overrides it with false.
    printer.setOutputFormat(QPrinter::PdfFormat);
    PrinterDialog::setScripted(true, true);
}

void TestDocumenti::cleanup()
{
    // If init skipped before creating the fixture, f is null here, so the printer is only detached
    // when a main window exists.
    if (f)
        f->main->setPrinter(nullptr);
    f.reset();
    // Restores the one-argument scripted setting, undoing the answer that init or a single test
    // chose.
    PrinterDialog::setScripted(true);
}

void TestDocumenti::openClassAndSelect(const QString &surname)
{
    TfrmMain &m = *f->main;
    f->start->show();
    QTest::mouseClick(f->start->bitBtnStatistiche, Qt::LeftButton);
    // Loads every file in the class folder, with row 0 as current, before confirming. Any message
    // box shown during loading fails the test.
    m.dirLstBoxCarica->setDirectory(folder());
    m.fileLstBoxCarica->selectAll();
    m.fileLstBoxCarica->setCurrentRow(0, QItemSelectionModel::Current);
    QTest::mouseClick(m.bitBtnOkCarica, Qt::LeftButton);
    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList());
    QTest::mouseClick(m.bitBtnClasse, Qt::LeftButton);
    QTableView *table = m.classe()->tblClasse;
    QVERIFY(table->isVisible());
    // Three rows are expected: two for Giulia and one for Bruno.
    QCOMPARE(table->model()->rowCount(), 3);
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        // Picks the row whose surname matches and whose date in column 2 is not the November one.
        // For Girasole this is the February observation; Beta has only one row anyway.
        if (table->model()->index(r, 0).data().toString() == surname
            && table->model()->index(r, 2).data().toString() != "12-11-2026") {
            const QRect cell = table->visualRect(table->model()->index(r, 2));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            return;
        }
    }
    QFAIL("no such row");
}

// Returns the PDF path on success, or a short explanation otherwise. Callers check the result with
// QFile::exists and print it on failure, so an explanation string fails that check and appears as
// the reason.
QString TestDocumenti::printInto(QPushButton *button, const QString &name, QStringList *proposed)
{
    f->main->setPrinter(&printer);
    const QString pdf = f->dir.filePath(name);
    // The queued answer is the file-dialog choice for the save path. The names that dialog
    // proposed are collected afterwards for the callers to compare.
    FileDialog::queueAnswer(pdf);
    const int dialogs = PrinterDialog::timesShown();
    QTest::mouseClick(button, Qt::LeftButton);
    // The counter is compared with its value before the click, so one more showing means this
    // click opened the print dialog.
    if (PrinterDialog::timesShown() != dialogs + 1)
        return QStringLiteral("the print dialog was not shown");
    const QStringList names = FileDialog::takeProposed();
    if (proposed)
        *proposed = names;
    return QFile::exists(pdf) ? pdf : QStringLiteral("nothing printed");
}

void TestDocumenti::familyDocumentFromTheHistogram()
{
    f->enterIdentity("4");
    TfrmMain &m = *f->main;
    // Enters 20 in all twelve fields of each of the five areas, confirming and moving on each
    // time, so the histogram is reached. Messages raised on the way are discarded.
    for (int area = 0; area < 5; ++area) {
        for (int i = 0; i < 12; ++i)
            QTest::keyClicks(m.edtValori[i], "20");
        QTest::mouseClick(m.bitBtnConferma, Qt::LeftButton);
        MessageBox::takeShown();
        QTest::mouseClick(m.bitBtnProsegui, Qt::LeftButton);
    }
    QVERIFY(m.grpBoxIstogramma->isVisible());
    QCOMPARE(m.bitBtnDocumentoFamiglia->text(), QStringLiteral("Documento per la famiglia"));
    QStringList proposed;
    const QString pdf = printInto(m.bitBtnDocumentoFamiglia, "famiglia.pdf", &proposed);
    QVERIFY2(QFile::exists(pdf), qPrintable(pdf));
    QCOMPARE(MessageBox::takeShown().size(), 0);
    QCOMPARE(proposed.value(0).section('/', -1), QStringLiteral("Rossi Anna - Documento per la famiglia.pdf"));
    const QString text = pdfText(pdf);
    for (const QString &words :
         {QStringLiteral("Scuola: Scuola dell'infanzia Rodari"), QStringLiteral("Sezione: Girasoli"),
          QStringLiteral("Anno scolastico: 2026/2027"), QStringLiteral("Insegnanti: Anna Bianchi"),
          QStringLiteral("Documento per la famiglia"), QStringLiteral("Anna Rossi, 3 anni e 4 mesi"),
          QString::fromUtf8("Il sé e l'altro"), QStringLiteral("Immagini, suoni, colori"),
          QStringLiteral("Nel complesso"),
          QString::fromUtf8("Vive le esperienze di questo campo con interesse e partecipazione, come ci si attende a "
                            "questa età"),
          QString::fromUtf8("Il percorso è avviato e in qualche campo si muove già con sicurezza"),
          QStringLiteral("Pagina 1 di 1")})
        QVERIFY2(text.contains(words), qPrintable(words + "\n---\n" + text));
    // No scores, no means: the only digits are the heading's year, the age, the date and the page.
    QString digits = text;
    // Removes each permitted piece of text, including the record's own date. Any digit that
    // remains would mean a score or mean leaked into the family document.
    for (const QString &allowed : {QStringLiteral("2026/2027"), QStringLiteral("3 anni e 4 mesi"),
                                   QStringLiteral("Pagina 1 di 1"), m.record().dataTesto()})
        digits.remove(allowed);
    // The failure message shows the leftover text, making the stray digit easy to find.
    QVERIFY2(!digits.contains(QRegularExpression("\\d")), qPrintable(digits));
    QVERIFY(!hasRed(firstPage(pdf, f->dir.path())));
}

void TestDocumenti::familyDocumentFromTheClassTable()
{
    // Selects Giulia's February row, so the document must use that observation rather than the
    // November one.
    openClassAndSelect("Girasole");
    TfrmClasse *table = f->main->classe();
    QVERIFY(table->bitBtnDocumento->isEnabled());
    QStringList proposed;
    const QString pdf = printInto(table->bitBtnDocumento, "classe-famiglia.pdf", &proposed);
    QVERIFY2(QFile::exists(pdf), qPrintable(pdf));
    QCOMPARE(proposed.value(0).section('/', -1), QStringLiteral("Girasole Giulia - Documento per la famiglia.pdf"));
    const QString text = pdfText(pdf);
    // The February observation, with its note and the real age from the birth date.
    for (const QString &words : {QStringLiteral("Giulia Girasole, 3 anni e 4 mesi"),
                                 QStringLiteral("Osservazione del 02-02-2027"),
                                 QStringLiteral("Osservazioni dell'insegnante: Racconta le sue storie ai compagni.")})
        QVERIFY2(text.contains(words), qPrintable(words + "\n---\n" + text));
    // The November note must not appear, showing that only the selected observation is printed.
    QVERIFY(!text.contains("Parla poco"));
    QVERIFY(table->isVisible());

    // A file changed since the verification: named, and no document.
    QVERIFY(QFile::remove(folder() + "/giulia 2.sav"));
    QTest::mouseClick(table->bitBtnDocumento, Qt::LeftButton);
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.at(0).text.contains("giulia 2.sav"), qPrintable(shown.at(0).text));
}

void TestDocumenti::handOverDocumentFromTheComparison()
{
    openClassAndSelect("Girasole");
    QVERIFY(f->main->classe()->bitBtnConfronto->isEnabled());
    // The comparison is opened from the selected Girasole row and must raise no message.
    QTest::mouseClick(f->main->classe()->bitBtnConfronto, Qt::LeftButton);
    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList());
    TfrmConfronto *comparison = f->main->confronto();
    QVERIFY(comparison->isVisible());
    QCOMPARE(comparison->bitBtnDocumentoPassaggio->text(), QStringLiteral("Documento di passaggio"));
    QStringList proposed;
    const QString pdf = printInto(comparison->bitBtnDocumentoPassaggio, "passaggio.pdf", &proposed);
    QVERIFY2(QFile::exists(pdf), qPrintable(pdf));
    QCOMPARE(proposed.value(0).section('/', -1), QStringLiteral("Girasole Giulia - Documento di passaggio.pdf"));
    const QString text = pdfText(pdf);
    // The hand-over document covers both observations: the first and last dates, both notes, and a
    // descriptive phrase for a field.
    for (const QString &words :
         {QStringLiteral("Documento di passaggio"), QStringLiteral("Prima osservazione, 12-11-2026"),
          QStringLiteral("Ultima osservazione, 02-02-2027"),
          QStringLiteral("Osservazioni dell'insegnante: Parla poco in grande gruppo."),
          QStringLiteral("Osservazioni dell'insegnante: Racconta le sue storie ai compagni."),
          QStringLiteral("Ha cominciato ad avvicinarsi alle esperienze di questo campo")})
        QVERIFY2(text.contains(words), qPrintable(words + "\n---\n" + text));
    QVERIFY(!hasRed(firstPage(pdf, f->dir.path())));
    // Printing must leave the comparison window open.
    QVERIFY(comparison->isVisible());
}

void TestDocumenti::cancelledPrintDialogPrintsNothing()
{
    openClassAndSelect("Beta");
    // The scripted print dialog now answers no. The click must show it exactly once, ask for no
    // file name and show no message.
    PrinterDialog::setScripted(true, false);
    f->main->setPrinter(&printer);
    QTest::mouseClick(f->main->classe()->bitBtnDocumento, Qt::LeftButton);
    QCOMPARE(PrinterDialog::timesShown(), 1);
    QCOMPARE(FileDialog::takeProposed().size(), 0);
    QCOMPARE(MessageBox::takeShown().size(), 0);
}

void TestDocumenti::documentThatCannotBeWrittenSaysWhy_data()
{
    // "full disk" writes over an earlier document on a filled disk; "no folder" targets a
    // subfolder that was never created.
    QTest::addColumn<QString>("target"); // "full disk": over an earlier document; "no folder"
    QTest::addColumn<QString>("reason");
    QTest::newRow("full disk, over an earlier document") << "full disk" << QString::fromUtf8("il disco è pieno");
    QTest::newRow("a folder that is gone") << "no folder" << QString::fromUtf8("la cartella non esiste");
}

// A document the disk cannot take: an earlier one stays byte for byte, and the message names the
// file and why; nothing says it was printed.
void TestDocumenti::documentThatCannotBeWrittenSaysWhy()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    std::optional<FullDisk> disk;
    // The "manca" subfolder is never made, so this default path exercises the missing-folder case.
    QString pdf = f->dir.filePath("manca/famiglia.pdf");
    QByteArray earlier;
    if (target == "full disk") {
        disk.emplace();
        // Without a mounted disk the full-disk case cannot be set up, so it is skipped with the
        // disk's own reason.
        if (!disk->mounted)
            QSKIP(qPrintable(disk->reason));
        pdf = disk->filePath("famiglia.pdf");
        earlier = "%PDF-1.4\n% il documento di ottobre\n" + QByteArray(30000, 'x');
        // About 30 KB of earlier content is written before the disk is filled, so the later
        // comparison can prove the failed print left it untouched.
        writeRaw(pdf, earlier);
        QVERIFY(disk->fill());
    }
    openClassAndSelect("Girasole");
    f->main->setPrinter(&printer);
    FileDialog::queueAnswer(pdf);
    QTest::mouseClick(f->main->classe()->bitBtnDocumento, Qt::LeftButton);
    // Exactly one message is expected, made of a catalogue text, the native path in quotes, the
    // row's reason and a closing period.
    QCOMPARE(shownTexts(MessageBox::takeShown()),
             QStringList({catalogueMessage(17) + " '" + QDir::toNativeSeparators(pdf) + "': " + reason + "."}));
    if (target == "full disk")
        QCOMPARE(readRaw(pdf), earlier);
    else
        QVERIFY(!QFile::exists(pdf));
    f->main->setPrinter(nullptr);
}

QTEST_MAIN(TestDocumenti)
#include "tst_documenti.moc"
