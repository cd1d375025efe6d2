#include "cartelle.h"
#include "fulldisk.h"
#include "safewrite.h"
#include "screenscale.h"
#include "textfiles.h"
#include "testsettings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace {

// Ends the run as failed when what it guards does not return in time: a read that waits on a
// FIFO would otherwise hang the test for ever, as it hung the program's start.
class Watchdog
{
public:
    explicit Watchdog(const char *what)
        : thread([this, what] {
              std::unique_lock<std::mutex> lock(mutex);
              if (!ended.wait_for(lock, std::chrono::seconds(20), [this] { return finished; })) {
                  std::fprintf(stderr, "FAIL! %s did not return within 20 s\n", what);
                  std::_Exit(1);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        ended.notify_one();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    std::thread thread;
};

#ifdef Q_OS_UNIX
// What is at path itself (a link is not followed): "fifo", "link", "folder", "file" or "missing".
QString kindOf(const QString &path)
{
    struct stat st{};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return "missing";
    if (S_ISFIFO(st.st_mode))
        return "fifo";
    if (S_ISLNK(st.st_mode))
        return "link";
    if (S_ISDIR(st.st_mode))
        return "folder";
    return "file";
}
#endif

} // namespace

class TestCartelle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void iniziale_data();
    void iniziale();
    void rememberedPerList();
    void settingsFileThatIsNoSettingsFile_data();
    void settingsFileThatIsNoSettingsFile();
    void settingsWrittenByAnEarlierVersion();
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

void TestCartelle::settingsFileThatIsNoSettingsFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("written"); // whether remembering a folder writes the file
    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("link to a device like /dev/zero") << "device" << false;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("too large") << "large" << false;
    QTest::newRow("garbage") << "garbage" << true;
}

// The settings file is read at every start, before the first window: whatever stands in its
// place, the start goes on with the defaults, and what is not a settings file is left as it is.
void TestCartelle::settingsFileThatIsNoSettingsFile()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, kind);
    QFETCH(bool, written);
    const QString file = tmp.filePath("config/Velmora/velmora.ini");
    QVERIFY(QDir().mkpath(tmp.filePath("config/Velmora")));
    QByteArray before = "[cartelle]\nsalva=" + QFile::encodeName(tmp.filePath("classe")) + "\n[schermo]\nscala=2\n";
    if (kind == "large")
        before += QByteArray(Impostazioni::maxFileSize, ';');
    else if (kind == "garbage")
        before = QByteArray("\x00\xFF\xFE[\x01\n=\x9C\xFFsalva\n\x1A\x1A", 17);
    if (kind == "device") {
        // A device of its own where root may make one (/dev/zero's numbers), so that no run can
        // ever replace the system's; elsewhere /dev/zero itself, which only root could replace.
        const QString device = tmp.filePath("zero");
        QFile::remove(device);
        const bool made = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0;
        QVERIFY(standIn(file, "missing"));
        QVERIFY(QFile::link(made ? device : QString("/dev/zero"), file));
    } else {
        QVERIFY(standIn(file, kind, before));
    }

    {
        Watchdog guard("reading the settings file");
        QCOMPARE(screenscale::chosen(), 0.0);
        QCOMPARE(cartelle::ricordata(cartelle::Salva), QString());
        cartelle::ricorda(cartelle::Carica, tmp.filePath("classe"));
        QCOMPARE(cartelle::ricordata(cartelle::Carica), written ? tmp.filePath("classe") : QString());
    }
    if (kind == "fifo" || kind == "folder")
        QCOMPARE(kindOf(file), kind);
    else if (kind == "device")
        QCOMPARE(kindOf(file), QString("link"));
    else if (!written)
        QCOMPARE(readRaw(file), before);
    QVERIFY(standIn(file, "missing"));
#else
    QSKIP("FIFOs and device nodes are Unix files");
#endif
}

// Earlier versions wrote the file through QSettings: UTF-8 without a byte-order mark, a value
// with a comma in quotes. The folders it remembers are still found.
void TestCartelle::settingsWrittenByAnEarlierVersion()
{
    const QString accented = tmp.filePath(QString::fromUtf8("Città"));
    const QString comma = tmp.filePath("Rossi, Anna");
    QVERIFY(QDir().mkpath(tmp.filePath("config/Velmora")));
    writeRaw(tmp.filePath("config/Velmora/velmora.ini"),
             "[cartelle]\ncarica=" + accented.toUtf8() + "\nsalva=\"" + comma.toUtf8() + "\"\n");
    QCOMPARE(cartelle::ricordata(cartelle::Carica), accented);
    QCOMPARE(cartelle::ricordata(cartelle::Salva), comma);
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
