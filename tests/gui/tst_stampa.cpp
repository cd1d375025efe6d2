// Printing the three screens, to PDF files, on the real forms.
#include "fulldisk.h"
#include "filecontrols.h"
#include "graphsv3.h"
#include "guifixture.h"
#include "inifile.h"
#include "widgets.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

bool isWhite(QRgb p)
{
    return (p & 0xFFFFFF) == 0xFFFFFF;
}

// True for every pixel of a control's area when the control is not in the picture: the area
// shows only the box's background, as just left of it.
struct SameAs
{
    QRgb background;
    bool operator()(QRgb p) const { return p == background; }
};

SameAs backgroundLeftOf(const QImage &image, const QRect &area)
{
    return {image.pixel(area.left() - 3, area.center().y())};
}

bool isGrey(QRgb p)
{
    return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
}

// Pixels of an area of an image that fail a test.
template<typename Test>
int countFailing(const QImage &image, const QRect &area, Test test)
{
    int failing = 0;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            failing += test(image.pixel(x, y)) ? 0 : 1;
    return failing;
}

int pageCount(const QString &pdf)
{
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

// Counts the times a window is shown.
struct ShowCounter : QObject
{
    int shown = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        shown += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
};

} // namespace

class TestStampa : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void printedRectKeepsScreenSize();
    void areaResult_data();
    void areaResult();
    void histogram();
    void verification();
    void failedPrintRestoresScreen();
    void greyPrinterPrintsGrey();
    void failedPrintToFileLeavesNoFile_data();
    void failedPrintToFileLeavesNoFile();
    void greyPrintWithFullTemporaryFolderLeavesNoFile();
    void printToFileAsksEachTime();
    void noPrinterOffersAFile();
    void printedTextIsText_data();
    void printedTextIsText();
    void verificationMemosPrintWhole();

private:
    void clickPrint(QPushButton *button);
    QImage picture() const { return f->print->imgPrint->pixmap().toImage(); }
    QRect inPicture(const QWidget *w, const QGroupBox *box) const;
    void checkPdfPlacement(const QString &pdf, const QGroupBox *box);
    QImage renderedPage(const QString &file) const;
    std::unique_ptr<GuiFixture> f;
    std::unique_ptr<QPrinter> printer;
    QString pdf;
};

void TestStampa::init()
{
    f = std::make_unique<GuiFixture>();
    pdf = f->dir.filePath("stampa.pdf");
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    f->main->setPrinter(printer.get());
}

void TestStampa::cleanup()
{
    f.reset();
    printer.reset();
}

// Where a control of the printed screen lies in the picture: its box stands 20 pixels from the left.
QRect TestStampa::inPicture(const QWidget *w, const QGroupBox *box) const
{
    return w->geometry().translated(20, box->y());
}

// A print to a file asks for the file's name: the teacher takes the printer's file.
void TestStampa::clickPrint(QPushButton *button)
{
    FileDialog::queueAnswer(printer->outputFileName());
    QTest::mouseClick(button, Qt::LeftButton);
}

// The printed page as pdftoppm draws it at the screen's resolution; null when it cannot.
QImage TestStampa::renderedPage(const QString &file) const
{
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
#ifndef Q_OS_WIN
    if (pdftoppm.isEmpty())
        qWarning("pdftoppm (poppler-utils) is needed to look at the printed page");
#endif
    const QString base = f->dir.filePath("pagina");
    QFile::remove(base + ".png");
    if (pdftoppm.isEmpty()
        || QProcess::execute(pdftoppm,
                             {"-r", QString::number(f->main->logicalDpiX()), "-png", "-singlefile", file, base})
            != 0)
        return QImage();
    return QImage(base + ".png");
}

