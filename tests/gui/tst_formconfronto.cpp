// The comparison screen of one child's assessments, on the real main form.
#include "formclasse.h"
#include "formconfronto.h"
#include "groupedbarchart.h"
#include "guifixture.h"

#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>

#include <algorithm>

namespace {

cVelmora valutazione(const QString &data, const QList<QStringList> &aree)
{
    cVelmora v;
    v.soggetto.impostaSoggetto("Rossi", "Anna");
    v.soggetto.impostaEta(3, 5);
    v.impostaData(data);
    for (int k = 0; k < 5; ++k)
        v.memorizzaValori(k, aree[k]);
    v.calcolaArea6();
    return v;
}

QStringList tutti(int score)
{
    return QStringList(12, QString::number(score));
}

// Loaded newest first, as a class list may hold them. Item 4 of area 1 moves from 10 to 16.
QList<cVelmora> anna()
{
    QStringList area1 = tutti(10);
    area1[3] = "16";
    return {valutazione("16-02-2027", {area1, tutti(11), tutti(12), tutti(12), tutti(18)}),
            valutazione("10-11-2026", {tutti(10), tutti(8), tutti(12), tutti(12), tutti(20)})};
}

QStringList headers(QTableWidget *t, Qt::Orientation o)
{
    QStringList out;
    const int n = o == Qt::Horizontal ? t->columnCount() : t->rowCount();
    for (int i = 0; i < n; ++i) {
        QTableWidgetItem *h = o == Qt::Horizontal ? t->horizontalHeaderItem(i) : t->verticalHeaderItem(i);
        out.append(h ? h->text() : QString());
    }
    return out;
}

QStringList row(QTableWidget *t, int r)
{
    QStringList out;
    for (int c = 0; c < t->columnCount(); ++c)
        out.append(t->item(r, c) ? t->item(r, c)->text() : QString());
    return out;
}

QString catalogue(const char *key)
{
    return shippedText("prog.ini", "frmMain", key);
}

// Anna observed once a week from 14-09-2026; at date d every item of area k scores (3d + 5k) % 31.
QList<cVelmora> weekly(int dates)
{
    QList<cVelmora> out;
    for (int d = 0; d < dates; ++d) {
        QList<QStringList> aree;
        for (int k = 0; k < 5; ++k)
            aree.append(tutti((3 * d + 5 * k) % 31));
        out.append(valutazione(QDate(2026, 9, 14).addDays(7 * d).toString("dd-MM-yyyy"), aree));
    }
    return out;
}

QPushButton *arrow(TfrmConfronto *c, const char *name)
{
    return c->findChild<QPushButton *>(name);
}

QString datesLabel(TfrmConfronto *c)
{
    auto *label = c->findChild<QLabel *>("lblDate");
    return label && label->isVisibleTo(c) ? label->text() : QString();
}

} // namespace

class TestFormConfronto : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void meansChangesAndItems();
    void noItemMovedEnough();
    void notesAndRealAgesByDate();
    void indietroReturnsToTheClassTable();
    void printsOnOnePage();
    void longItemListPrintsWhole_data();
    void longItemListPrintsWhole();
    void printFromScrolledListShowsNoScreenMarks();
    void olderCatalogueGivesItalianCaptions();
    void manyDatesShowSixAtATime_data();
    void manyDatesShowSixAtATime();
    void manyDatesPrintAPageForSix_data();
    void manyDatesPrintAPageForSix();

private:
    std::unique_ptr<GuiFixture> f;
};

void TestFormConfronto::init()
{
    f = std::make_unique<GuiFixture>();
    f->main->insertMode = false;
    f->main->showWork();
    f->main->showOnly(f->main->grpBoxVerifica);
}

void TestFormConfronto::cleanup()
{
    f.reset();
}

