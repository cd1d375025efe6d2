#include "cartelle.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestCartelle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void iniziale_data();
    void iniziale();
    void rememberedPerList();

private:
    QTemporaryDir tmp;
};

void TestCartelle::initTestCase()
{
    QVERIFY(tmp.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath("config")));
    QVERIFY(QDir().mkpath(tmp.filePath("classe")));
}

void TestCartelle::iniziale_data()
{
    QTest::addColumn<QString>("remembered"); // relative to the temporary folder; empty: none
    QTest::addColumn<bool>("writable");      // the working folder
    QTest::addColumn<QString>("expected");   // "remembered", "working" or "personal"
    QTest::newRow("portable tree") << "" << true << "working";
    QTest::newRow("installed") << "" << false << "personal";
    QTest::newRow("remembered, installed") << "classe" << false << "remembered";
    QTest::newRow("remembered, portable") << "classe" << true << "remembered";
    QTest::newRow("remembered folder gone, installed") << "rimossa" << false << "personal";
    QTest::newRow("remembered folder gone, portable") << "rimossa" << true << "working";
}

void TestCartelle::iniziale()
{
    QFETCH(QString, remembered);
    QFETCH(bool, writable);
    QFETCH(QString, expected);
    const QString r = remembered.isEmpty() ? QString() : tmp.filePath(remembered);
    const QString chosen = cartelle::iniziale(r, "/opt/velmora/programma", writable, "/home/maestra/Documenti/Velmora");
    const QString wanted = expected == "remembered" ? r
                           : expected == "working"  ? QString("/opt/velmora/programma")
                                                    : QString("/home/maestra/Documenti/Velmora");
    QCOMPARE(chosen, wanted);
}

void TestCartelle::rememberedPerList()
{
    QCOMPARE(cartelle::ricordata(cartelle::Salva), QString());
    cartelle::ricorda(cartelle::Salva, tmp.filePath("classe"));
    cartelle::ricorda(cartelle::Carica, tmp.filePath("altra"));
    QCOMPARE(cartelle::ricordata(cartelle::Salva), tmp.filePath("classe"));
    QCOMPARE(cartelle::ricordata(cartelle::Carica), tmp.filePath("altra"));
    // In the user's configuration, never beside the program.
    QVERIFY(QFile::exists(tmp.filePath("config/Velmora/velmora.ini")));
}

QTEST_GUILESS_MAIN(TestCartelle)
#include "tst_cartelle.moc"
