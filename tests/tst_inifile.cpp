#include "fulldisk.h"
#include "inifile.h"
#include "safewrite.h"
#include "textcodec.h"

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void readsValues_data();
    void readsValues();
    void listsSectionsAndKeysInFileOrder();
    void missingFileReadsEmpty();
    void oversizedFileReadsAsMissing();
    void cutsLongValues();
    void decodesBothEncodings();
    void writeReplacesInPlaceAndKeepsTheRest();
    void writeCreatesFileAndSection();
    void writeKeepsEveryCharacter_data();
    void writeKeepsEveryCharacter();
    void lineBreaksInValuesBecomeBlanks();
    void nothingReachesDiskBeforeCommit();
    void failedWriteKeepsOldFile();
    void replacingIgnoresOldContent();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void fileSizeLimitKeepsOldFile();
    void failedSyncKeepsOldFile_data();
    void failedSyncKeepsOldFile();

private:
    QTemporaryDir dir;
};

static IniFile parse(const char *text)
{
    return IniFile::fromData(QByteArray(text));
}

void TestIniFile::readsValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QByteArray base = "; commento\r\n[Dati]\r\nNome=Anna\r\n  Spazi  =   con blanks   \r\n"
                            "doppie=\"tra virgolette\"\r\nsingole='apici'\r\nmezza=\"aperta\r\n"
                            "uguale=a=b=c\r\nvuota=\r\nprimo=1\r\nPRIMO=2\r\nsenza uguale\r\n"
                            ";chiave=commento\r\n[Altro]\r\nNome=Bruno\r\n";
    QTest::newRow("plain") << base << "Dati" << "Nome" << "Anna";
    QTest::newRow("section case") << base << "DATI" << "nome" << "Anna";
    QTest::newRow("key case") << base << "dati" << "NOME" << "Anna";
    QTest::newRow("trimmed key and value") << base << "Dati" << "spazi" << "con blanks";
    QTest::newRow("double quotes removed") << base << "Dati" << "doppie" << "tra virgolette";
    QTest::newRow("single quotes removed") << base << "Dati" << "singole" << "apici";
    QTest::newRow("one quote kept") << base << "Dati" << "mezza" << "\"aperta";
    QTest::newRow("equals in value") << base << "Dati" << "uguale" << "a=b=c";
    QTest::newRow("empty value") << base << "Dati" << "vuota" << "";
    QTest::newRow("first occurrence counts") << base << "Dati" << "primo" << "1";
    QTest::newRow("line without equals is no key") << base << "Dati" << "senza uguale" << "";
    QTest::newRow("comment is no key") << base << "Dati" << ";chiave" << "";
    QTest::newRow("other section") << base << "Altro" << "Nome" << "Bruno";
    QTest::newRow("missing section") << base << "Manca" << "Nome" << "";
    QTest::newRow("missing key") << base << "Dati" << "manca" << "";
    QTest::newRow("LF line ends") << QByteArray("[A]\nk=v\nj = w \n") << "A" << "j" << "w";
    QTest::newRow("no final line end") << QByteArray("[A]\r\nk=v") << "A" << "k" << "v";
    QTest::newRow("key before any section ignored") << QByteArray("k=v\r\n[A]\r\n") << "A" << "k" << "";
    QTest::newRow("repeated section: first counts") << QByteArray("[A]\r\nk=1\r\n[B]\r\n[a]\r\nk=2\r\nj=3\r\n")
                                                    << "A" << "j" << "";
    QTest::newRow("blanks around section name") << QByteArray("[  Area uno ]\r\nk=v\r\n") << "area uno" << "k"
                                                << "v";
}

void TestIniFile::readsValues()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const IniFile ini = IniFile::fromData(file);
    QCOMPARE(ini.readString(section, key), expected);
    QCOMPARE(ini.readSection(section).value(key), expected);
}