void TestFormConfronto::meansChangesAndItems()
{
    TfrmConfronto *c = f->main->confronto();
    c->mostra(anna());
    QVERIFY(c->isVisible());
    QVERIFY(!f->main->grpBoxVerifica->isVisible());
    QCOMPARE(c->pnlConfronto->text(), catalogue("pnlConfronto") + " - Rossi Anna");

    const QString variazione = catalogue("grdAreeVariazione");
    QCOMPARE(headers(c->grdAree, Qt::Horizontal), QStringList({"10-11-2026", "16-02-2027", variazione}));
    QStringList aree;
    for (int k = 1; k <= 6; ++k)
        aree.append(catalogue(qPrintable(QString("lblArea%1").arg(k))).remove(':'));
    QCOMPARE(headers(c->grdAree, Qt::Vertical), aree);
    const QStringList expected[6] = {{"10", "10", "0"}, {"8", "11", "+3"},  {"12", "12", "0"},
                                     {"12", "12", "0"}, {"20", "18", "-2"}, {"10", "11", "+1"}};
    for (int k = 0; k < 6; ++k)
        QCOMPARE(row(c->grdAree, k), expected[k]);

    GroupedBarChart *g = c->graphConfronto;
    QCOMPARE(g->series(), QStringList({"10-11-2026", "16-02-2027"}));
    QCOMPARE(QList<int>({g->value(1, 0), g->value(1, 1), g->value(4, 1)}), QList<int>({8, 11, 18}));
    QVERIFY(!g->accessibleName().isEmpty());
    QVERIFY2(g->accessibleDescription().contains(aree[1] + ": 10-11-2026: 8, 16-02-2027: 11"),
             qPrintable(g->accessibleDescription()));

    // The item's text is the fourth item section of the first area file.
    const QString item = IniFile(QStringLiteral(VELMORA_CONTENT_DIR "/area1.ini")).sectionNames().value(4);
    QVERIFY(!item.isEmpty());
    QCOMPARE(c->grdVoci->rowCount(), 1);
    QCOMPARE(row(c->grdVoci, 0),
             QStringList({catalogue("riepilogo area1"), "4 - " + item, "10", "16", "+6"}));
    QCOMPARE(headers(c->grdVoci, Qt::Horizontal),
             QStringList({catalogue("grdVociArea"), catalogue("grdVociVoce"), "10-11-2026", "16-02-2027", variazione}));
    for (QWidget *w : {static_cast<QWidget *>(c->grdAree), static_cast<QWidget *>(c->grdVoci),
                       static_cast<QWidget *>(c->bitBtnStampaConfronto), static_cast<QWidget *>(c->bitBtnIndietro)})
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
}

void TestFormConfronto::noItemMovedEnough()
{
    TfrmConfronto *c = f->main->confronto();
    c->mostra(anna());
    // A second showing replaces the first: no row of it is left.
    QList<cVelmora> same = {anna()[1], anna()[1]};
    same[1].impostaData("20-05-2027");
    c->mostra(same);
    QCOMPARE(headers(c->grdAree, Qt::Horizontal).first(), QString("10-11-2026"));
    QCOMPARE(row(c->grdAree, 1), QStringList({"8", "8", "0"}));
    QCOMPARE(c->grdVoci->rowCount(), 1);
    QCOMPARE(c->grdVoci->item(0, 0)->text(), catalogue("lblNessunaVoce"));
    // And back: the sentence's cell spanned the row, the item after it has its five cells.
    c->mostra(anna());
    QCOMPARE(c->grdVoci->columnSpan(0, 0), 1);
    QCOMPARE(row(c->grdVoci, 0).mid(2), QStringList({"10", "16", "+6"}));
}

// With a date of birth each date shows the real age under it; the notes follow the items, by area
// and oldest first, each with its date.
void TestFormConfronto::notesAndRealAgesByDate()
{
    QList<cVelmora> v = anna(); // newest first: 16-02-2027, 10-11-2026
    for (cVelmora &r : v)
        r.soggetto.nascita = QDate(2023, 12, 10);
    v[0].aree[2].note = "Racconta una storia.";
    v[1].aree[0].note = "Saluta la mamma\nsenza piangere.";
    v[1].aree[2].note = "Parla poco.";
    TfrmConfronto *c = f->main->confronto();
    c->mostra(v);
    QCOMPARE(headers(c->grdAree, Qt::Horizontal),
             QStringList({"10-11-2026\n2 anni e 11 mesi", "16-02-2027\n3 anni e 2 mesi", catalogue("grdAreeVariazione")}));
    QCOMPARE(c->grdVoci->rowCount(), 4);
    QCOMPARE(row(c->grdVoci, 1).mid(0, 2),
             QStringList({catalogue("riepilogo area1"), "Osservazioni 10-11-2026: Saluta la mamma\nsenza piangere."}));
    QCOMPARE(row(c->grdVoci, 2).mid(0, 2), QStringList({catalogue("riepilogo area3"), "Osservazioni 10-11-2026: Parla poco."}));
    QCOMPARE(row(c->grdVoci, 3).mid(0, 2),
             QStringList({catalogue("riepilogo area3"), "Osservazioni 16-02-2027: Racconta una storia."}));
    QCOMPARE(c->grdVoci->columnSpan(3, 1), 4);
    // Without notes and birth dates, as before.
    c->mostra(anna());
    QCOMPARE(c->grdVoci->rowCount(), 1);
    QCOMPARE(headers(c->grdAree, Qt::Horizontal).first(), QString("10-11-2026"));
}