// The page, drawn at the screen's resolution, shows the picture 1:1 at the top-left corner of
// the printable area; in the picture the box's frame starts 20 pixels in.
void TestStampa::checkPdfPlacement(const QString &file, const QGroupBox *)
{
    QCOMPARE(pageCount(file), 1);
    const int dpi = f->main->logicalDpiX();
    const QImage page = renderedPage(file);
#ifdef Q_OS_WIN
    // pdftoppm is a Linux program, to which a Windows program cannot hand its Windows paths:
    // under Wine the page is printed and counted, and looked at in the Linux run.
    if (page.isNull())
        return;
#endif
    QVERIFY(!page.isNull());
    const QRect onScreen = drawnBounds(picture());
    QVERIFY(onScreen.left() >= 20 && onScreen.left() <= 21); // the box's frame, maybe a pixel inside
    const QRect onPage = drawnBounds(page);
    const QPoint origin = printer->pageLayout().paintRectPixels(dpi).topLeft();
    const QRect expected = onScreen.translated(origin);
    QVERIFY2(qAbs(onPage.left() - expected.left()) <= 1 && qAbs(onPage.top() - expected.top()) <= 1
                 && qAbs(onPage.width() - expected.width()) <= 2 && qAbs(onPage.height() - expected.height()) <= 2,
             qPrintable(QString("printed at %1,%2 %3x%4, expected %5,%6 %7x%8")
                            .arg(onPage.left()).arg(onPage.top()).arg(onPage.width()).arg(onPage.height())
                            .arg(expected.left()).arg(expected.top()).arg(expected.width()).arg(expected.height())));
}

void TestStampa::printedRectKeepsScreenSize()
{
    QCOMPARE(TfrmPrint::printedRect({600, 400}, 1200, 1200, 96, 96), QRect(0, 0, 7500, 5000));
    QCOMPARE(TfrmPrint::printedRect({633, 439}, 600, 300, 96, 96), QRect(0, 0, 3956, 1371));
    QCOMPARE(TfrmPrint::printedRect({100, 100}, 96, 96, 96, 96), QRect(0, 0, 100, 100));
}

void TestStampa::areaResult_data()
{
    QTest::addColumn<int>("drawStyle");
    QTest::newRow("monochrome") << 0;
    QTest::newRow("colour") << 1;
}

void TestStampa::areaResult()
{
    QFETCH(int, drawStyle);
    f->reachAreaResult();
    TfrmMain &m = *f->main;
    m.drawStyle = qint16(drawStyle);
    const int width = m.width();
    const QColor colour = m.palette().color(QPalette::Window);
    const QPoint boxAt = m.grpBoxStatistiche->pos();
    ShowCounter printWindow;
    f->print->installEventFilter(&printWindow);

    clickPrint(m.bitBtnStampaArea);
    QVERIFY(MessageBox::takeShown().isEmpty());
    QCOMPARE(printWindow.shown, 0); // no blank window flashes on screen

    const QImage p = picture();
    const int frame = m.frameGeometry().width() - m.width();
    QCOMPARE(p.width(), m.grpBoxStatistiche->width() + 40 - frame);
    QCOMPARE(p.height(), m.height());
    QCOMPARE(countFailing(p, QRect(0, 0, 20, p.height()), isWhite), 0);
    // Below the box, down to the bottom of the form: white.
    const int below = m.grpBoxStatistiche->y() + m.grpBoxStatistiche->height() + 1;
    QCOMPARE(countFailing(p, QRect(0, below, p.width(), p.height() - below), isWhite), 0);
    for (QWidget *b : {static_cast<QWidget *>(m.bitBtnStampaArea), static_cast<QWidget *>(m.bitBtnProsegui)}) {
        const QRect area = inPicture(b, m.grpBoxStatistiche);
        QCOMPARE(countFailing(p, area, backgroundLeftOf(p, area)), 0);
    }
    const QRect chart = inPicture(m.graphArea, m.grpBoxStatistiche);
    QCOMPARE(countFailing(p, chart, isGrey) == 0, drawStyle == 0);
    checkPdfPlacement(pdf, m.grpBoxStatistiche);

    // Everything as before, the chart back in colour.
    QCOMPARE(m.width(), width);
    QCOMPARE(m.palette().color(QPalette::Window), colour);
    QCOMPARE(m.grpBoxStatistiche->pos(), boxAt);
    QCOMPARE(int(m.graphArea->drawStyle()), 1);
    QVERIFY(m.bitBtnStampaArea->isVisible());
    QVERIFY(m.bitBtnProsegui->isVisible());
    QVERIFY(!f->print->isVisible());
    QVERIFY(countFailing(m.graphArea->grab().toImage(), m.graphArea->rect(), isGrey) > 0);
}

