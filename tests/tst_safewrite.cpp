#include "catalogo.h"
#include "fulldisk.h"
#include "safewrite.h"

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using safewrite::Error;
Q_DECLARE_METATYPE(safewrite::Error)

class TestSafeWrite : public QObject
{
    Q_OBJECT

private slots:
    void failureNamesItsReason_data();
    void failureNamesItsReason();
    void fullDiskNamesItAndKeepsOldFile();
    void refusedFolderNamesPermission();
    void newFileNeverReplaces();
    void nameTakenWhileWritingIsLeftAlone();
    void writesThroughALink();
    void reasonsReadInItalian();

private:
    static QStringList entries(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

void TestSafeWrite::failureNamesItsReason_data()
{
    QTest::addColumn<QString>("what");  // what stands at the name, or where the name leads
    QTest::addColumn<bool>("asNew");
    QTest::addColumn<Error>("reason");
    QTest::newRow("missing folder") << "missing folder" << false << Error::NoFolder;
    QTest::newRow("name too long") << "long name" << false << Error::NameTooLong;
    QTest::newRow("a folder") << "folder" << false << Error::NotRegular;
    QTest::newRow("a FIFO") << "fifo" << false << Error::NotRegular;
    QTest::newRow("a FIFO, new name") << "fifo" << true << Error::Exists;
    QTest::newRow("a file, new name") << "file" << true << Error::Exists;
}

// Whatever refuses the write, the reason is the right one, nothing at the name changes and no
// temporary file is left; a FIFO never holds the write up.
void TestSafeWrite::failureNamesItsReason()
{
    QFETCH(QString, what);
    QFETCH(bool, asNew);
    QFETCH(Error, reason);
    QTemporaryDir dir;
    QString path = dir.filePath("profilo.sav");
    if (what == "missing folder") {
        path = dir.filePath("manca/profilo.sav");
    } else if (what == "long name") {
        path = dir.filePath(QString(300, u'a') + ".sav");
    } else if (what == "folder") {
        QVERIFY(QDir(dir.path()).mkdir("profilo.sav"));
    } else if (what == "fifo") {
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#else
        QSKIP("FIFOs are a Unix thing");
#endif
    } else if (what == "file") {
        writeRaw(path, "vecchio");
    }
    const QStringList before = entries(dir.path());

    Error error = Error::None;
    const QByteArray data("[A]\r\nk=nuovo\r\n");
    QVERIFY(!(asNew ? safewrite::writeNewFile(path, data, &error) : safewrite::writeFile(path, data, &error)));
    QCOMPARE(error, reason);
    QCOMPARE(entries(dir.path()), before);
    if (what == "file")
        QCOMPARE(readRaw(path), QByteArray("vecchio"));
}

void TestSafeWrite::fullDiskNamesItAndKeepsOldFile()
{
    FullDisk disk;
    if (!disk.mounted)
        QSKIP(qPrintable(disk.reason));
    const QString path = disk.filePath("profilo.sav");
    writeRaw(path, "vecchio");
    QVERIFY(disk.fill());
    for (const bool asNew : {false, true}) {
        const QString name = asNew ? disk.filePath("nuovo.sav") : path;
        Error error = Error::None;
        const QByteArray data(8192, 'x');
        QVERIFY(!(asNew ? safewrite::writeNewFile(name, data, &error) : safewrite::writeFile(name, data, &error)));
        QCOMPARE(error, Error::DiskFull);
    }
    QCOMPARE(readRaw(path), QByteArray("vecchio"));
    QCOMPARE(disk.files(), QStringList({"filler", "profilo.sav"}));
}

// Root writes anywhere: the unprivileged run of this test (as nobody) checks the refusal.
void TestSafeWrite::refusedFolderNamesPermission()
{
#ifdef Q_OS_UNIX
    QTemporaryDir dir;
    const QString path = dir.filePath("profilo.sav");
    writeRaw(path, "vecchio");
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    if (::access(QFile::encodeName(dir.path()).constData(), W_OK) == 0) {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QSKIP("permissions are not enforced for this user (root): the unprivileged run of this test covers it");
    }
    Error replacing = Error::None;
    Error asNew = Error::None;
    const bool wrote = safewrite::writeFile(path, "nuovo", &replacing);
    const bool wroteNew = safewrite::writeNewFile(dir.filePath("altro.sav"), "nuovo", &asNew);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!wrote);
    QVERIFY(!wroteNew);
    QCOMPARE(replacing, Error::NoPermission);
    QCOMPARE(asNew, Error::NoPermission);
    QCOMPARE(readRaw(path), QByteArray("vecchio"));
#else
    QSKIP("folder permissions are tested on Unix");
#endif
}

void TestSafeWrite::newFileNeverReplaces()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Anna Rossi 02-02-2027.sav");
    Error error = Error::Other;
    QVERIFY(safewrite::writeNewFile(path, "primo", &error));
    QCOMPARE(error, Error::None);
    QVERIFY(!safewrite::writeNewFile(path, "secondo", &error));
    QCOMPARE(error, Error::Exists);
    QCOMPARE(readRaw(path), QByteArray("primo"));
    QCOMPARE(entries(dir.path()), QStringList({"Anna Rossi 02-02-2027.sav"}));
}