void TestFormConfronto::indietroReturnsToTheClassTable()
{
    TfrmConfronto *c = f->main->confronto();
    c->mostra(anna());
    QCOMPARE(c->bitBtnIndietro->text(), catalogue("bitBtnIndietro"));
    QTest::mouseClick(c->bitBtnIndietro, Qt::LeftButton);
    QVERIFY(!c->isVisible());
    QVERIFY(f->main->classe()->isVisible());
    QVERIFY(!f->main->grpBoxVerifica->isVisible());
    // Escape does the same.
    c->mostra(anna());
    f->main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->main));
    QTest::keyClick(c->grdAree, Qt::Key_Escape);
    QVERIFY(!c->isVisible());
    QVERIFY(f->main->classe()->isVisible());
    QVERIFY(!f->main->grpBoxVerifica->isVisible());
}

void TestFormConfronto::printsOnOnePage()
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read the printed page");
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = f->dir.filePath("confronto.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    f->main->setPrinter(&printer);
    TfrmConfronto *c = f->main->confronto();
    c->mostra(anna());
    FileDialog::queueAnswer(pdf);
    QTest::mouseClick(c->bitBtnStampaConfronto, Qt::LeftButton);
    QVERIFY(MessageBox::takeShown().isEmpty());
    f->main->setPrinter(nullptr);
    QVERIFY(c->bitBtnStampaConfronto->isVisible());

    QProcess reader;
    reader.start(pdftotext, {"-layout", pdf, "-"});
    QVERIFY(reader.waitForFinished());
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    // One page: no form feed between pages. Its text is text, with the name, dates and changes.
    QCOMPARE(text.count(u'\f'), 1);
    for (const QString &s : {QString("Rossi Anna"), QString("16-02-2027"), QString("+3"), QString("-2")})
        QVERIFY2(text.contains(s), qPrintable(s + " not in: " + text));
    // The buttons are not on paper.
    QVERIFY(!text.contains(catalogue("bitBtnIndietro")));
}

// The text of every sheet of a PDF file, one entry a sheet.
QStringList sheetsOf(const QString &pdf)
{
    QProcess reader;
    reader.start(QStandardPaths::findExecutable("pdftotext"), {"-layout", pdf, "-"});
    reader.waitForFinished();
    QStringList sheets = QString::fromUtf8(reader.readAllStandardOutput()).split(u'\f');
    sheets.removeLast(); // after the last form feed
    return sheets;
}

// How often each changed item of the list, by its number and the start of its text, is on
// paper: a row cut by a page end would be there twice, a row left out not at all.
QStringList itemsNotOnceIn(const QString &text, const QTableWidget *list)
{
    QStringList wrong;
    for (int r = 0; r < list->rowCount(); ++r) {
        const QString item = list->item(r, 1)->text().simplified().left(25);
        if (text.count(item) != 1)
            wrong.append(item + ": " + QString::number(text.count(item)));
    }
    return wrong;
}

// Every item moved, many more than the list shows on screen: whatever the form's size, the list
// prints whole over the sheets it needs, each row once.
void TestFormConfronto::longItemListPrintsWhole_data()
{
    QTest::addColumn<QSize>("form");
    QTest::newRow("1024 x 600") << QSize(1024, 600);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
}