void TestStampa::histogram()
{
    f->reachHistogram();
    TfrmMain &m = *f->main;
    m.drawStyle = 0;
    clickPrint(m.bitBtnIstoStampa);
    QVERIFY(MessageBox::takeShown().isEmpty());
    const QImage p = picture();
    QCOMPARE(countFailing(p, QRect(0, 0, 20, p.height()), isWhite), 0);
    for (QWidget *b : {static_cast<QWidget *>(m.bitBtnIstoStampa), static_cast<QWidget *>(m.bitBtnFine)}) {
        const QRect area = inPicture(b, m.grpBoxIstogramma);
        QCOMPARE(countFailing(p, area, backgroundLeftOf(p, area)), 0);
    }
    QCOMPARE(countFailing(p, inPicture(m.graphIstogramma, m.grpBoxIstogramma), isGrey), 0);
    for (TGraph *g : m.graphIstoArea) {
        QCOMPARE(countFailing(p, inPicture(g, m.grpBoxIstogramma), isGrey), 0);
        QCOMPARE(int(g->drawStyle()), 1);
    }
    checkPdfPlacement(pdf, m.grpBoxIstogramma);
    QVERIFY(m.bitBtnFine->isVisible());
    QCOMPARE(m.grpBoxIstogramma->x(), (m.frameGeometry().width() - m.grpBoxIstogramma->width()) / 2);
}

void TestStampa::verification()
{
    f->reachVerification();
    TfrmMain &m = *f->main;

    m.drawStyle = 0;
    clickPrint(m.bitBtnStampaVerifica);
    QVERIFY(MessageBox::takeShown().isEmpty());
    const QImage p = picture();
    QCOMPARE(countFailing(p, QRect(0, 0, 20, p.height()), isWhite), 0);
    // The band chart, 208 pixels high while printing, covers both buttons and is all grey.
    QRect tall = inPicture(m.graphStatScansioni, m.grpBoxVerifica);
    tall.setHeight(208);
    QVERIFY(tall.contains(inPicture(m.bitBtnStampaVerifica, m.grpBoxVerifica)));
    QVERIFY(tall.contains(inPicture(m.bitBtnNuovaVerifica, m.grpBoxVerifica)));
    QCOMPARE(countFailing(p, tall, isGrey), 0);
    QCOMPARE(countFailing(p, inPicture(m.graphStatAree, m.grpBoxVerifica), isGrey), 0);
    // The button to the class table is not on paper.
    const QRect classe = inPicture(m.bitBtnClasse, m.grpBoxVerifica);
    QCOMPARE(countFailing(p, classe, backgroundLeftOf(p, classe)), 0);
    QVERIFY(m.bitBtnClasse->isVisible());
    checkPdfPlacement(pdf, m.grpBoxVerifica);

    QCOMPARE(m.graphStatScansioni->height(), 179);
    QVERIFY(m.bitBtnNuovaVerifica->isVisible());
    QTest::mouseClick(m.bitBtnNuovaVerifica, Qt::LeftButton);
    QVERIFY(!m.isVisible());
}

