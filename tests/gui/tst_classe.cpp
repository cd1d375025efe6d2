// The class table reached from the verification, on the real forms.
#include "filecontrols.h"
#include "formclasse.h"
#include "formconfronto.h"
#include "fulldisk.h"
#include "guifixture.h"
#include "report.h"
#include "widgets.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString cellText(const QTableView *table, int row, int column)
{
    return table->model()->index(row, column).data().toString();
}

// The rows of the table from top to bottom, as load order numbers.
QList<int> loadOrder(const TfrmClasse *screen)
{
    QList<int> rows;
    for (int r = 0; r < screen->tblClasse->model()->rowCount(); ++r)
        rows.append(screen->loadRow(r));
    return rows;
}

QByteArray reportCsv(const QStringList &args)
{
    QByteArray out, err;
    QBuffer o(&out), e(&err);
    o.open(QIODevice::WriteOnly);
    e.open(QIODevice::WriteOnly);
    QList<QByteArray> bytes;
    for (const QString &a : args)
        bytes.append(QFile::encodeName(a));
    report::DestinazioneDispositivo destinazione(o);
    if (report::esegui(bytes, QString(), destinazione, e) != 0)
        return "failed: " + err;
    return out;
}

QString pdfText(const QString &pdf)
{
    QProcess reader;
    reader.start(QStandardPaths::findExecutable("pdftotext"), {"-layout", pdf, "-"});
    reader.waitForFinished();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace

class TestClasse : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowsAndMeansOfTheGroup();
    void sortsNumbersAndDatesByValue_data();
    void sortsNumbersAndDatesByValue();
    void confrontoWantsTwoProfilesOfOneChild();
    void builtLateButCentredAsTheOthers();
    void confrontoRefusesAFileThatChanged_data();
    void confrontoRefusesAFileThatChanged();
    void confrontoLeavesOutAFileThatChanged_data();
    void confrontoLeavesOutAFileThatChanged();
    void anonymousTableGivesAnAnonymousComparison();
    void csvIsTheReportsCsv();
    void csvWriteErrorIsShown_data();
    void csvWriteErrorIsShown();
    void anonymousNamesOnScreen();
    void printsAsManyPagesAsNeeded();
    void printToAFileThatCannotBeWritten_data();
    void printToAFileThatCannotBeWritten();

private:
    void openClass();
    QString folder() const { return f->dir.filePath("classe"); }
    QStringList files() const;
    TfrmClasse *screen() const { return f->main->classe(); }
    void clickHeader(int column);
    void selectLoadRow(int loadRow);
    std::unique_ptr<GuiFixture> f;
};

void TestClasse::init()
{
    f = std::make_unique<GuiFixture>();
    QDir(f->dir.path()).mkpath("classe");
    // Anna twice (the second time typed in capitals), Bruno and Carla once; means below 10 in
    // Carla's areas 2, 3 and 6 and in Anna's second assessment's areas 2 and 5.
    writeUniformProfile(folder() + "/a.sav", "Alfa", "Anna", 5, "14-11-2026", {10, 10, 10, 10, 10});
    writeUniformProfile(folder() + "/b.sav", "Beta", "Bruno", 11, "02-10-2026", {20, 20, 20, 20, 20});
    writeUniformProfile(folder() + "/c.sav", "Gamma", "Carla", 0, "20-01-2027", {30, 0, 5, 15, 26});
    writeUniformProfile(folder() + "/d.sav", "ALFA", "anna", 9, "15-03-2027", {12, 8, 16, 14, 9});
}

void TestClasse::cleanup()
{
    f.reset();
}

QStringList TestClasse::files() const
{
    QStringList out;
    for (const char *name : {"a.sav", "b.sav", "c.sav", "d.sav"})
        out.append(folder() + '/' + name);
    return out;
}

// The whole folder verified, then "Sezione".
void TestClasse::openClass()
{
    TfrmMain &m = *f->main;
    f->openSectionTable(folder());
    QCOMPARE(m.bitBtnClasse->text(), QString("Sezione"));
    QTest::mouseClick(m.bitBtnClasse, Qt::LeftButton);
    QVERIFY(screen()->isVisible());
    QVERIFY(!m.grpBoxVerifica->isVisible());
}