// Another program (another Velmora) takes the name after it was seen free, while the bytes are
// being written: its file stays as it wrote it.
void TestSafeWrite::nameTakenWhileWritingIsLeftAlone()
{
    QTemporaryDir dir;
    static QString path;
    path = dir.filePath("Anna Rossi 02-02-2027.sav");
    safewrite::setSyncFunction([](qintptr) {
        writeRaw(path, "dell'altra maestra");
        return true;
    });
    Error error = Error::None;
    const bool wrote = safewrite::writeNewFile(path, "nostro", &error);
    safewrite::setSyncFunction(nullptr);
    QVERIFY(!wrote);
    QCOMPARE(error, Error::Exists);
    QCOMPARE(readRaw(path), QByteArray("dell'altra maestra"));
    QCOMPARE(entries(dir.path()), QStringList({"Anna Rossi 02-02-2027.sav"}));
}

void TestSafeWrite::writesThroughALink()
{
#ifdef Q_OS_UNIX
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("vera"));
    const QString target = dir.filePath("vera/profilo.sav");
    writeRaw(target, "vecchio");
    QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    QVERIFY(QFile::link(target, dir.filePath("collegamento.sav")));
    QVERIFY(safewrite::writeFile(dir.filePath("collegamento.sav"), "nuovo"));
    QVERIFY(QFileInfo(dir.filePath("collegamento.sav")).isSymLink());
    QCOMPARE(readRaw(target), QByteArray("nuovo"));
    // The file keeps the permissions it had, not a new file's.
    QCOMPARE(QFile::permissions(target) & 0x7077,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
#else
    QSKIP("links are tested on Unix");
#endif
}

void TestSafeWrite::reasonsReadInItalian()
{
    // No catalogue in the working folder: the Italian fallbacks.
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    QCOMPARE(catalogo::motivoScrittura(Error::DiskFull), QString::fromUtf8("il disco è pieno"));
    QCOMPARE(catalogo::motivoScrittura(Error::NoPermission),
             QString::fromUtf8("non si ha il permesso di scrivere in questa cartella"));
    QCOMPARE(catalogo::motivoScrittura(Error::NameTooLong), QString::fromUtf8("il nome del file è troppo lungo"));
    QCOMPARE(catalogo::motivoScrittura(Error::Other), QString::fromUtf8("errore del disco"));
    // A catalogue that rewords one.
    writeRaw(dir.filePath("prog.ini"), "[frmMain]\r\nerrDiscoPieno=disco pieno\r\n");
    QCOMPARE(catalogo::motivoScrittura(Error::DiskFull), QString::fromUtf8("disco pieno"));
}

QTEST_GUILESS_MAIN(TestSafeWrite)
#include "tst_safewrite.moc"