void TestStampa::failedPrintRestoresScreen()
{
    f->reachAreaResult();
    TfrmMain &m = *f->main;
    printer->setOutputFileName(f->dir.filePath("manca/stampa.pdf"));
    m.drawStyle = 0;
    const int width = m.width();
    clickPrint(m.bitBtnStampaArea);
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, MessageBox::Error);
    // The file is to blame, not the printer.
    QCOMPARE(shown.first().text, catalogueMessage(17) + " '" + QDir::toNativeSeparators(f->dir.filePath("manca/stampa.pdf"))
                                     + "': la cartella non esiste.");
    QCOMPARE(m.width(), width);
    QCOMPARE(m.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    QCOMPARE(int(m.graphArea->drawStyle()), 1);
    QVERIFY(m.bitBtnStampaArea->isVisible());
    QVERIFY(!f->print->isVisible());
    QCOMPARE(m.grpBoxStatistiche->x(), (m.frameGeometry().width() - m.grpBoxStatistiche->width()) / 2);
}

// A printer set to grey prints a colour chart in grey.
void TestStampa::greyPrinterPrintsGrey()
{
    f->reachAreaResult();
    TfrmMain &m = *f->main;
    m.drawStyle = 1;
    printer->setColorMode(QPrinter::GrayScale);
    clickPrint(m.bitBtnStampaArea);
    QVERIFY(MessageBox::takeShown().isEmpty());
    QVERIFY(countFailing(picture(), inPicture(m.graphArea, m.grpBoxStatistiche), isGrey) > 0);
    const QImage page = renderedPage(pdf);
#ifdef Q_OS_WIN
    if (page.isNull())
        QSKIP("pdftoppm is a Linux program: the grey page is looked at in the Linux run");
#endif
    QVERIFY(!page.isNull());
    QVERIFY(drawnBounds(page).isValid());
    QCOMPARE(countFailing(page, page.rect(), isGrey), 0);
}

void TestStampa::failedPrintToFileLeavesNoFile_data()
{
    QTest::addColumn<bool>("fullDisk"); // else the folder is a file, which no one can write into
    QTest::addColumn<QByteArray>("old"); // null: no file of that name yet
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("grey"); // made first in a private folder, then written
    const QString full = QString::fromUtf8("il disco è pieno");
    QTest::newRow("full disk, new file") << true << QByteArray() << full << false;
    QTest::newRow("full disk, over an old print") << true << QByteArray("%PDF-1.4 vecchia stampa\n") << full << false;
    QTest::newRow("full disk, over an old print, grey")
        << true << QByteArray("%PDF-1.4 vecchia stampa\n") << full << true;
    QTest::newRow("folder is a file") << false << QByteArray() << "la cartella non esiste" << false;
}

void TestStampa::failedPrintToFileLeavesNoFile()
{
    QFETCH(bool, fullDisk);
    QFETCH(QByteArray, old);
    QFETCH(QString, reason);
    QFETCH(bool, grey);
    FullDisk disk;
    QString folder = f->dir.filePath("nota.txt");
    if (fullDisk) {
        if (!disk.mounted)
            QSKIP(qPrintable(disk.reason));
        folder = disk.dir.path();
    } else {
        QFile note(folder);
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.write("nota\n");
    }
    const QString target = folder + "/stampa.pdf";
    if (!old.isNull()) {
        QFile oldPrint(target);
        QVERIFY(oldPrint.open(QIODevice::WriteOnly));
        QCOMPARE(oldPrint.write(old), old.size());
    }
    QVERIFY(!fullDisk || disk.fill());

    f->reachAreaResult();
    printer->setOutputFileName(target);
    if (grey)
        printer->setColorMode(QPrinter::GrayScale);
    clickPrint(f->main->bitBtnStampaArea);
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shownTexts(shown),
             QStringList({catalogueMessage(17) + " '" + QDir::toNativeSeparators(target) + "': " + reason + "."}));
    QCOMPARE(shown.first().kind, MessageBox::Error);
    QFile back(target);
    if (old.isNull()) {
        QVERIFY(!back.exists());
    } else {
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), old);
    }
    if (fullDisk)
        QCOMPARE(disk.files(), old.isNull() ? QStringList({"filler"}) : QStringList({"filler", "stampa.pdf"}));
}

