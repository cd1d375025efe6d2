// Printing the screens through a real print queue: what reaches the printer keeps its text.
#include "cupsqueue.h"
#include "formconfronto.h"
#include "guifixture.h"

#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

namespace {

cVelmora assessment(const QString &date, int score)
{
    cVelmora r;
    r.soggetto.impostaSoggetto("Rossi", "Anna");
    r.soggetto.impostaEta(3, 4);
    r.impostaData(date);
    for (int k = 0; k < 5; ++k)
        r.memorizzaValori(k, QStringList(12, QString::number(score + k)));
    r.calcolaArea6();
    return r;
}

} // namespace

class TestStampaCups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void screenReachesPrinterAsText_data();
    void screenReachesPrinterAsText();

private:
    QString textOf(const QString &pdf) const;
    int largestImageWidth(const QString &pdf) const;
    std::unique_ptr<CupsQueue> queue;
    QString pdftotext;
    QString pdfimages;
};

void TestStampaCups::initTestCase()
{
    pdftotext = QStandardPaths::findExecutable("pdftotext");
    pdfimages = QStandardPaths::findExecutable("pdfimages");
    if (pdftotext.isEmpty() || pdfimages.isEmpty())
        QSKIP("pdftotext and pdfimages (poppler-utils) are needed to look at the printed page");
    queue = std::make_unique<CupsQueue>();
    if (!queue->ready)
        QSKIP(qPrintable(queue->reason));
}

void TestStampaCups::cleanupTestCase()
{
    queue.reset();
}

void TestStampaCups::screenReachesPrinterAsText_data()
{
    QTest::addColumn<QString>("screen");
    for (const char *screen : {"area", "istogramma", "verifica", "confronto"})
        QTest::newRow(screen) << QString(screen);
}

// Each screen is one print job of one page, through a CUPS-PDF queue, which makes a PDF file of
// what a printer would print.
void TestStampaCups::screenReachesPrinterAsText()
{
    QFETCH(QString, screen);
    GuiFixture f;
    TfrmMain &m = *f.main;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue->name);
    QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
    m.setPrinter(&printer);
    m.drawStyle = 1;
    QString expected;
    if (screen == "area") {
        f.reachAreaResult();
        expected = "Rossi Anna";
        QTest::mouseClick(m.bitBtnStampaArea, Qt::LeftButton);
    } else if (screen == "istogramma") {
        f.reachHistogram();
        expected = "Rossi Anna";
        QTest::mouseClick(m.bitBtnIstoStampa, Qt::LeftButton);
    } else if (screen == "verifica") {
        f.reachVerification();
        expected = m.lblStatisticaAree->text();
        QTest::mouseClick(m.bitBtnStampaVerifica, Qt::LeftButton);
    } else {
        m.show();
        m.confronto()->mostra({assessment("10-11-2026", 8), assessment("16-02-2027", 11)});
        expected = "16-02-2027";
        QTest::mouseClick(m.confronto()->bitBtnStampaConfronto, Qt::LeftButton);
    }
    QVERIFY(MessageBox::takeShown().isEmpty());
    QVERIFY(FileDialog::takeProposed().isEmpty()); // a printer, not a file
    m.setPrinter(nullptr);

    const QString printed = queue->waitForPdf();
    if (printed.isEmpty())
        qWarning().noquote() << queue->log();
    QVERIFY2(!printed.isEmpty(), "no PDF came out of the queue");
    // What the program handed to the queue holds the screen's words as text.
    const QString sent = textOf(queue->spooledDocument());
    QVERIFY2(sent.simplified().contains(expected.simplified()), qPrintable(expected + " not in: " + sent));
    QCOMPARE(sent.count(u'\f'), 1);
    // The page the printer made of it holds text and lines, not one picture of the page: the
    // words went through PostScript, which keeps their shapes but not which letters they are.
    // A control's own picture (a table's heading) is narrower than the screen; a picture of the
    // page would be thousands of pixels wide.
    const QString onPaper = textOf(printed);
    QVERIFY2(onPaper.simplified().size() > 20, qPrintable(onPaper));
    const int widest = largestImageWidth(printed);
    QVERIFY2(widest >= 0 && widest < 1000, qPrintable(QString::number(widest)));
    QFile::remove(printed);
}

QString TestStampaCups::textOf(const QString &pdf) const
{
    QProcess reader;
    reader.start(pdftotext, {"-layout", pdf, "-"});
    reader.waitForFinished();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// The widest picture in a PDF file, in its own pixels, as pdfimages lists them; -1 when it cannot tell.
int TestStampaCups::largestImageWidth(const QString &pdf) const
{
    QProcess lister;
    lister.start(pdfimages, {"-list", pdf});
    if (!lister.waitForFinished() || lister.exitCode() != 0)
        return -1;
    int widest = 0;
    // page, num, type, width, ...: after two heading lines.
    const QStringList lines = QString::fromUtf8(lister.readAllStandardOutput()).split(u'\n');
    for (const QString &line : lines.mid(2)) {
        const QStringList fields = line.simplified().split(u' ');
        if (fields.size() > 3)
            widest = qMax(widest, fields.at(3).toInt());
    }
    return widest;
}

QTEST_MAIN(TestStampaCups)
#include "tst_stampacups.moc"