void TestClasse::clickHeader(int column)
{
    QHeaderView *header = screen()->tblClasse->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void TestClasse::selectLoadRow(int loadRow)
{
    QTableView *table = screen()->tblClasse;
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        if (screen()->loadRow(r) == loadRow) {
            const QRect cell = table->visualRect(table->model()->index(r, 2));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            return;
        }
    }
    QFAIL("no such row");
}

void TestClasse::rowsAndMeansOfTheGroup()
{
    openClass();
    TfrmMain &m = *f->main;
    const QTableView *table = screen()->tblClasse;
    const QStringList headers = {"Cognome", "Nome", "Data", QString::fromUtf8("Età"), QString::fromUtf8("Sé e altro"),
                                 "Corpo", "Parole", "Mondo", "Immagini", "Prerequisiti", "Totale campi"};
    for (int c = 0; c < headers.size(); ++c)
        QCOMPARE(table->model()->headerData(c, Qt::Horizontal).toString(), headers.at(c));
    QCOMPARE(table->model()->headerData(4, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QString::fromUtf8("Il sé e l'altro"));

    // Area 6 takes six items of area 2 and six of area 3: Carla (0 + 5) 30 / 12 = 2, the
    // second Anna (8 + 16) 144 / 12 = 12.
    const QList<QStringList> rows = {
        // The total is the five campi's: Prerequisiti copies items of two of them.
        {"Alfa", "Anna", "14-11-2026", "3 anni 5 mesi", "10", "10", "10", "10", "10", "10", "50"},
        {"Beta", "Bruno", "02-10-2026", "3 anni 11 mesi", "20", "20", "20", "20", "20", "20", "100"},
        {"Gamma", "Carla", "20-01-2027", "3 anni 0 mesi", "30", "0", "5", "15", "26", "2", "76"},
        {"ALFA", "anna", "15-03-2027", "3 anni 9 mesi", "12", "8", "16", "14", "9", "12", "59"},
    };
    QCOMPARE(table->model()->rowCount(), rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c)
            QCOMPARE(cellText(table, r, c), rows[r][c]);
    }
    const TfrmClasse *c = screen();
    const QList<QWidget *> named = {c->tblClasse,          c->chkBoxAnonimo,  c->bitBtnConfronto, c->bitBtnEsportaCsv,
                                    c->bitBtnStampaClasse, c->bitBtnIndietro, m.bitBtnClasse};
    for (QWidget *w : named)
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    // The warning colour marks exactly the means below 10.
    const QColor warning = m.memoWarning->palette().color(QPalette::WindowText);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 4; c < 10; ++c) {
            const QVariant colour = table->model()->index(r, c).data(Qt::ForegroundRole);
            QCOMPARE(colour.isValid() && colour.value<QColor>() == warning, rows[r][c].toInt() < 10);
        }
        QVERIFY(!table->model()->index(r, 10).data(Qt::ForegroundRole).isValid());
    }
    // The columns add up to the verification's own sums of the means.
    const qint32 sums[6] = {72, 38, 51, 59, 65, 44};
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(m.record().sommaAree[k], sums[k]);
        int column = 0;
        for (int r = 0; r < rows.size(); ++r)
            column += cellText(table, r, 4 + k).toInt();
        QCOMPARE(column, sums[k]);
    }

    // Back to the verification as it was.
    QStringList means;
    for (QLabel *l : m.lblMediaArea)
        means.append(l->text());
    QCOMPARE(means, QStringList({"18", "9", "12", "14", "16", "11"}));
    QTest::mouseClick(screen()->bitBtnIndietro, Qt::LeftButton);
    QVERIFY(!screen()->isVisible());
    QVERIFY(m.grpBoxVerifica->isVisible());
    for (int k = 0; k < 6; ++k)
        QCOMPARE(m.lblMediaArea[k]->text(), means.at(k));
    // Escape goes back too.
    QTest::mouseClick(m.bitBtnClasse, Qt::LeftButton);
    QVERIFY(screen()->isVisible());
    QApplication::setActiveWindow(&m);
    QTest::keyClick(screen()->tblClasse, Qt::Key_Escape);
    QVERIFY(m.grpBoxVerifica->isVisible());
}

