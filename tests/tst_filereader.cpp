#include "filereader.h"
#include "inifile.h"
#include "profilereader.h"
#include "textfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QByteArray profilo = "[Rossi Anna]\r\ncognome=Rossi\r\nnome=Anna\r\ndata=05-03-2003\r\nanni=3\r\nmesi=5\r\n"
                           "Area1=FKPUZ_ABCDEG\r\nArea2=AAAAAAAAAAAA\r\nArea3=____________\r\nArea4=[\\]^_AAAAAAA\r\n"
                           "Area5=KKKKKKKKKKKK\r\nArea6=LLLLLLLLLLLL\r\nprofilo=Testo del profilo.\r\n";

bool writeFile(const QByteArray &path, const QByteArray &bytes)
{
    QFile f(FileReader::displayPath(path));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// Files from a shared folder may be anything: each is refused at once unless it is a regular
// file of at most 4 MiB, and no file's content can make reading slower than linear.
class TestFileReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void refusesWhatIsNotARegularFile_data();
    void refusesWhatIsNotARegularFile();
    void readsNamesThatAreNotUtf8();
    void folderKeptAnswersAsTheWholeName();
    void manyNamesReadInLinearTime_data();
    void manyNamesReadInLinearTime();

private:
    QByteArray path(const char *name) const { return QFile::encodeName(tmp->path()) + '/' + name; }

    std::unique_ptr<QTemporaryDir> tmp;
};

void TestFileReader::init()
{
    tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp->isValid());
}

void TestFileReader::refusesWhatIsNotARegularFile_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<int>("expected");
    QTest::newRow("profile") << QByteArray("profile") << int(LettoreProfili::Valido);
    QTest::newRow("exactly 4 MiB") << QByteArray("4MiB") << int(LettoreProfili::NonValido);
    QTest::newRow("one byte over 4 MiB") << QByteArray("4MiB+1") << int(LettoreProfili::TroppoGrande);
    QTest::newRow("missing") << QByteArray("missing") << int(LettoreProfili::Mancante);
    QTest::newRow("directory named x.sav") << QByteArray("directory") << int(LettoreProfili::NonRegolare);
#ifdef Q_OS_UNIX
    QTest::newRow("FIFO named x.sav") << QByteArray("fifo") << int(LettoreProfili::NonRegolare);
    QTest::newRow("link to a FIFO") << QByteArray("link to fifo") << int(LettoreProfili::NonRegolare);
    QTest::newRow("link to /dev/zero") << QByteArray("link to zero") << int(LettoreProfili::NonRegolare);
    QTest::newRow("dangling link") << QByteArray("dangling") << int(LettoreProfili::Mancante);
    QTest::newRow("no permission") << QByteArray("unreadable") << int(LettoreProfili::Permesso);
    QTest::newRow("folder that cannot be searched") << QByteArray("unsearchable folder")
                                                    << int(LettoreProfili::Permesso);
    QTest::newRow("folder that can be searched only") << QByteArray("search-only folder")
                                                      << int(LettoreProfili::Valido);
#endif
}

void TestFileReader::refusesWhatIsNotARegularFile()
{
    QFETCH(QByteArray, kind);
    QFETCH(int, expected);
    const bool inFolder = kind.endsWith("folder");
    const QByteArray x = path(inFolder ? "sub/x.sav" : "x.sav");
#ifdef Q_OS_UNIX
    // The temporary folder can be removed again whatever happens below.
    const auto restore = qScopeGuard([&] {
        if (inFolder)
            ::chmod(path("sub").constData(), 0700);
    });
#endif
    if (kind == "profile") {
        QVERIFY(writeFile(x, profilo));
    } else if (kind.startsWith("4MiB")) {
        // A valid profile padded with comments to the size.
        const qint64 size = IniFile::maxFileSize + (kind.endsWith("+1") ? 1 : 0);
        QByteArray bytes = profilo;
        bytes.prepend(QByteArray(size - bytes.size() - 2, ';') + "\r\n");
        QCOMPARE(bytes.size(), size);
        QVERIFY(writeFile(x, bytes));
        if (expected == LettoreProfili::NonValido)
            expected = LettoreProfili::Valido;
    } else if (kind == "directory") {
        QVERIFY(QDir().mkdir(FileReader::displayPath(x)));
    }
#ifdef Q_OS_UNIX
    else if (kind == "fifo") {
        QCOMPARE(::mkfifo(x.constData(), 0600), 0);
    } else if (kind == "link to fifo") {
        QCOMPARE(::mkfifo(path("classe.fifo").constData(), 0600), 0);
        QCOMPARE(::symlink("classe.fifo", x.constData()), 0);
    } else if (kind == "link to zero") {
        QCOMPARE(::symlink("/dev/zero", x.constData()), 0);
    } else if (kind == "dangling") {
        QCOMPARE(::symlink("nowhere.sav", x.constData()), 0);
    } else if (kind == "unreadable" || inFolder) {
        if (::geteuid() == 0)
            QSKIP("root reads every file: run the tests as an ordinary user to check a refused permission");
        if (inFolder)
            QVERIFY(QDir().mkdir(FileReader::displayPath(path("sub"))));
        QVERIFY(writeFile(x, profilo));
        if (inFolder)
            QCOMPARE(::chmod(path("sub").constData(), kind.startsWith("search-only") ? 0100 : 0600), 0);
        else
            QCOMPARE(::chmod(x.constData(), 0), 0);
    }
#endif

    QElapsedTimer timer;
    timer.start();
    LettoreProfili lettore;
    cVelmora r;
    QCOMPARE(int(lettore.carica(x, r)), expected);
    // Within its folder, kept open from one file to the next, the answer is the same: for the
    // first file of the folder, for the next, and after a file from another folder.
    LettoreProfili perCartella;
    perCartella.tieniCartelle(true);
    for (const QByteArray &altro : {QByteArray(), QFile::encodeName(QDir::currentPath()) + "/altrove.sav"}) {
        for (int volta = 0; volta < 2; ++volta)
            QCOMPARE(int(perCartella.carica(x, r)), expected);
        QCOMPARE(int(perCartella.carica(altro.isEmpty() ? path("altro.sav") : altro, r)),
                 int(LettoreProfili::Mancante));
    }
    // The general reader takes the same road: what is refused reads as an empty file.
    const IniFile ini(FileReader::displayPath(x));
    QCOMPARE(ini.sectionNames().isEmpty(), expected != LettoreProfili::Valido);
    qInfo("%s: %lld ms", kind.constData(), timer.elapsed());
}

