#include "screenscale.h"
#include "testsettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestScreenScale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void automatic_data();
    void automatic();
    void desktopPixels_data();
    void desktopPixels();
    void parse_data();
    void parse();
    void chosen_data();
    void chosen();

private:
    QTemporaryDir tmp;
};

void TestScreenScale::initTestCase()
{
    QVERIFY(tmp.isValid());
    isolateSettings(tmp.filePath("config"));
}

void TestScreenScale::automatic_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<double>("factor");
    QTest::newRow("1024x768") << QSize(1024, 768) << 1.0;
    QTest::newRow("1280x1024: 1.5 is too wide") << QSize(1280, 1024) << 1.0;
    QTest::newRow("1366x768") << QSize(1366, 768) << 1.5;
    QTest::newRow("1366x768, 40 px panel") << QSize(1366, 728) << 1.0;
    QTest::newRow("1.5 just fits") << QSize(1293, 756) << 1.5;
    QTest::newRow("one pixel too narrow for 1.5") << QSize(1292, 756) << 1.0;
    QTest::newRow("one pixel too low for 1.5") << QSize(1293, 755) << 1.0;
    QTest::newRow("1600x900") << QSize(1600, 900) << 1.5;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 2.0;
    QTest::newRow("1920x1080, 72 px taskbar") << QSize(1920, 1008) << 2.0;
    QTest::newRow("2560x1440") << QSize(2560, 1440) << 2.0;
    QTest::newRow("3840x2160") << QSize(3840, 2160) << 4.0;
    QTest::newRow("7680x4320, past the cap") << QSize(7680, 4320) << 4.0;
    QTest::newRow("a wide strip: the height decides") << QSize(3840, 900) << 1.5;
    QTest::newRow("smaller than designed") << QSize(800, 600) << 1.0;
    QTest::newRow("no screen") << QSize() << 1.0;
}

void TestScreenScale::automatic()
{
    QFETCH(QSize, available);
    QFETCH(double, factor);
    QCOMPARE(screenscale::automatic(available), factor);
}

// Windows reports its work area in the screen's own pixels, with a scaling from its settings.
void TestScreenScale::desktopPixels_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("given");
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<double>("factor");
    QTest::newRow("1920x1080, 100 %") << QSize(1920, 1040) << 96.0 << 0.0 << QSize(1920, 1040) << 2.0;
    QTest::newRow("1920x1080, 125 %") << QSize(1920, 1040) << 120.0 << 0.0 << QSize(1536, 832) << 1.5;
    QTest::newRow("2880x1620, 150 %") << QSize(2880, 1560) << 144.0 << 0.0 << QSize(1920, 1040) << 2.0;
    QTest::newRow("3840x2160, 100 %") << QSize(3840, 2112) << 96.0 << 0.0 << QSize(3840, 2112) << 4.0;
    QTest::newRow("3840x2160, 200 %") << QSize(3840, 2112) << 192.0 << 0.0 << QSize(1920, 1056) << 2.0;
    QTest::newRow("a factor given to Qt") << QSize(3840, 2112) << 96.0 << 2.0 << QSize(1920, 1056) << 2.0;
    QTest::newRow("below 96 dpi, no shrinking") << QSize(1280, 984) << 72.0 << 0.0 << QSize(1280, 984) << 1.0;
}

void TestScreenScale::desktopPixels()
{
    QFETCH(QSize, screen);
    QFETCH(double, dpi);
    QFETCH(double, given);
    QFETCH(QSize, desktop);
    QFETCH(double, factor);
    QCOMPARE(screenscale::desktopPixels(screen, dpi, given), desktop);
    QCOMPARE(screenscale::automatic(screenscale::desktopPixels(screen, dpi, given)), factor);
}

void TestScreenScale::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("factor");
    QTest::newRow("one") << "1" << 1.0;
    QTest::newRow("two, spaced") << " 2 " << 2.0;
    QTest::newRow("decimal point") << "1.5" << 1.5;
    QTest::newRow("decimal comma") << "1,25" << 1.25;
    QTest::newRow("below one") << "0.5" << 1.0;
    QTest::newRow("zero") << "0" << 1.0;
    QTest::newRow("above the cap") << "10" << 4.0;
    QTest::newRow("empty: automatic") << "" << 0.0;
    QTest::newRow("auto") << "auto" << 0.0;
    QTest::newRow("a word") << "grande" << 0.0;
    QTest::newRow("not a number") << "nan" << 0.0;
    QTest::newRow("a number and more") << "2x" << 0.0;
}

void TestScreenScale::parse()
{
    QFETCH(QString, text);
    QFETCH(double, factor);
    QCOMPARE(screenscale::parse(text), factor);
}

void TestScreenScale::chosen_data()
{
    QTest::addColumn<QByteArray>("environment"); // VELMORA_SCALA; empty: unset
    QTest::addColumn<QByteArray>("settings");    // the settings file; empty: none
    QTest::addColumn<double>("factor");
    QTest::newRow("nothing asked") << QByteArray() << QByteArray() << 0.0;
    QTest::newRow("setting") << QByteArray() << QByteArray("[schermo]\nscala=2\n") << 2.0;
    QTest::newRow("variable before setting") << QByteArray("1") << QByteArray("[schermo]\nscala=2\n") << 1.0;
    QTest::newRow("setting with a comma") << QByteArray() << QByteArray("[schermo]\nscala=1,5\n") << 1.5;
    QTest::newRow("variable auto, setting decides") << QByteArray("auto") << QByteArray("[schermo]\nscala=3\n")
                                                    << 3.0;
    QTest::newRow("setting auto") << QByteArray() << QByteArray("[schermo]\nscala=auto\n") << 0.0;
    QTest::newRow("key in another section") << QByteArray() << QByteArray("[cartelle]\nscala=2\n") << 0.0;
    QTest::newRow("variable alone") << QByteArray("3") << QByteArray() << 3.0;
}

void TestScreenScale::chosen()
{
    QFETCH(QByteArray, environment);
    QFETCH(QByteArray, settings);
    QFETCH(double, factor);
    const QString file = tmp.filePath("config/Velmora/velmora.ini");
    QFile::remove(file);
    if (!settings.isEmpty()) {
        QVERIFY(QDir().mkpath(tmp.filePath("config/Velmora")));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(settings), settings.size());
    }
    if (environment.isEmpty())
        qunsetenv("VELMORA_SCALA");
    else
        qputenv("VELMORA_SCALA", environment);
    QCOMPARE(screenscale::chosen(), factor);
    qunsetenv("VELMORA_SCALA");
}

QTEST_GUILESS_MAIN(TestScreenScale)
#include "tst_screenscale.moc"