void TestClasse::sortsNumbersAndDatesByValue_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("ascending");
    // As text, "02-10-2026" < "14-11-2026" < "15-03-2027" < "20-01-2027" and "3 anni 11" < "3 anni 5",
    // "100" < "50": each of these orders differs from the one by value.
    QTest::newRow("date") << 2 << QList<int>({1, 0, 2, 3});
    QTest::newRow("age") << 3 << QList<int>({2, 0, 3, 1});
    QTest::newRow("area 1") << 4 << QList<int>({0, 3, 1, 2});
    QTest::newRow("area 6") << 9 << QList<int>({2, 0, 3, 1});
    QTest::newRow("total") << 10 << QList<int>({0, 3, 2, 1});
}

void TestClasse::sortsNumbersAndDatesByValue()
{
    QFETCH(int, column);
    QFETCH(QList<int>, ascending);
    openClass();
    QCOMPARE(loadOrder(screen()), QList<int>({0, 1, 2, 3}));
    clickHeader(column);
    QCOMPARE(loadOrder(screen()), ascending);
    clickHeader(column);
    QList<int> descending(ascending.rbegin(), ascending.rend());
    QCOMPARE(loadOrder(screen()), descending);
    // A new visit starts again in load order.
    QTest::mouseClick(screen()->bitBtnIndietro, Qt::LeftButton);
    QTest::mouseClick(f->main->bitBtnClasse, Qt::LeftButton);
    QCOMPARE(loadOrder(screen()), QList<int>({0, 1, 2, 3}));
}