// A grey print to a file is made first in a private temporary folder: when that folder's disk is
// full, the print is reported and no file appears where the teacher asked for one.
void TestStampa::greyPrintWithFullTemporaryFolderLeavesNoFile()
{
    FullDisk disk;
    if (!disk.mounted)
        QSKIP(qPrintable(disk.reason));
    QVERIFY(disk.fill());
    // Where QDir::tempPath() looks first: Windows' GetTempPath reads TMP.
#ifdef Q_OS_WIN
    const char *const variable = "TMP";
#else
    const char *const variable = "TMPDIR";
#endif
    const QByteArray tmp = qgetenv(variable);
    qputenv(variable, QFile::encodeName(QDir::toNativeSeparators(disk.dir.path())));
    f->reachAreaResult();
    printer->setColorMode(QPrinter::GrayScale);
    clickPrint(f->main->bitBtnStampaArea);
    if (tmp.isNull())
        qunsetenv(variable);
    else
        qputenv(variable, tmp);
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, MessageBox::Error);
    QVERIFY2(shownTexts(shown).first().startsWith(catalogueMessage(17) + " '" + QDir::toNativeSeparators(pdf) + "'"),
             qPrintable(shownTexts(shown).first()));
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(disk.files(), QStringList({"filler"})); // nothing left behind in the private folder
}

// Each print to a file asks for its name, proposing the child and the screen in the folder of
// the last one, so that one print never silently replaces another.
void TestStampa::printToFileAsksEachTime()
{
    f->reachAreaResult();
    TfrmMain &m = *f->main;
    const QString dir = f->dir.path();
    QVERIFY(QDir(dir).mkdir("sotto"));
    FileDialog::queueAnswer(dir + "/prima.pdf");
    QTest::mouseClick(m.bitBtnStampaArea, Qt::LeftButton);
    FileDialog::queueAnswer(dir + "/sotto/seconda.pdf");
    QTest::mouseClick(m.bitBtnStampaArea, Qt::LeftButton);
    QTest::mouseClick(m.bitBtnStampaArea, Qt::LeftButton); // cancelled
    QCOMPARE(FileDialog::takeProposed(), QStringList({dir + "/Rossi Anna - Area 1.pdf", dir + "/Rossi Anna - Area 1.pdf",
                                                      dir + "/sotto/Rossi Anna - Area 1.pdf"}));
    QVERIFY(MessageBox::takeShown().isEmpty());
    QCOMPARE(pageCount(dir + "/prima.pdf"), 1);
    QCOMPARE(pageCount(dir + "/sotto/seconda.pdf"), 1);
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(m.bitBtnStampaArea->isVisible());
}

// With no printer on the system and none chosen, Stampa saves the page as a PDF file.
void TestStampa::noPrinterOffersAFile()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("this system has a printer");
    f->reachAreaResult();
    TfrmMain &m = *f->main;
    m.setPrinter(nullptr);
    const QString file = f->dir.filePath("senza stampante.pdf");
    FileDialog::queueAnswer(file);
    QTest::mouseClick(m.bitBtnStampaArea, Qt::LeftButton);
    QCOMPARE(FileDialog::takeProposed().size(), 1);
    QVERIFY(MessageBox::takeShown().isEmpty());
    QCOMPARE(pageCount(file), 1);
}

void TestStampa::printedTextIsText_data()
{
    QTest::addColumn<bool>("grey");
    QTest::newRow("colour") << false;
    QTest::newRow("grey") << true;
}