void TestIniFile::listsSectionsAndKeysInFileOrder()
{
    const IniFile ini = parse("[Zeta]\r\nb=1\r\na=2\r\nB=3\r\nc=4\r\n\r\n[Alfa]\r\n[Mezzo]\r\nx=\r\n[alfa]\r\n");
    QCOMPARE(ini.sectionNames(), QStringList({"Zeta", "Alfa", "Mezzo"}));
    QCOMPARE(ini.keyNames(u"zeta"), QStringList({"b", "a", "c"}));
    QCOMPARE(ini.keyNames(u"Mezzo"), QStringList({"x"}));
    QVERIFY(ini.keyNames(u"Alfa").isEmpty());
    const auto pairs = ini.readSection(u"ZETA").pairs();
    QCOMPARE(pairs.size(), 3);
    QCOMPARE(pairs.at(0), qMakePair(QString("b"), QString("1")));
    QCOMPARE(pairs.at(2), qMakePair(QString("c"), QString("4")));
}

void TestIniFile::missingFileReadsEmpty()
{
    const IniFile ini(dir.filePath("non-esiste.ini"));
    QVERIFY(ini.sectionNames().isEmpty());
    QVERIFY(ini.readString(u"A", u"b").isEmpty());
    QVERIFY(ini.readSection(u"A").isEmpty());
    QVERIFY(IniFile(dir.path()).sectionNames().isEmpty());
}

void TestIniFile::oversizedFileReadsAsMissing()
{
    const QString path = dir.filePath("grande.ini");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[A]\r\nk=v\r\n");
    f.write(QByteArray(IniFile::maxFileSize, ';'));
    f.close();
    QVERIFY(IniFile(path).sectionNames().isEmpty());

    QVERIFY(f.resize(IniFile::maxFileSize));
    QCOMPARE(IniFile(path).readString(u"A", u"k"), QString("v"));
}

void TestIniFile::cutsLongValues()
{
    const QByteArray longValue(3000, 'x');
    const IniFile ini = IniFile::fromData("[A]\r\nk=" + longValue + "\r\nq=\"" + longValue + "\"\r\n");
    QCOMPARE(ini.readString(u"A", u"k"), QString(2047, u'x'));
    QCOMPARE(ini.readString(u"A", u"q"), QString(2047, u'x'));
}

void TestIniFile::decodesBothEncodings()
{
    // Windows-1252: è is 0xE8, € is 0x80, ’ is 0x92.
    const IniFile ansi = IniFile::fromData("[Et\xE0]\r\nv=perch\xE8 \x80 l\x92" "altro\r\n");
    QCOMPARE(ansi.sectionNames(), QStringList({QString::fromUtf8("Età")}));
    QCOMPARE(ansi.readString(QString::fromUtf8("ETÀ"), u"v"), QString::fromUtf8("perché € l’altro").replace(u'é', u'è'));

    const IniFile utf8 = IniFile::fromData("\xEF\xBB\xBF[A]\r\nnome=\xC5\x81ukasz\r\n");
    QCOMPARE(utf8.readString(u"A", u"nome"), QString::fromUtf8("Łukasz"));

    // After the file's mark, a second one is a character of the first line, which is then no
    // section; writing the file and reading it back must not change that.
    IniFile twice = IniFile::fromData("\xEF\xBB\xBF\xEF\xBB\xBF[A]\r\n[B]\r\n");
    QCOMPARE(twice.sectionNames(), QStringList({"B"}));
    twice.writeString("B", "k", "v");
    QCOMPARE(IniFile::fromData(twice.toData()).sectionNames(), QStringList({"B"}));
}

void TestIniFile::writeReplacesInPlaceAndKeepsTheRest()
{
    const QString path = dir.filePath("modifica.ini");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("; intestazione\r\n[Primo]\r\nA=1\r\n; nota\r\nB=2\r\n\r\n[Secondo]\r\nc=3\r\n");
    f.close();

    IniFile ini(path);
    ini.writeString("primo", "b", "nuovo");
    ini.writeInteger("PRIMO", "d", -7);
    ini.writeString("Terzo", "e", "5");
    QVERIFY(ini.commit());

    QFile back(path);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), QByteArray("; intestazione\r\n[Primo]\r\nA=1\r\n; nota\r\nB=nuovo\r\nd=-7\r\n\r\n"
                                        "[Secondo]\r\nc=3\r\n\r\n[Terzo]\r\ne=5\r\n"));
}