void TestClasse::confrontoWantsTwoProfilesOfOneChild()
{
    openClass();
    QSignalSpy spy(screen(), &TfrmClasse::confrontoRichiesto);
    QPushButton *confronto = screen()->bitBtnConfronto;
    QVERIFY(!confronto->isEnabled()); // nothing selected
    selectLoadRow(1);
    QVERIFY(!confronto->isEnabled()); // Bruno has one profile
    selectLoadRow(2);
    QVERIFY(!confronto->isEnabled());
    // Sorted by date, newest first: Anna's later profile is the top row; the list stays in load order.
    clickHeader(2);
    clickHeader(2);
    QCOMPARE(screen()->loadRow(0), 3);
    selectLoadRow(3);
    QVERIFY(confronto->isEnabled());
    QTest::mouseClick(confronto, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    const auto valutazioni = spy.at(0).at(0).value<QList<cVelmora>>();
    QCOMPARE(valutazioni.size(), 2);
    QCOMPARE(valutazioni[0].soggetto.cognome, QString("Alfa"));
    QCOMPARE(valutazioni[0].dataTesto(), QString("14-11-2026"));
    QCOMPARE(valutazioni[1].soggetto.cognome, QString("ALFA"));
    QCOMPARE(valutazioni[1].dataTesto(), QString("15-03-2027"));
    // Whole assessments: the item scores and the overall profile are there.
    QCOMPARE(int(valutazioni[1].aree[1].valori[11]), 8);
    QCOMPARE(valutazioni[1].profilo, QString("Profilo."));
    // The comparison takes the screen, and Indietro comes back to the table as it was left.
    TfrmConfronto *comparison = f->main->confronto();
    QVERIFY(comparison->isVisible());
    QVERIFY(!screen()->isVisible());
    QCOMPARE(comparison->grdAree->horizontalHeaderItem(0)->text(), QString("14-11-2026"));
    QCOMPARE(comparison->grdAree->horizontalHeaderItem(1)->text(), QString("15-03-2027"));
    QTest::mouseClick(comparison->bitBtnIndietro, Qt::LeftButton);
    QVERIFY(!comparison->isVisible());
    QVERIFY(screen()->isVisible());
    QCOMPARE(screen()->loadRow(0), 3);
    QVERIFY(confronto->isEnabled());
    selectLoadRow(0);
    QVERIFY(confronto->isEnabled());
}

// The table and the comparison are built when first opened, on a form already laid out: they
// stand centred all the same, and follow the form when it changes size.
void TestClasse::builtLateButCentredAsTheOthers()
{
    openClass();
    TfrmMain &m = *f->main;
    const int W = m.frameGeometry().width();
    QCOMPARE(screen()->x(), (W - 850) / 2);
    selectLoadRow(3);
    QTest::mouseClick(screen()->bitBtnConfronto, Qt::LeftButton);
    TfrmConfronto *comparison = m.confronto();
    QVERIFY(comparison->isVisible());
    QCOMPARE(comparison->x(), (W - 640) / 2);
    m.showNormal();
    m.resize(1100, 700);
    QTRY_COMPARE(m.frameGeometry().width(), 1100 + m.frameGeometry().width() - m.width());
    const int W2 = m.frameGeometry().width();
    QCOMPARE(comparison->x(), (W2 - 640) / 2);
    QCOMPARE(screen()->x(), (W2 - 850) / 2);
    QCOMPARE(m.grpBoxVerifica->x(), (W2 - 625) / 2);
}

void TestClasse::confrontoRefusesAFileThatChanged_data()
{
    QTest::addColumn<QString>("becomes");
    QTest::newRow("gone") << "gone";
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a link to a device") << "device";
    QTest::newRow("over 4 MiB") << "large";
    QTest::newRow("another child's profile") << "swapped";
}

namespace {

const QString refused = QString::fromUtf8("Restano meno di due valutazioni di questo bambino: il confronto non si può fare.");
const QString otherChild = "Il file ora contiene la valutazione di un altro bambino: 'd.sav'";

// d.sav, one of Anna's files, as it becomes on disk after the verification read it; false when
// it cannot be made so here.
bool change(const QString &d, const QString &becomes)
{
    if (!QFile::remove(d))
        return false;
    if (becomes == "swapped") {
        writeUniformProfile(d, "Papavero", "Alice", 3, "15-03-2027", {25, 25, 25, 25, 25});
        return QFile::exists(d);
    }
    if (becomes == "fifo") {
#ifdef Q_OS_UNIX
        return ::mkfifo(QFile::encodeName(d).constData(), 0600) == 0;
#else
        return false; // FIFOs are a Unix thing
#endif
    }
    if (becomes == "device")
        return QFile::link("/dev/zero", d);
    if (becomes == "large") {
        QFile large(d);
        return large.open(QIODevice::WriteOnly) && large.write(QByteArray(4 * 1024 * 1024 + 1, 'x')) > 0;
    }
    return becomes == "gone";
}

} // namespace

// The comparison reads Anna's files again: one that changed since the verification is named at
// once (a FIFO must not hold the program up), and with one of her two files left nothing is
// compared.
void TestClasse::confrontoRefusesAFileThatChanged()
{
    QFETCH(QString, becomes);
#ifndef Q_OS_UNIX
    if (becomes == "fifo")
        QSKIP("FIFOs are a Unix thing");
#endif
    openClass();
    QSignalSpy spy(screen(), &TfrmClasse::confrontoRichiesto);
    QVERIFY(change(folder() + "/d.sav", becomes));
    selectLoadRow(0);
    QVERIFY(screen()->bitBtnConfronto->isEnabled());
    QTest::mouseClick(screen()->bitBtnConfronto, Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
    const QString named = becomes == "swapped" ? otherChild : catalogueMessage(11) + " 'd.sav'";
    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList({named + "\n" + refused}));
    QVERIFY(screen()->isVisible());
    QVERIFY(!f->main->confronto()->isVisible());
}

void TestClasse::confrontoLeavesOutAFileThatChanged_data()
{
    QTest::addColumn<QString>("becomes");
    QTest::newRow("another child's profile") << "swapped";
    QTest::newRow("gone") << "gone";
}

// A third assessment of Anna: with one file changed, the two that still hold her are compared,
// and the teacher is told which file was left out.
void TestClasse::confrontoLeavesOutAFileThatChanged()
{
    QFETCH(QString, becomes);
    writeUniformProfile(folder() + "/e.sav", "Alfa", "Anna", 11, "10-05-2027", {14, 14, 14, 14, 14});
    openClass();
    QSignalSpy spy(screen(), &TfrmClasse::confrontoRichiesto);
    QVERIFY(change(folder() + "/d.sav", becomes));
    selectLoadRow(0);
    QTest::mouseClick(screen()->bitBtnConfronto, Qt::LeftButton);
    const QString named = becomes == "swapped" ? otherChild : catalogueMessage(11) + " 'd.sav'";
    QCOMPARE(shownTexts(MessageBox::takeShown()), QStringList({named + "\nQuesti file restano fuori dal confronto."}));
    QCOMPARE(spy.count(), 1);
    QStringList compared;
    for (const cVelmora &v : spy.at(0).at(0).value<QList<cVelmora>>())
        compared.append(v.nomeCompleto() + " " + v.dataTesto());
    QCOMPARE(compared, QStringList({"Alfa Anna 14-11-2026", "Alfa Anna 10-05-2027"}));
    TfrmConfronto *comparison = f->main->confronto();
    QVERIFY(comparison->isVisible());
    QCOMPARE(comparison->pnlConfronto->text(), "Confronto nel tempo - Alfa Anna");
    QCOMPARE(comparison->grdAree->columnCount(), 3); // two dates and the change
}

// With "Anonimo" ticked, the comparison shows and prints the child as "Bambino 1": in its title,
// on paper and in the name proposed for the PDF, and no name of hers anywhere on the screen.
void TestClasse::anonymousTableGivesAnAnonymousComparison()
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read the printed page");
    openClass();
    QTest::mouseClick(screen()->chkBoxAnonimo, Qt::LeftButton);
    selectLoadRow(3);
    QTest::mouseClick(screen()->bitBtnConfronto, Qt::LeftButton);
    QVERIFY(MessageBox::takeShown().isEmpty());
    TfrmConfronto *comparison = f->main->confronto();
    QVERIFY(comparison->isVisible());
    QCOMPARE(comparison->pnlConfronto->text(), "Confronto nel tempo - Bambino 1");
    QCOMPARE(comparison->documentName(), "Bambino 1 - Confronto");
    for (QWidget *w : comparison->findChildren<QWidget *>()) {
        for (const QString &shown : {w->property("text").toString(), w->accessibleName(), w->accessibleDescription()})
            QVERIFY2(!shown.contains("alfa", Qt::CaseInsensitive) && !shown.contains("anna", Qt::CaseInsensitive),
                     qPrintable(w->objectName() + ": " + shown));
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    f->main->setPrinter(&printer);
    const QString pdf = f->dir.filePath("confronto.pdf");
    FileDialog::queueAnswer(pdf);
    QTest::mouseClick(comparison->bitBtnStampaConfronto, Qt::LeftButton);
    f->main->setPrinter(nullptr);
    QVERIFY(MessageBox::takeShown().isEmpty());
    QCOMPARE(FileDialog::takeProposed().value(0).section('/', -1), QString("Bambino 1 - Confronto.pdf"));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains("Bambino 1"), qPrintable(text));
    QVERIFY2(!text.contains("Alfa", Qt::CaseInsensitive) && !text.contains("Anna", Qt::CaseInsensitive),
             qPrintable(text));

    // Back, "Anonimo" off: her own name again.
    QTest::mouseClick(comparison->bitBtnIndietro, Qt::LeftButton);
    QTest::mouseClick(screen()->chkBoxAnonimo, Qt::LeftButton);
    QTest::mouseClick(screen()->bitBtnConfronto, Qt::LeftButton);
    QCOMPARE(comparison->pnlConfronto->text(), "Confronto nel tempo - ALFA anna");
}

