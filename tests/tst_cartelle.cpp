#include "cartelle.h"
#include "safewrite.h"
#include "testsettings.h"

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
    void nomeFile_data();
    void nomeFile();
    void scrivibile_data();
    void scrivibile();

private:
    QTemporaryDir tmp;
};

void TestCartelle::initTestCase()
{
    QVERIFY(tmp.isValid());
    isolateSettings(tmp.filePath("config"));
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

void TestCartelle::nomeFile_data()
{
    QTest::addColumn<QString>("parole");
    QTest::addColumn<QString>("coda");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Anna Rossi" << ".sav" << "Anna Rossi.sav";
    QTest::newRow("spelling kept") << QString::fromUtf8("Nicolò  D'Angelo ") << ".sav"
                                   << QString::fromUtf8("Nicolò  D'Angelo .sav");
    QTest::newRow("slash in a surname") << "Anna Rossi/Bianchi" << ".sav" << "Anna Rossi_Bianchi.sav";
    QTest::newRow("characters Windows refuses") << "a<b>c:d\"e/f\\g|h?i*j" << ".sav" << "a_b_c_d_e_f_g_h_i_j.sav";
    QTest::newRow("control characters") << "Anna\tRossi\n" << ".sav" << "Anna_Rossi_.sav";
    QTest::newRow("in the coda too") << "Rossi Anna" << " - Area/Scheda.pdf" << "Rossi Anna - Area_Scheda.pdf";
    QTest::newRow("device") << "CON" << ".sav" << "CON_.sav";
    QTest::newRow("device, small letters and a blank") << "nul " << ".sav" << "nul _.sav";
    QTest::newRow("device names alone") << "Aux Nul" << ".sav" << "Aux Nul_.sav";
    QTest::newRow("numbered port") << "COM1" << ".csv" << "COM1_.csv";
    QTest::newRow("superscript port") << QString::fromUtf8("LPT¹") << ".pdf" << QString::fromUtf8("LPT¹_.pdf");
    QTest::newRow("device before a dot") << "con.x" << ".sav" << "con_.x.sav";
    QTest::newRow("console input") << "CONIN$" << ".sav" << "CONIN$_.sav";
    QTest::newRow("device with a number after it") << "CON" << " 2.sav" << "CON 2.sav";
    QTest::newRow("device name in a longer name") << "Conte Aux" << ".sav" << "Conte Aux.sav";
    QTest::newRow("no such port") << "COM10" << ".sav" << "COM10.sav";
    QTest::newRow("leading dot") << ".Anna Rossi" << ".sav" << "_Anna Rossi.sav";
    QTest::newRow("no coda: dots and blanks at the end") << "Rossi Anna. ." << "" << "Rossi Anna";
    QTest::newRow("nothing at all") << "" << "" << "_";
    QTest::newRow("numbered") << "Anna Rossi 15-02-2027" << " 12.sav" << "Anna Rossi 15-02-2027 12.sav";
    QTest::newRow("long: the name is shortened, not the coda")
        << QString(200, u'a') << " - Area 1.pdf" << QString(127, u'a') + " - Area 1.pdf";
    QTest::newRow("long: no blank left before the coda")
        << QString(135, u'a') + " bbbbbbbb" << ".sav" << QString(135, u'a') + ".sav";
    QTest::newRow("long: an accent is not cut from its letter")
        << QString(135, u'a') + QString::fromUtf8("e\u0301") << ".sav" << QString(135, u'a') + ".sav";
    // 255 bytes, less the 8 the safe writer adds for its temporary file.
    QTest::newRow("long: 247 bytes of UTF-8") << QString::fromUtf8("王").repeated(100) << ".sav"
                                             << QString::fromUtf8("王").repeated(81) + ".sav";
    QTest::newRow("long: pairs of UTF-16 kept whole") << QString::fromUtf8("😀").repeated(100) << ".sav"
                                                     << QString::fromUtf8("😀").repeated(60) + ".sav";
    QTest::newRow("half of a pair") << QString(QChar(0xD83D)) + "Anna" << ".sav" << "_Anna.sav";
}

void TestCartelle::nomeFile()
{
    QFETCH(QString, parole);
    QFETCH(QString, coda);
    QFETCH(QString, expected);
    QCOMPARE(cartelle::nomeFile(parole, coda), expected);
    // The system takes the name as it is, through the writer that saves profiles.
    QTemporaryDir folder;
    safewrite::Error error = safewrite::Error::Other;
    QVERIFY(safewrite::writeNewFile(folder.filePath(expected), "[A]\r\n", &error));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({expected}));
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
#ifdef Q_OS_WIN
    if (expected != "documents")
        QSKIP("Windows takes the home folder from the user's profile, not from HOME: the fallbacks are tested on Linux");
#endif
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