void TestIniFile::writeCreatesFileAndSection()
{
    const QString path = dir.filePath("nuovo.ini");
    IniFile ini(path);
    ini.writeString("Rossi Anna", "cognome", "Rossi");
    ini.writeInteger("Rossi Anna", "anni", 3);
    QVERIFY(ini.commit());
    QFile back(path);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), QByteArray("[Rossi Anna]\r\ncognome=Rossi\r\nanni=3\r\n"));

    // A "]" typed in a name: the section reads back under the name's first part, and every key
    // goes into it, not into copies of its header that reading would drop.
    IniFile bracket = IniFile::replacing(dir.filePath("parentesi.ini"));
    bracket.writeString("Ro]ssi Anna", "cognome", "Ro]ssi");
    bracket.writeString("Ro]ssi Anna", "nome", "Anna");
    QCOMPARE(bracket.toData(), QByteArray("[Ro]ssi Anna]\r\ncognome=Ro]ssi\r\nnome=Anna\r\n"));
}

void TestIniFile::writeKeepsEveryCharacter_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("italian") << QString::fromUtf8("Nicolò D'Agostino è qui") << false;
    QTest::newRow("cp1252 extras") << QString::fromUtf8("€ – “virgolette” Šárka") << false;
    QTest::newRow("polish") << QString::fromUtf8("Łukasz") << true;
    QTest::newRow("romanian") << QString::fromUtf8("Ionuț") << true;
    QTest::newRow("chinese") << QString::fromUtf8("王小明") << true;
    QTest::newRow("arabic") << QString::fromUtf8("محمد") << true;
    QTest::newRow("backslash and comma") << QString("a\\b, c;d") << false;
}

void TestIniFile::writeKeepsEveryCharacter()
{
    QFETCH(QString, value);
    QFETCH(bool, utf8);
    const QString path = dir.filePath(QString("car-%1.ini").arg(QTest::currentDataTag()));
    IniFile ini(path);
    ini.writeString(value, "nome", value);
    QVERIFY(ini.commit());

    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QCOMPARE(raw.readAll().startsWith("\xEF\xBB\xBF"), utf8);
    const IniFile back(path);
    QCOMPARE(back.sectionNames(), QStringList({value}));
    QCOMPARE(back.readString(value, u"nome"), value);
}

void TestIniFile::lineBreaksInValuesBecomeBlanks()
{
    IniFile ini = IniFile::replacing(dir.filePath("righe.ini"));
    ini.writeString("A", "testo", "prima\r\nseconda\nterza\r[B]");
    ini.writeString("A", "dopo", "x");
    QVERIFY(ini.commit());
    const IniFile back(dir.filePath("righe.ini"));
    QCOMPARE(back.sectionNames(), QStringList({"A"}));
    QCOMPARE(back.readString(u"A", u"testo"), QString("prima  seconda terza [B]"));
    QCOMPARE(back.readString(u"A", u"dopo"), QString("x"));
}

void TestIniFile::nothingReachesDiskBeforeCommit()
{
    const QString path = dir.filePath("insieme.ini");
    IniFile ini(path);
    ini.writeString("A", "k", "v");
    QVERIFY(!QFile::exists(path));
    QVERIFY(ini.commit());
    QVERIFY(QFile::exists(path));
}

void TestIniFile::failedWriteKeepsOldFile()
{
    const QString missingDir = dir.filePath("manca/profilo.sav");
    IniFile a(missingDir);
    a.writeString("A", "k", "v");
    QVERIFY(!a.commit());
    QCOMPARE(a.errorString(), "Unable to write to " + missingDir);

    IniFile empty = IniFile::replacing(QString());
    empty.writeString("A", "k", "v");
    QVERIFY(!empty.commit());
    QCOMPARE(empty.errorString(), QString("Unable to write to "));

    // The replacement cannot be written (its temporary file's name is too long for the file
    // system, which also fails for root): the old file must stay byte for byte.
    const QString path = dir.filePath(QString(250, u'p'));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("[A]\r\nk=vecchio\r\n");
    old.close();
    IniFile b(path);
    QCOMPARE(b.readString(u"A", u"k"), QString("vecchio"));
    b.writeString("A", "k", "nuovo");
    QVERIFY(!b.commit());
    QCOMPARE(b.errorString(), "Unable to write to " + path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("[A]\r\nk=vecchio\r\n"));
}