void TestClasse::csvIsTheReportsCsv()
{
    openClass();
    // Sorting the table changes nothing in the file: it lists the profiles as read.
    clickHeader(10);
    for (bool anonymous : {false, true}) {
        if (anonymous)
            QTest::mouseClick(screen()->chkBoxAnonimo, Qt::LeftButton);
        QCOMPARE(screen()->chkBoxAnonimo->isChecked(), anonymous);
        const QString csv = f->dir.filePath(anonymous ? "anonimo.csv" : "classe.csv");
        FileDialog::queueAnswer(csv);
        QTest::mouseClick(screen()->bitBtnEsportaCsv, Qt::LeftButton);
        QVERIFY(MessageBox::takeShown().isEmpty());
        const QStringList proposed = FileDialog::takeProposed();
        QCOMPARE(proposed.size(), 1);
        QVERIFY2(proposed[0].endsWith("/Sezione " + QDate::currentDate().toString("dd-MM-yyyy") + ".csv"),
                 qPrintable(proposed[0]));
        QFile written(csv);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QStringList args = {"--csv"};
        if (anonymous)
            args.append("--anonimo");
        QCOMPARE(bytes, reportCsv(args + files()));
        if (anonymous) {
            QVERIFY(bytes.contains("\r\nBambino 1;Bambino 1;;2026-11-14;"));
            QVERIFY(bytes.contains("\r\nBambino 1;Bambino 1;;2027-03-15;"));
            QVERIFY(!bytes.contains("Alfa") && !bytes.contains("a.sav"));
        } else {
            QVERIFY(bytes.contains(QFile::encodeName(folder()) + "/d.sav;ALFA;anna;2027-03-15;3;9;12;8;16;14;9;12;"));
        }
    }
    // Cancelling the file name writes nothing.
    QTest::mouseClick(screen()->bitBtnEsportaCsv, Qt::LeftButton);
    QCOMPARE(FileDialog::takeProposed().size(), 1);
    QVERIFY(MessageBox::takeShown().isEmpty());
}