void TestFormConfronto::longItemListPrintsWhole()
{
    QFETCH(QSize, form);
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read the printed page");
    TfrmMain &m = *f->main;
    m.setWindowState(Qt::WindowNoState);
    m.resize(form);
    QList<cVelmora> due = anna();
    QList<QStringList> primo, ultimo;
    for (int k = 0; k < 5; ++k) {
        QStringList scores = tutti(4 + k);
        for (int i = 0; i < 12; ++i)
            scores[i] = QString::number(4 + k + i);
        primo.append(scores);
        ultimo.append(tutti(25));
    }
    TfrmConfronto *c = m.confronto();
    c->mostra({valutazione("10-11-2026", primo), valutazione("16-02-2027", ultimo)});
    QCOMPARE(c->grdVoci->rowCount(), 60);
    const QSize onScreen = c->size();

    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = f->dir.filePath("confronto.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    m.setPrinter(&printer);
    FileDialog::queueAnswer(pdf);
    QTest::mouseClick(c->bitBtnStampaConfronto, Qt::LeftButton);
    m.setPrinter(nullptr);
    QVERIFY(MessageBox::takeShown().isEmpty());
    QCOMPARE(c->size(), onScreen);
    QCOMPARE(c->grdVoci->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    const QStringList sheets = sheetsOf(pdf);
    QVERIFY2(sheets.size() >= 2, qPrintable(QString::number(sheets.size())));
    QVERIFY(sheets.first().contains("Rossi Anna"));
    const QString all = sheets.join(u' ').simplified();
    QCOMPARE(itemsNotOnceIn(all, c->grdVoci), QStringList());
}

// Counts the times a widget is painted.
struct PaintCounter : QObject
{
    int painted = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        painted += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// A teacher who walks the list by keyboard and prints from there: on paper the list starts at
// its first row, with no scroll bar and no current cell; on screen all is as she left it.
void TestFormConfronto::printFromScrolledListShowsNoScreenMarks()
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read the printed page");
    TfrmMain &m = *f->main;
    QList<QStringList> primo, ultimo;
    for (int k = 0; k < 5; ++k) {
        primo.append(tutti(10));
        ultimo.append(tutti(10));
    }
    for (int i = 0; i < 12; ++i)
        ultimo[1][i] = QString::number(20 + i % 5);
    TfrmConfronto *c = m.confronto();
    c->mostra({valutazione("10-11-2026", primo), valutazione("16-02-2027", ultimo)});
    QCOMPARE(c->grdVoci->rowCount(), 12);
    m.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    c->grdVoci->setFocus();
    QTest::keyClick(c->grdVoci, Qt::Key_PageDown);
    QTest::keyClick(c->grdVoci, Qt::Key_PageDown);
    const QModelIndex current = c->grdVoci->currentIndex();
    const int scrolled = c->grdVoci->verticalScrollBar()->value();
    QVERIFY(current.row() > 0 && scrolled > 0);
    PaintCounter bar;
    c->grdVoci->verticalScrollBar()->installEventFilter(&bar);

    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = f->dir.filePath("confronto.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    m.setPrinter(&printer);
    FileDialog::queueAnswer(pdf);
    c->bitBtnStampaConfronto->click(); // its shortcut: the focus stays in the list
    m.setPrinter(nullptr);
    QVERIFY(MessageBox::takeShown().isEmpty());
    QCOMPARE(bar.painted, 0);
    const QStringList sheets = sheetsOf(pdf);
    QCOMPARE(sheets.size(), 1);
    QCOMPARE(itemsNotOnceIn(sheets.first().simplified(), c->grdVoci), QStringList());
    // No focus frame around a cell: nothing of the selection colour in the list on paper.
    const QImage picture = f->print->imgPrint->pixmap().toImage();
    const QRect list = c->grdVoci->geometry().translated(20, c->y()).adjusted(0, 0, 0, 200);
    const QRgb mark = c->grdVoci->palette().color(QPalette::Highlight).rgb();
    int marked = 0;
    for (int y = list.top(); y <= qMin(list.bottom(), picture.height() - 1); ++y)
        for (int x = list.left(); x <= list.right(); ++x)
            marked += qAbs(qRed(picture.pixel(x, y)) - qRed(mark)) < 40
                && qAbs(qGreen(picture.pixel(x, y)) - qGreen(mark)) < 40
                && qAbs(qBlue(picture.pixel(x, y)) - qBlue(mark)) < 40;
    QCOMPARE(marked, 0);

    QCOMPARE(QApplication::focusWidget(), c->grdVoci);
    QCOMPARE(c->grdVoci->currentIndex(), current);
    QCOMPARE(c->grdVoci->verticalScrollBar()->value(), scrolled);
}

void TestFormConfronto::olderCatalogueGivesItalianCaptions()
{
    QFile shipped(QStringLiteral(VELMORA_CONTENT_DIR "/prog.ini"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    // The catalogue as it was before this screen: none of its keys.
    const QByteArrayList added = {"pnlConfronto=", "grdAree", "graphConfronto=", "lblVociCambiate=", "grdVoci",
                                  "lblNessunaVoce=", "bitBtnIndietro=", "nomeStampaConfronto="};
    QByteArray older;
    for (const QByteArray &line : shipped.readAll().split('\n')) {
        if (std::none_of(added.begin(), added.end(), [&line](const QByteArray &key) { return line.startsWith(key); }))
            older += line + '\n';
    }
    f.reset();
    f = std::make_unique<GuiFixture>(older);
    TfrmConfronto *c = f->main->confronto();
    QList<cVelmora> same = {anna()[1], anna()[1]};
    same[1].impostaData("20-05-2027");
    c->mostra(same);
    QCOMPARE(c->pnlConfronto->text(), QString("Confronto nel tempo - Rossi Anna"));
    QCOMPARE(c->grdAree->horizontalHeaderItem(2)->text(), QString("Variazione"));
    QCOMPARE(c->grdVoci->horizontalHeaderItem(1)->text(), QString("Voce"));
    QCOMPARE(c->grdVoci->item(0, 0)->text(), QString::fromUtf8("Nessuna voce è cambiata di 5 punti o più."));
    QCOMPARE(c->bitBtnIndietro->text(), QString("Indietro"));
    QCOMPARE(c->documentName(), QString("Rossi Anna - Confronto"));
    QVERIFY(!c->graphConfronto->accessibleName().isEmpty() && !c->grdAree->accessibleName().isEmpty());
}

void TestFormConfronto::manyDatesShowSixAtATime_data()
{
    QTest::addColumn<int>("dates");
    QTest::addColumn<QStringList>("lastPage"); // its dates
    QTest::addColumn<QString>("lastLabel");
    QTest::newRow("8") << 8 << QStringList({"26-10-2026", "02-11-2026"}) << "Date 7-8 di 8";
    QTest::newRow("12") << 12
                        << QStringList({"26-10-2026", "02-11-2026", "09-11-2026", "16-11-2026", "23-11-2026",
                                        "30-11-2026"})
                        << "Date 7-12 di 12";
    QTest::newRow("50") << 50 << QStringList({"16-08-2027", "23-08-2027"}) << "Date 49-50 di 50";
}

// With many dates the table and the chart show six at a time, turned by the arrows: every date
// heading whole, every date its own colour and hatching, the change always from the first date
// to the last.
void TestFormConfronto::manyDatesShowSixAtATime()
{
    QFETCH(int, dates);
    QFETCH(QStringList, lastPage);
    QFETCH(QString, lastLabel);
    TfrmConfronto *c = f->main->confronto();
    c->mostra(weekly(dates));
    QPushButton *previous = arrow(c, "bitBtnDatePrecedenti");
    QPushButton *next = arrow(c, "bitBtnDateSuccessive");
    QVERIFY(previous && next);
    QVERIFY(previous->isVisible() && next->isVisible());
    QVERIFY(!previous->isEnabled() && next->isEnabled());
    QVERIFY(!previous->accessibleName().isEmpty() && !next->accessibleName().isEmpty());
    QCOMPARE(datesLabel(c), QString("Date 1-6 di %1").arg(dates));
    const QString variazione = catalogue("grdAreeVariazione");
    QCOMPARE(headers(c->grdAree, Qt::Horizontal),
             QStringList({"14-09-2026", "21-09-2026", "28-09-2026", "05-10-2026", "12-10-2026", "19-10-2026",
                          variazione}));
    // Area 2 at the sixth date: (15 + 5) % 31; the change of area 1 from 0 to the last date's.
    QCOMPARE(c->grdAree->item(1, 5)->text(), QString("20"));
    const int lastArea1 = 3 * (dates - 1) % 31;
    QCOMPARE(c->grdAree->item(0, 6)->text(), confronto::testoDifferenza(lastArea1));

    QSet<QPair<QRgb, int>> looks;
    QStringList seen;
    for (int page = 0;; ++page) {
        QHeaderView *h = c->grdAree->horizontalHeader();
        for (int column = 0; column < c->grdAree->columnCount(); ++column) {
            const QString text = c->grdAree->horizontalHeaderItem(column)->text();
            QVERIFY2(h->sectionSize(column) >= h->fontMetrics().horizontalAdvance(text) + 4,
                     qPrintable(text + " is cut"));
        }
        QVERIFY(c->grdAree->horizontalScrollBar()->maximum() == 0);
        GroupedBarChart *g = c->graphConfronto;
        QVERIFY(g->series().size() <= 6);
        QCOMPARE(g->series(), headers(c->grdAree, Qt::Horizontal).mid(0, g->series().size()));
        QSet<int> hatchings;
        QSet<QRgb> colours;
        for (int s = 0; s < g->series().size(); ++s) {
            const int series = g->firstSeries() + s;
            looks.insert({GroupedBarChart::seriesColour(series).rgb(), GroupedBarChart::seriesHatching(series)});
            hatchings.insert(GroupedBarChart::seriesHatching(series));
            colours.insert(GroupedBarChart::seriesColour(series).rgb());
        }
        // In black and white as in colour, each bar of a page is told apart.
        QCOMPARE(hatchings.size(), int(g->series().size()));
        QCOMPARE(colours.size(), int(g->series().size()));
        seen += g->series();
        if (!next->isEnabled())
            break;
        QTest::mouseClick(next, Qt::LeftButton);
    }
    QCOMPARE(seen.size(), dates);
    QCOMPARE(looks.size(), dates);
    QCOMPARE(headers(c->grdAree, Qt::Horizontal), lastPage + QStringList({variazione}));
    QCOMPARE(datesLabel(c), lastLabel);
    QVERIFY(previous->isEnabled());
    QTest::mouseClick(previous, Qt::LeftButton);
    QCOMPARE(headers(c->grdAree, Qt::Horizontal).size(), 7);

    // Three dates need no pages: no arrows.
    c->mostra(weekly(3));
    QVERIFY(!previous->isVisible() && !next->isVisible());
    QCOMPARE(datesLabel(c), QString());
    QCOMPARE(c->graphConfronto->series().size(), 3);
}

void TestFormConfronto::manyDatesPrintAPageForSix_data()
{
    QTest::addColumn<int>("dates");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("listSheets"); // the sheets of the first page, which the items continue on
    QTest::newRow("8") << 8 << 2 << 2;   // 60 items moved
    QTest::newRow("12") << 12 << 2 << 1; // one item moved
    QTest::newRow("50") << 50 << 9 << 2;
}

// On paper a page for each six dates, each with its dates; the changed items once, on the first;
// no arrows. The screen is back on the page it showed.
void TestFormConfronto::manyDatesPrintAPageForSix()
{
    QFETCH(int, dates);
    QFETCH(int, pages);
    QFETCH(int, listSheets);
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read the printed pages");
    TfrmConfronto *c = f->main->confronto();
    QList<cVelmora> all = weekly(dates);
    // One item that moved, for the list.
    QStringList area1 = tutti(3 * (dates - 1) % 31);
    area1[0] = "30";
    all.last().memorizzaValori(0, area1);
    c->mostra(all);
    QTest::mouseClick(arrow(c, "bitBtnDateSuccessive"), Qt::LeftButton);
    const QString shown = datesLabel(c);

    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = f->dir.filePath("confronto.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    f->main->setPrinter(&printer);
    FileDialog::queueAnswer(pdf);
    QTest::mouseClick(c->bitBtnStampaConfronto, Qt::LeftButton);
    f->main->setPrinter(nullptr);
    QVERIFY(MessageBox::takeShown().isEmpty());
    QCOMPARE(datesLabel(c), shown);
    QVERIFY(arrow(c, "bitBtnDatePrecedenti")->isVisible());
    QVERIFY(c->grdVoci->isVisible());

    QProcess reader;
    reader.start(pdftotext, {"-layout", pdf, "-"});
    QVERIFY(reader.waitForFinished());
    const QStringList onPaper = QString::fromUtf8(reader.readAllStandardOutput()).split(u'\f');
    QCOMPARE(onPaper.size() - 1, pages + listSheets - 1); // a form feed after each sheet
    const QList<cVelmora> &ordered = all;
    for (int sheet = 0; sheet < onPaper.size() - 1; ++sheet) {
        const QString &page = onPaper[sheet];
        const bool continued = sheet > 0 && sheet < listSheets;
        const int p = sheet < listSheets ? 0 : sheet - listSheets + 1;
        QVERIFY2(page.contains("Rossi Anna") != continued, qPrintable(page));
        // The list of the first page heads its columns with the first date and the last.
        for (int d = 0; d < dates; ++d) {
            const QString date = ordered[d].dataTesto();
            const bool wanted = !continued && (d / 6 == p || (p == 0 && d == dates - 1));
            QVERIFY2(page.contains(date) == wanted, qPrintable(date + " on sheet " + QString::number(sheet + 1)));
        }
        QCOMPARE(page.contains(catalogue("lblVociCambiate")), sheet == 0);
        QVERIFY(!page.contains("Date ") && !page.contains(catalogue("bitBtnIndietro")));
    }
}

QTEST_MAIN(TestFormConfronto)
#include "tst_formconfronto.moc"