// The page is drawn, not photographed: its words can be found in the PDF, at any zoom, in grey too.
void TestStampa::printedTextIsText()
{
    QFETCH(bool, grey);
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read the printed page");
    f->reachAreaResult();
    TfrmMain &m = *f->main;
    m.drawStyle = 1;
    if (grey)
        printer->setColorMode(QPrinter::GrayScale);
    clickPrint(m.bitBtnStampaArea);
    QVERIFY(MessageBox::takeShown().isEmpty());
    QProcess reader;
    reader.start(pdftotext, {"-layout", pdf, "-"});
    QVERIFY(reader.waitForFinished());
    const QString text = QString::fromUtf8(reader.readAllStandardOutput()).simplified();
    QVERIFY2(text.contains("Rossi Anna"), qPrintable(text));
    // The start of the area's profile text.
    QVERIFY2(text.contains(m.memoProfilo->toPlainText().simplified().left(40)), qPrintable(text));
    QCOMPARE(pageCount(pdf), 1);
}

// A verification whose texts are longer than their memos show: on paper each memo shows all
// its lines, each once, and what lies below moves down with it.
void TestStampa::verificationMemosPrintWhole()
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read the printed page");
    // The group's sentences as long as a teacher could write them, each word found once.
    QFile profili(f->dir.filePath("profili.ini"));
    QVERIFY(profili.open(QIODevice::ReadOnly));
    QByteArray sections;
    bool replaced = false;
    for (const QByteArray &line : profili.readAll().split('\n')) {
        if (line.startsWith('['))
            replaced = line.startsWith("[statistica ");
        if (!replaced)
            sections += line + '\n';
    }
    profili.close();
    QVERIFY(profili.open(QIODevice::WriteOnly));
    QStringList words;
    for (const QByteArray &section : {QByteArray("statistica aree"), QByteArray("statistica scansioni")}) {
        sections += "\r\n[" + section + "]\r\n";
        for (int n = 1; n <= 20; ++n) {
            sections += "p" + QByteArray::number(n) + "=";
            for (int w = 1; w <= 80; ++w) {
                const QString word = QString("%1x%2y%3").arg(section.size()).arg(n).arg(w);
                sections += word.toLatin1() + (w < 80 ? " " : ".\r\n");
            }
        }
    }
    profili.write(sections);
    profili.close();
    f->reachVerification();
    TfrmMain &m = *f->main;
    for (Memo *memo : {m.memoStatisticaAree, m.memoStatisticaScansioni}) {
        const QRect needed = memo->fontMetrics().boundingRect(QRect(0, 0, memo->width() - 30, 100000),
                                                              Qt::TextWordWrap, memo->text());
        QVERIFY2(needed.height() > memo->height(), qPrintable(memo->text()));
        for (const QString &word : memo->text().split(QRegularExpression("[ .\n]"), Qt::SkipEmptyParts))
            words.append(word);
    }

    clickPrint(m.bitBtnStampaVerifica);
    QVERIFY(MessageBox::takeShown().isEmpty());
    // Each word with where it stands: a line hidden under a memo's edge would be in the file,
    // clipped, in the place of what lies below the memo.
    QProcess reader;
    reader.start(pdftotext, {"-bbox", pdf, "-"});
    QVERIFY(reader.waitForFinished());
    const QString page = QString::fromUtf8(reader.readAllStandardOutput());
    QHash<QString, int> found;
    QList<QPair<QRectF, QString>> boxes;
    const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto w = word.globalMatch(page); w.hasNext();) {
        const auto m = w.next();
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        boxes.append({box.adjusted(0.5, 0.5, -0.5, -0.5), m.captured(5)});
        ++found[QString(m.captured(5)).remove(u'.')];
    }
    for (const QString &w : words)
        QVERIFY2(found.value(w) == 1, qPrintable(w + QString(" found %1 times").arg(found.value(w))));
    for (qsizetype i = 0; i < boxes.size(); ++i)
        for (qsizetype j = i + 1; j < boxes.size(); ++j)
            QVERIFY2(!boxes[i].first.intersects(boxes[j].first),
                     qPrintable(boxes[i].second + " over " + boxes[j].second));
    QCOMPARE(m.memoStatisticaAree->height(), 91);
}

QTEST_MAIN(TestStampa)
#include "tst_stampa.moc"