void TestIniFile::replacingIgnoresOldContent()
{
    const QString path = dir.filePath("sostituito.ini");
    IniFile first(path);
    first.writeString("Vecchio", "k", "1");
    QVERIFY(first.commit());
    IniFile second = IniFile::replacing(path);
    second.writeString("Nuovo", "k", "2");
    QVERIFY(second.commit());
    QCOMPARE(IniFile(path).sectionNames(), QStringList({"Nuovo"}));
}

void TestIniFile::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<QByteArray>("old"); // null: no file of that name yet
    QTest::newRow("over an old file") << QByteArray("[A]\r\nk=vecchio\r\n");
    QTest::newRow("new name") << QByteArray();
}

void TestIniFile::fullDiskKeepsOldFile()
{
    QFETCH(QByteArray, old);
    FullDisk disk;
    if (!disk.mounted)
        QSKIP(qPrintable(disk.reason));
    const QString path = disk.filePath("profilo.sav");
    if (!old.isNull())
        writeRaw(path, old);
    QVERIFY(disk.fill());

    IniFile ini = IniFile::replacing(path);
    ini.writeString("Rossi Anna", "profilo", QString(300, u'x'));
    QVERIFY(!ini.commit());
    QCOMPARE(ini.errorString(), "Unable to write to " + path);
    QCOMPARE(readRaw(path), old.isNull() ? QByteArray("(missing)") : old);
    // No temporary file is left behind.
    QCOMPARE(disk.files(), old.isNull() ? QStringList({"filler"}) : QStringList({"filler", "profilo.sav"}));
}

// A write refused by the file-size limit (EFBIG) is a real write error that needs no root.
void TestIniFile::fileSizeLimitKeepsOldFile()
{
#ifdef Q_OS_UNIX
    const QString path = dir.filePath("limite.sav");
    writeRaw(path, "[A]\r\nk=vecchio\r\n");
    IniFile ini(path);
    ini.writeString("A", "k", QString(300, u'n'));

    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 64;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool committed = ini.commit();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!committed);
    QCOMPARE(readRaw(path), QByteArray("[A]\r\nk=vecchio\r\n"));
    const QStringList left = QDir(dir.path()).entryList({"limite.sav*", ".limite.sav*"}, QDir::Files | QDir::Hidden);
    QCOMPARE(left, QStringList({"limite.sav"}));
#else
    QSKIP("the file-size limit is a Unix resource limit");
#endif
}

void TestIniFile::failedSyncKeepsOldFile_data()
{
    QTest::addColumn<QByteArray>("old"); // null: no file of that name yet
    QTest::newRow("over an old file") << QByteArray("[A]\r\nk=vecchio\r\n");
    QTest::newRow("new name") << QByteArray();
}

// A disk that takes the bytes but fails to store them (EIO from fsync) must not replace the file.
void TestIniFile::failedSyncKeepsOldFile()
{
    QFETCH(QByteArray, old);
    QTemporaryDir folder;
    const QString path = folder.filePath("profilo.sav");
    if (!old.isNull())
        writeRaw(path, old);
    static qint64 seenSize;
    seenSize = -1;
    safewrite::setSyncFunction([](qintptr handle) {
        // How much reached the temporary file: all of it, before the sync.
#ifdef Q_OS_UNIX
        struct stat st{};
        seenSize = ::fstat(int(handle), &st) == 0 ? qint64(st.st_size) : -1;
#else
        Q_UNUSED(handle);
#endif
        errno = EIO;
        return false;
    });
    IniFile ini = IniFile::replacing(path);
    ini.writeString("A", "k", "nuovo");
    const bool committed = ini.commit();
    safewrite::setSyncFunction(nullptr);

    QVERIFY(!committed);
    QCOMPARE(ini.errorString(), "Unable to write to " + path);
#ifdef Q_OS_UNIX
    QCOMPARE(seenSize, qint64(14));
#endif
    QCOMPARE(readRaw(path), old.isNull() ? QByteArray("(missing)") : old);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             old.isNull() ? QStringList() : QStringList({"profilo.sav"}));

    // With the real sync back, the same file commits.
    QVERIFY(ini.commit());
    QCOMPARE(readRaw(path), QByteArray("[A]\r\nk=nuovo\r\n"));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