// Names of every shape, read one after another with the folder kept and by their whole names,
// get the same answers and bytes: the folder changes, comes back, is missing, is a file.
void TestFileReader::folderKeptAnswersAsTheWholeName()
{
    QVERIFY(QDir().mkdir(FileReader::displayPath(path("sub"))));
    QVERIFY(writeFile(path("x.sav"), "x"));
    QVERIFY(writeFile(path("sub/y.sav"), "yy"));
    QVERIFY(QDir::setCurrent(tmp->path()));
    const QList<QByteArray> names = {path("x.sav"),     path("sub/y.sav"), path("x.sav"),   path("sub/"),
                                     path("sub/.."),    path("sub/../x.sav"), path("sub/y.sav"),
                                     path("nowhere/x.sav"), path("nowhere/y.sav"), path("x.sav/y.sav"),
                                     "sub/y.sav",       "x.sav",           "./x.sav",       path("sub//y.sav"),
                                     "/",               path("sub/y.sav")};
    FileReader whole(16);
    FileReader kept(16);
    kept.keepFolders(true);
    for (const QByteArray &name : names) {
        const FileReader::Result expected = whole.read(name);
        QCOMPARE(kept.read(name), expected);
        QCOMPARE(kept.data().toByteArray(), whole.data().toByteArray());
    }
    QCOMPARE(whole.read(path("sub/y.sav")), FileReader::Ok);
    QCOMPARE(whole.data().toByteArray(), QByteArray("yy"));
    QCOMPARE(whole.read(path("sub/")), FileReader::NotRegular);
    QCOMPARE(whole.read(path("nowhere/y.sav")), FileReader::Missing);
}

void TestFileReader::readsNamesThatAreNotUtf8()
{
#ifdef Q_OS_UNIX
    // "café.sav" in Latin-1, as old Windows media hold it: the name is no valid UTF-8.
    const QByteArray latin1 = path("caf\xE9.sav");
    {
        // Created by its bytes: Qt would take the name for UTF-8.
        FILE *f = ::fopen(latin1.constData(), "wb");
        QVERIFY(f);
        QCOMPARE(::fwrite(profilo.constData(), 1, size_t(profilo.size()), f), size_t(profilo.size()));
        ::fclose(f);
    }
    LettoreProfili lettore;
    cVelmora r;
    QCOMPARE(lettore.carica(latin1, r), LettoreProfili::Valido);
    QCOMPARE(r.soggetto.cognome, QStringLiteral("Rossi"));
    QVERIFY(FileReader::displayPath(latin1).endsWith(QString::fromUtf8("caf\xEF\xBF\xBD.sav")));
    // QTemporaryDir cannot name it to remove it.
    QCOMPARE(::unlink(latin1.constData()), 0);
#else
    QSKIP("file names are UTF-16 on this system");
#endif
}

void TestFileReader::manyNamesReadInLinearTime_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Just under 4 MiB each: what a broken or hostile file can hold at most.
    QByteArray keys = "[Rossi Anna]\r\n";
    for (int i = 0; keys.size() < IniFile::maxFileSize - 16; ++i)
        keys += "k" + QByteArray::number(i) + "=1\r\n";
    QByteArray sections;
    for (int i = 0; sections.size() < IniFile::maxFileSize - 16; ++i)
        sections += "[s" + QByteArray::number(i) + "]\r\n";
    QTest::newRow("600,000 keys") << keys;
    QTest::newRow("500,000 sections") << sections;
    // Lines that end in CR alone: the next LF is far away (here nowhere) for every line.
    QTest::newRow("600,000 keys, CR line ends") << crOnly(keys);
}

// Not a benchmark: bounds far above what each takes (30 ms and about a second, in a plain
// build), which a reader that is quadratic in the number of names (minutes on such files)
// cannot meet. Files from outside reach only the profile reader; the general reader serves the
// program's own content, and must still not hang on a broken file.
void TestFileReader::manyNamesReadInLinearTime()
{
    QFETCH(QByteArray, bytes);
    QElapsedTimer timer;
    timer.start();
    cVelmora r;
    QVERIFY(!LettoreProfili::leggi(bytes, r));
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QStringLiteral("profile reader: %1 ms").arg(timer.elapsed())));
    timer.restart();
    const IniFile ini = IniFile::fromData(bytes);
    QVERIFY(!r.caricaProfilo(&ini));
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QStringLiteral("IniFile: %1 ms").arg(timer.elapsed())));
}

QTEST_GUILESS_MAIN(TestFileReader)
#include "tst_filereader.moc"
