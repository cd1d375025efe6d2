// What Windows does its own way: devices and pipes among file names, files other programs hold
// open, paths past the old length limit, names Windows refuses, its drives and the program's
// folder. Built for Windows only, run under Wine by tools/test-windows.sh.
#include "cartelle.h"
#include "dirscan.h"
#include "drives.h"
#include "filereader.h"
#include "fulldisk.h" // writeRaw, readRaw
#include "safewrite.h"
#include "startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

using safewrite::Error;
Q_DECLARE_METATYPE(safewrite::Error)
Q_DECLARE_METATYPE(FileReader::Result)

namespace {

std::wstring wide(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// Another program's handle on a file, with the sharing it allows the others.
HANDLE openByAnother(const QString &path, DWORD access, DWORD share)
{
    return CreateFileW(wide(path).c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A folder some 300 characters deep, past the 260 that paths were once limited to.
QString longFolder(const QString &base)
{
    QString path = base;
    for (int i = 0; path.size() < 300; ++i)
        path += QStringLiteral("/cartella-della-sezione-%1").arg(i);
    return path;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TestWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void devicesAreRefusedByName_data();
    void devicesAreRefusedByName();
    void aPipeIsNeverOpened();
    void filesOthersHoldOpen();
    void longPaths();
    void readOnlyFileIsKept();
    void hiddenEntriesAreNotListed();
    void drivesWithTheirLabels();
    void installedFolderIsNotForProfiles();
    void startsInTheProgramFolder();
    void drawnAsOnLinux();

private:
    std::unique_ptr<QTemporaryDir> tmp;
};

void TestWindows::init()
{
    tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp->isValid());
}

void TestWindows::devicesAreRefusedByName_data()
{
    QTest::addColumn<QString>("name"); // in the temporary folder unless it starts with a separator
    for (const char *device : {"CON", "NUL", "AUX", "PRN", "COM1", "LPT1", "CONIN$", "CONOUT$", "con.sav", "Nul .txt",
                               "com1.sav", "LPT\u00B9"})
        QTest::newRow(device) << QString::fromUtf8(device);
    QTest::newRow("the device namespace") << "\\\\.\\NUL";
    QTest::newRow("the device namespace, forward slashes") << "//./COM1";
    QTest::newRow("a volume") << "\\\\.\\C:";
    QTest::newRow("the object namespace") << "\\\\?\\GLOBALROOT\\Device\\Null";
    QTest::newRow("an NT path") << "\\??\\NUL";
}

// COM1 is a serial port (Wine gives it /dev/ttyS0): opening it could wait on the line or change
// its settings. Every device is refused before anything opens it.
void TestWindows::devicesAreRefusedByName()
{
    QFETCH(QString, name);
    const QString path = name.startsWith(u'\\') || name.startsWith(u'/') ? name : tmp->filePath(name);
    FileReader reader(4 * 1024 * 1024);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(reader.read(FileReader::nativePath(path)), FileReader::NotRegular);
    QVERIFY2(timer.elapsed() < 2000, "a device must be refused at once");
    Error error = Error::None;
    QVERIFY(!safewrite::writeFile(path, "[A]\r\n", &error));
    QCOMPARE(error, Error::NotRegular);
    QCOMPARE(entries(tmp->path()), QStringList());
}

// A pipe's server takes any opening for a client: reading a profile must never be one.
void TestWindows::aPipeIsNeverOpened()
{
    const QString name = QStringLiteral("\\\\.\\pipe\\velmora-%1").arg(GetCurrentProcessId());
    const HANDLE server = CreateNamedPipeW(wide(name).c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                           PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    QVERIFY(server != INVALID_HANDLE_VALUE);
    FileReader reader(4 * 1024 * 1024);
    QCOMPARE(reader.read(FileReader::nativePath(name)), FileReader::NotRegular);
    QCOMPARE(reader.read(FileReader::nativePath(QString(name).replace(u'\\', u'/'))), FileReader::NotRegular);
    // No client came: the server still waits for its first one.
    OVERLAPPED overlapped = {};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const BOOL connected = ConnectNamedPipe(server, &overlapped);
    const DWORD error = GetLastError();
    CancelIo(server);
    CloseHandle(overlapped.hEvent);
    CloseHandle(server);
    QVERIFY(!connected);
    QCOMPARE(error, DWORD(ERROR_IO_PENDING));
}

// A file another program has open is read if it lets others read, at once refused if it does
// not; replacing it waits for nobody either. (A lock on a file's bytes, LockFileEx, Wine does not
// enforce on reading: docs/windows.md lists it to try on Windows.)
void TestWindows::filesOthersHoldOpen()
{
    const QString path = tmp->filePath("profilo.sav");
    writeRaw(path, "[A]\r\nk=vecchio\r\n");
    FileReader reader(4 * 1024 * 1024);

    // An editor that has it open for writing and shares it.
    HANDLE editor = openByAnother(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    QVERIFY(editor != INVALID_HANDLE_VALUE);
    QCOMPARE(reader.read(FileReader::nativePath(path)), FileReader::Ok);
    QCOMPARE(reader.data().toByteArray(), QByteArray("[A]\r\nk=vecchio\r\n"));
    // Its handle does not let the file be removed or renamed over.
    Error error = Error::None;
    QVERIFY(!safewrite::writeFile(path, "nuovo", &error));
    QCOMPARE(error, Error::NoPermission);
    CloseHandle(editor);
    QCOMPARE(readRaw(path), QByteArray("[A]\r\nk=vecchio\r\n"));
    QCOMPARE(entries(tmp->path()), QStringList({"profilo.sav"}));

    // A program that shares it with nobody.
    HANDLE exclusive = openByAnother(path, GENERIC_READ, 0);
    QVERIFY(exclusive != INVALID_HANDLE_VALUE);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(reader.read(FileReader::nativePath(path)), FileReader::ReadError);
    QVERIFY(timer.elapsed() < 2000);
    CloseHandle(exclusive);

    QCOMPARE(reader.read(FileReader::nativePath(path)), FileReader::Ok);
}

// Deep folders on a school's shared drive: writing, reading and listing past 260 characters.
void TestWindows::longPaths()
{
    const QString folder = longFolder(tmp->path());
    QVERIFY(QDir().mkpath(folder)); // Qt's own long paths: nothing of the program's yet
    const QString path = folder + QStringLiteral("/Anna Rossi.sav");
    QVERIFY(path.size() > MAX_PATH);
    Error error = Error::Other;
    QVERIFY(safewrite::writeFile(path, "[Rossi Anna]\r\ncognome=Rossi\r\n", &error));
    QCOMPARE(error, Error::None);
    QVERIFY(safewrite::writeFile(path, "[Rossi Anna]\r\ncognome=Rossi\r\nnome=Anna\r\n", &error));
    FileReader reader(4 * 1024 * 1024);
    QCOMPARE(reader.read(FileReader::nativePath(path)), FileReader::Ok);
    QCOMPARE(reader.data().toByteArray(), QByteArray("[Rossi Anna]\r\ncognome=Rossi\r\nnome=Anna\r\n"));
    const DirScan scan = scanDirectory(folder, {QStringLiteral("*.sav")}, ScanFor::Both);
    QCOMPARE(scan.files.size(), 1);
    QCOMPARE(scan.files.name(0), QStringLiteral("Anna Rossi.sav"));
    QVERIFY(!safewrite::writeNewFile(path, "altro", &error));
    QCOMPARE(error, Error::Exists);
}

// A file the teacher made read-only is not replaced behind her back (the other refusals are
// tst_safewrite's, which runs here too).
void TestWindows::readOnlyFileIsKept()
{
    const QString path = tmp->filePath("profilo.sav");
    writeRaw(path, "vecchio");
    QVERIFY(SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
    Error error = Error::None;
    const bool wrote = safewrite::writeFile(path, "nuovo", &error);
    SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    QVERIFY(!wrote);
    QCOMPARE(error, Error::NoPermission);
    QCOMPARE(readRaw(path), QByteArray("vecchio"));
    QCOMPARE(entries(tmp->path()), QStringList({"profilo.sav"}));
}

// Hidden and system entries, and names Linux hides, are not listed; the mask ignores case.
void TestWindows::hiddenEntriesAreNotListed()
{
    for (const char *name : {"Anna.sav", "BRUNO.SAV", "nascosto.sav", "sistema.sav", ".punto.sav", "note.txt"})
        writeRaw(tmp->filePath(name), "x");
    QVERIFY(SetFileAttributesW(wide(tmp->filePath("nascosto.sav")).c_str(), FILE_ATTRIBUTE_HIDDEN));
    QVERIFY(SetFileAttributesW(wide(tmp->filePath("sistema.sav")).c_str(), FILE_ATTRIBUTE_SYSTEM));
    for (const char *name : {"classe", ".Trash-1000", "$RECYCLE.BIN"})
        QVERIFY(QDir(tmp->path()).mkdir(name));
    QVERIFY(SetFileAttributesW(wide(tmp->filePath("$RECYCLE.BIN")).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    const DirScan scan = scanDirectory(tmp->path(), {QStringLiteral("*.sav")}, ScanFor::Both);
    QStringList files;
    for (qsizetype i = 0; i < scan.files.size(); ++i)
        files << scan.files.name(i);
    QCOMPARE(files, QStringList({"Anna.sav", "BRUNO.SAV"}));
    QCOMPARE(scan.dirs.size(), 1);
    QCOMPARE(scan.dirs.name(0), QStringLiteral("classe"));
    QVERIFY(isListableDirectory(tmp->filePath("classe")));
    QVERIFY(!isListableDirectory(tmp->filePath("Anna.sav")));
}

// The drive letters in order, each with its label; tools/test-windows.sh maps a drive with the
// label SCUOLA as VELMORA_TEST_DRIVE, and an empty CD drive as VELMORA_EMPTY_DRIVE.
void TestWindows::drivesWithTheirLabels()
{
    QElapsedTimer timer;
    timer.start();
    const QList<drives::Drive> found = drives::list();
    QVERIFY2(timer.elapsed() < 5000, "no drive may keep the list waiting");
    QStringList roots;
    for (const drives::Drive &d : found)
        roots << d.root;
    QVERIFY(roots.contains("C:/"));
    QStringList sorted = roots;
    sorted.sort();
    QCOMPARE(roots, sorted);
    const QString labelled = qEnvironmentVariable("VELMORA_TEST_DRIVE");
    const QString empty = qEnvironmentVariable("VELMORA_EMPTY_DRIVE");
    if (labelled.isEmpty() || empty.isEmpty())
        QSKIP("the labelled and the empty drive are mapped by tools/test-windows.sh");
    const auto text = [&found](const QString &root) {
        for (const drives::Drive &d : found) {
            if (d.root == root)
                return d.text;
        }
        return QStringLiteral("(missing)");
    };
    QCOMPARE(text(labelled + u'/'), labelled + QStringLiteral(" [SCUOLA]"));
    QCOMPARE(text(empty + u'/'), empty);
    QVERIFY(drives::rootContains("c:/", "C:/Users/maestra"));
}

// An installed copy has its uninstaller above the program's folder: profiles go elsewhere,
// even though the teacher may write there. The portable tree keeps them beside the program.
void TestWindows::installedFolderIsNotForProfiles()
{
    QVERIFY(QDir(tmp->path()).mkpath("portatile/programma"));
    QVERIFY(QDir(tmp->path()).mkpath("installato/programma"));
    writeRaw(tmp->filePath("installato/disinstalla.exe"), "MZ");
    QVERIFY(cartelle::lavoroScrivibile(tmp->filePath("portatile/programma")));
    QVERIFY(!cartelle::lavoroScrivibile(tmp->filePath("installato/programma")));
    QVERIFY(!cartelle::lavoroScrivibile(tmp->filePath("manca")));
    // The check leaves nothing behind.
    QCOMPARE(entries(tmp->filePath("portatile/programma")), QStringList());
}

// Opened from Explorer, the program starts in the profile's folder: it moves into its own
// folder, and an empty drive is reported to it rather than asked about in a box.
void TestWindows::startsInTheProgramFolder()
{
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(tmp->path()));
    startup::enterProgramFolder();
    const QString now = QDir::currentPath();
    QDir::setCurrent(previous);
    QCOMPARE(QDir(now).canonicalPath(), QDir(QCoreApplication::applicationDirPath()).canonicalPath());
    QVERIFY(GetErrorMode() & SEM_FAILCRITICALERRORS);
}

// FreeType and Fusion, as on Linux, unless the user names a platform or a style herself.
void TestWindows::drawnAsOnLinux()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray style = qgetenv("QT_STYLE_OVERRIDE");
    char program[] = "velmora";
    char platformOption[] = "-platform";
    char platformValue[] = "windows";
    char styleOption[] = "-style=windowsvista";
    char *plain[] = {program, nullptr};
    char *named[] = {program, platformOption, platformValue, styleOption, nullptr};
    QList<QByteArray> seen;
    for (const auto &[count, arguments] : {std::pair{1, plain}, std::pair{4, named}}) {
        qunsetenv("QT_QPA_PLATFORM");
        qunsetenv("QT_STYLE_OVERRIDE");
        startup::chooseLook(count, arguments);
        seen << qgetenv("QT_QPA_PLATFORM") << qgetenv("QT_STYLE_OVERRIDE");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_STYLE_OVERRIDE", "windows");
    startup::chooseLook(1, plain);
    seen << qgetenv("QT_QPA_PLATFORM") << qgetenv("QT_STYLE_OVERRIDE");
    qputenv("QT_QPA_PLATFORM", platform);
    qputenv("QT_STYLE_OVERRIDE", style);
    QCOMPARE(seen, QList<QByteArray>({"windows:fontengine=freetype", "fusion", "", "", "offscreen", "windows"}));
}

QTEST_GUILESS_MAIN(TestWindows)
#include "tst_windows.moc"
