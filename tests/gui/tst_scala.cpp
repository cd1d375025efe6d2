// The forms on a 1920 x 1080 screen: drawn twice as large, sharp pictures, printed pages as on
// any other screen. The factor is taken as the program takes it, before the application exists.
#include "application.h"
#include "graphsv3.h"
#include "guifixture.h"
#include "testsettings.h"
#include "widgets.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolButton>

namespace {

// Rows of an image that hold a dark (text) pixel, from the first to the last.
int inkHeight(const QImage &image)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

} // namespace

class TestScala : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void scoringScreenTwiceAsLarge();
    void denseScreenGetsLargePictures();
    void printedPageKeepsItsSize();

private:
    std::unique_ptr<GuiFixture> f;
};

void TestScala::init()
{
    f = std::make_unique<GuiFixture>();
}

void TestScala::cleanup()
{
    f.reset();
}

// The layout keeps its designed numbers; the screen shows each of them twice.
void TestScala::scoringScreenTwiceAsLarge()
{
    f->enterIdentity("4");
    TfrmMain &m = *f->main;
    QCOMPARE(m.devicePixelRatio(), 2.0);
    QCOMPARE(m.grpBoxDati->size(), QSize(635, 450));
    QCOMPARE(m.edtVoci[0]->geometry().topLeft(), QPoint(10, 69));
    QCOMPARE(m.grpBoxDati->grab().toImage().size(), QSize(1270, 900));
    // The maximised window holds the whole screen; at 2 the screen is 540 of Qt's pixels
    // high, and the scoring screen is 900 of the screen's 1080 pixels.
    QVERIFY2(m.grpBoxDati->y() + m.grpBoxDati->height() <= m.height(), qPrintable(QString::number(m.height())));
    // An item's text, 11 pixels as designed, takes at least 14 of the screen's.
    const QImage item = m.edtVoci[0]->grab().toImage();
    QVERIFY(!m.edtVoci[0]->text().isEmpty());
    QVERIFY2(inkHeight(item) >= 14, qPrintable(QString::number(inkHeight(item))));
}

void TestScala::denseScreenGetsLargePictures()
{
    QCOMPARE(f->start->imgMain->pixmap().size(), QSize(1280, 746));
    // The help button shows the glyph drawn at twice the size, not the small one enlarged.
    const QImage shown = f->main->spdBtnHelp[0]->icon().pixmap(QSize(19, 19), 2.0).toImage();
    QCOMPARE(shown.size(), QSize(38, 38));
    const QImage drawnLarge = QImage(QStringLiteral(VELMORA_CONTENT_DIR "/help@2x.bmp")).copy(0, 0, 38, 38);
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), drawnLarge.convertToFormat(QImage::Format_RGB32));
}

// The page is laid out in the form's own pixels at the screen's nominal resolution: the factor
// does not enter it, and the printed area result has its designed size.
void TestScala::printedPageKeepsItsSize()
{
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        QSKIP("pdftoppm (poppler-utils) is needed to look at the printed page");
    f->reachAreaResult();
    TfrmMain &m = *f->main;
    QVERIFY(m.grpBoxStatistiche->isVisible());
    MessageBox::takeShown();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = f->dir.filePath("stampa.pdf");
    printer.setOutputFileName(pdf);
    m.setPrinter(&printer);
    m.drawStyle = 1;
    FileDialog::queueAnswer(pdf);
    QTest::mouseClick(m.bitBtnStampaArea, Qt::LeftButton);
    QVERIFY(MessageBox::takeShown().isEmpty());

    QCOMPARE(m.logicalDpiX(), 96);
    // The picture is the form's width + 40 as in Qt's pixels, less the window's frame.
    const int frame = m.frameGeometry().width() - m.width();
    QCOMPARE(f->print->imgPrint->pixmap().width(), 633 + 40 - frame);
    const QString base = f->dir.filePath("pagina");
    QCOMPARE(QProcess::execute(pdftoppm, {"-r", "96", "-png", "-singlefile", pdf, base}), 0);
    const QImage page(base + ".png");
    QVERIFY(!page.isNull());
    // The picture drawn 1:1 at the top-left of the printable area; the screen in it has its
    // designed width, 633 pixels, at the screen's 96 dots per inch.
    const QRect inPicture = drawnBounds(f->print->imgPrint->pixmap().toImage());
    const QRect onPage = drawnBounds(page);
    const QRect expected = inPicture.translated(printer.pageLayout().paintRectPixels(96).topLeft());
    QVERIFY2(qAbs(onPage.width() - 633) <= 2 && qAbs(onPage.left() - expected.left()) <= 1
                 && qAbs(onPage.top() - expected.top()) <= 1 && qAbs(onPage.height() - expected.height()) <= 2,
             qPrintable(QString("printed at %1,%2 %3x%4, expected %5,%6 %7x%8")
                            .arg(onPage.left()).arg(onPage.top()).arg(onPage.width()).arg(onPage.height())
                            .arg(expected.left()).arg(expected.top()).arg(expected.width()).arg(expected.height())));
}

int main(int argc, char *argv[])
{
    // A 1920 x 1080 screen, and no factor asked for: the program chooses one itself.
    QTemporaryDir config;
    QFile screens(config.filePath("screens.json"));
    if (!screens.open(QIODevice::WriteOnly)
        || screens.write(R"({"screens": [{"name": "schermo", "x": 0, "y": 0, "width": 1920, "height": 1080,
                             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
            < 0)
        return 1;
    screens.close();
#ifdef Q_OS_WIN
    // The platform's options are parted by colons, as a drive is from its path: the file is
    // named from its own folder.
    QDir::setCurrent(config.path());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screens.json");
#else
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
#endif
    isolateSettings(config.filePath("config"));
    qunsetenv("VELMORA_SCALA");
    qunsetenv("QT_SCALE_FACTOR");
    VelmoraApplication::chooseScreenScale(argc, argv);
    QApplication app(argc, argv);
    TestScala test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scala.moc"