void TestClasse::csvWriteErrorIsShown_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "manca" << "la cartella non esiste";
    QTest::newRow("read-only folder") << "chiusa" << "non si ha il permesso di scrivere in questa cartella";
    QTest::newRow("full disk, over an earlier export") << "piena" << QString::fromUtf8("il disco è pieno");
}

// The teacher is told, the class table stays, and an earlier export is left as it was.
void TestClasse::csvWriteErrorIsShown()
{
    QFETCH(QString, where);
    QFETCH(QString, reason);
    std::optional<FullDisk> disk; // mounted for its own row only
    QString csv = f->dir.filePath(where + "/classe.csv");
    const QByteArray earlier = "file;cognome\r\n";
    if (where == "chiusa") {
        QVERIFY(QDir(f->dir.path()).mkdir(where));
        QFile::setPermissions(f->dir.filePath(where), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (QFileInfo(f->dir.filePath(where)).isWritable())
            QSKIP("permissions are not enforced for this user (root): the unprivileged run of this test covers it");
    } else if (where == "piena") {
        disk.emplace();
        if (!disk->mounted)
            QSKIP(qPrintable(disk->reason));
        csv = disk->filePath("classe.csv");
        writeRaw(csv, earlier);
        QVERIFY(disk->fill());
    }
    openClass();
    FileDialog::queueAnswer(csv);
    QTest::mouseClick(screen()->bitBtnEsportaCsv, Qt::LeftButton);
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, MessageBox::Error);
    QCOMPARE(shown[0].text, catalogueMessage(17) + " '" + QDir::toNativeSeparators(csv) + "': " + reason + ".");
    QCOMPARE(readRaw(csv), where == "piena" ? earlier : QByteArray("(missing)"));
    QVERIFY(screen()->isVisible());
}

void TestClasse::anonymousNamesOnScreen()
{
    openClass();
    const QTableView *table = screen()->tblClasse;
    QTest::mouseClick(screen()->chkBoxAnonimo, Qt::LeftButton);
    const QStringList numbered = {"Bambino 1", "Bambino 2", "Bambino 3", "Bambino 1"};
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(cellText(table, r, 0), numbered[r]);
        QCOMPARE(cellText(table, r, 1), QString()); // one name, in the surname's column
        QCOMPARE(cellText(table, r, 4), QStringList({"10", "20", "30", "12"})[r]);
    }
    // Sorted by the numbers, not as text; the numbers stay with their children.
    clickHeader(0);
    clickHeader(0);
    QCOMPARE(loadOrder(screen()), QList<int>({2, 1, 0, 3}));
    QCOMPARE(cellText(table, 0, 0), QString("Bambino 3"));
    QTest::mouseClick(screen()->chkBoxAnonimo, Qt::LeftButton);
    QCOMPARE(cellText(table, 0, 0), QString("Gamma"));
}

