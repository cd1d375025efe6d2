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
    void scrivibile_data();
    void scrivibile();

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

void TestCartelle::scrivibile_data()
{
    QTest::addColumn<QString>("documents"); // what stands at home/Documenti: "folder", "read-only", "file", "none"
    QTest::addColumn<QString>("home");      // "folder", "read-only", "missing", "unset"
    QTest::addColumn<QString>("expected");  // "documents", "home" or "temporary"
    QTest::newRow("documents there") << "folder" << "folder" << "documents";
    QTest::newRow("documents made") << "none" << "folder" << "documents";
    QTest::newRow("documents is a file") << "file" << "folder" << "home";
    QTest::newRow("documents read-only") << "read-only" << "folder" << "home";
    QTest::newRow("home read-only, no documents") << "none" << "read-only" << "temporary";
    QTest::newRow("home missing") << "none" << "missing" << "temporary";
    QTest::newRow("HOME unset, documents a file") << "file" << "unset" << "temporary";
}

// Where the teacher's files go when no folder was remembered: never a folder she cannot write.
void TestCartelle::scrivibile()
{
    QFETCH(QString, documents);
    QFETCH(QString, home);
    QFETCH(QString, expected);
    QTemporaryDir root;
    const QString homeDir = root.filePath(home == "missing" ? "nessuna" : "maestra");
    if (home != "missing")
        QVERIFY(QDir().mkpath(homeDir));
    const QString docs = homeDir + "/Documenti";
    if (documents == "folder" || documents == "read-only") {
        QVERIFY(QDir().mkpath(docs));
    } else if (documents == "file") {
        QFile file(docs);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    struct Reopen
    {
        QStringList folders;
        ~Reopen()
        {
            for (const QString &f : folders)
                QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    } reopen;
    for (const QString &closed : {documents == "read-only" ? docs : QString(), home == "read-only" ? homeDir : QString()}) {
        if (closed.isEmpty())
            continue;
        QVERIFY(QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        reopen.folders.append(closed);
        if (QFileInfo(closed).isWritable())
            QSKIP("permissions are not enforced for this user (root): the unprivileged run of this test covers it");
    }
    const QByteArray oldHome = qgetenv("HOME");
    if (home == "unset")
        qunsetenv("HOME");
    else
        qputenv("HOME", QFile::encodeName(homeDir));
    const cartelle::Scelta scelta = cartelle::scrivibile(docs + "/Velmora");
    qputenv("HOME", oldHome);
    const QString wanted = expected == "documents" ? docs + "/Velmora"
                           : expected == "home"    ? homeDir
                                                   : QDir::tempPath();
    QCOMPARE(scelta.cartella, wanted);
    QCOMPARE(scelta.temporanea, expected == "temporary");
    QVERIFY(QFileInfo(scelta.cartella).isDir());
}

QTEST_GUILESS_MAIN(TestCartelle)
#include "tst_cartelle.moc"