void TestClasse::printsAsManyPagesAsNeeded()
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read the printed pages");
    for (int n = 1; n <= 70; ++n) {
        const QString number = QString("%1").arg(n, 2, 10, QChar('0'));
        writeUniformProfile(folder() + "/p" + number + ".sav", "Cognome" + number, "Nome", n % 12, "14-11-2026",
                     {n % 31, 10, 10, 10, 10});
    }
    openClass();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    f->main->setPrinter(&printer);
    const QString today = QDate::currentDate().toString("dd-MM-yyyy");
    for (bool anonymous : {false, true}) {
        if (anonymous)
            QTest::mouseClick(screen()->chkBoxAnonimo, Qt::LeftButton);
        const QString pdf = f->dir.filePath(anonymous ? "anonimo.pdf" : "classe.pdf");
        FileDialog::queueAnswer(pdf);
        QTest::mouseClick(screen()->bitBtnStampaClasse, Qt::LeftButton);
        QVERIFY(MessageBox::takeShown().isEmpty());
        QCOMPARE(FileDialog::takeProposed().value(0).section('/', -1), "Sezione " + today + ".pdf");
        const QString text = pdfText(pdf);
        // 74 profiles of 73 children: Anna counts once.
        const QStringList heading = {"Sezione", "Data: " + today, "Bambini: 73", "Pagina 1 di 2", "Pagina 2 di 2",
                                     "3 anni 11 mesi"};
        for (const QString &expected : heading)
            QVERIFY2(text.contains(expected), qPrintable(expected + " in:\n" + text));
        const QStringList names = anonymous ? QStringList({"Bambino 1", "Bambino 73"})
                                            : QStringList({"Alfa", "Gamma", "Cognome01", "Cognome70"});
        for (const QString &name : names)
            QVERIFY2(text.contains(name), qPrintable(name + " in:\n" + text));
        QCOMPARE(text.contains("Cognome01"), !anonymous);
        QCOMPARE(text.count('\f'), 2); // one form feed after each page
    }
    // A file that cannot be written: the message names it, and does not blame the printer.
    FileDialog::queueAnswer(f->dir.filePath("manca/classe.pdf"));
    QTest::mouseClick(screen()->bitBtnStampaClasse, Qt::LeftButton);
    QCOMPARE(shownTexts(MessageBox::takeShown()),
             QStringList({catalogueMessage(17) + " '" + QDir::toNativeSeparators(f->dir.filePath("manca/classe.pdf"))
                          + "': la cartella non esiste."}));
    QVERIFY(screen()->isVisible());
    f->main->setPrinter(nullptr);
}

void TestClasse::printToAFileThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("target"); // "full disk": over an earlier print; "fifo"
    QTest::addColumn<QString>("reason");
    QTest::newRow("full disk, over an earlier print") << "full disk" << QString::fromUtf8("il disco è pieno");
    QTest::newRow("a FIFO") << "fifo" << QString::fromUtf8("il nome indica qualcosa che non è un file");
}

// The class table printed into a PDF file that cannot take it: an earlier print stays byte for
// byte, a FIFO is never opened (nothing reads it: opening it would hold the program for ever),
// and the message names the file and why, not the printer.
void TestClasse::printToAFileThatCannotBeWritten()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    std::optional<FullDisk> disk; // mounted for its own row only
    QString pdf = f->dir.filePath("classe.pdf");
    QByteArray earlier;
    if (target == "full disk") {
        disk.emplace();
        if (!disk->mounted)
            QSKIP(qPrintable(disk->reason));
        pdf = disk->filePath("classe.pdf");
        earlier = "%PDF-1.4\n% la stampa di ottobre\n" + QByteArray(30000, 'x');
        writeRaw(pdf, earlier);
        QVERIFY(disk->fill());
    } else {
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(pdf).constData(), 0600), 0);
#else
        QSKIP("FIFOs are a Unix thing");
#endif
    }
    // Should the print open the FIFO after all, a reader comes after five seconds and drains it,
    // so that the test ends and says so instead of hanging.
    std::atomic<bool> done = false;
    std::atomic<bool> rescued = false;
    std::thread watchdog([&] {
#ifdef Q_OS_UNIX
        for (int waited = 0; waited < 5000 && !done; waited += 20)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (done || target != "fifo")
            return;
        rescued = true;
        const int fd = ::open(QFile::encodeName(pdf).constData(), O_RDONLY | O_NONBLOCK);
        char buffer[4096];
        while (fd >= 0 && !done) {
            if (::read(fd, buffer, sizeof buffer) <= 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (fd >= 0)
            ::close(fd);
#endif
    });
    openClass();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    f->main->setPrinter(&printer);
    FileDialog::queueAnswer(pdf);
    QTest::mouseClick(screen()->bitBtnStampaClasse, Qt::LeftButton);
    f->main->setPrinter(nullptr);
    done = true;
    watchdog.join();
    QVERIFY2(!rescued, "the print waited on the FIFO until something read it");
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shownTexts(shown),
             QStringList({catalogueMessage(17) + " '" + QDir::toNativeSeparators(pdf) + "': " + reason + "."}));
    QCOMPARE(shown.first().kind, MessageBox::Error);
    if (disk) {
        QCOMPARE(readRaw(pdf), earlier);
        QCOMPARE(disk->files(), QStringList({"classe.pdf", "filler"}));
    } else {
        QVERIFY(QFileInfo(pdf).exists() && !QFileInfo(pdf).isFile());
    }
    QVERIFY(screen()->isVisible());
}

QTEST_MAIN(TestClasse)
#include "tst_classe.moc"
