// The teacher's settings: what a settings file of any kind gives, what is written back, and
// when the questions of the first start come again.
#include "preferenze.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

// Each test gets a fresh temporary folder from init, so a settings file left by one test never
// reaches the next; file() names velmora.ini inside it.
class TestPreferenze : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void unusableFileGivesDefaults_data();
    void unusableFileGivesDefaults();
    void unreadableFileGivesDefaults();
    void writtenAndReadBack();
    void garbageIsKeptAndSettingsAdded();
    void answersAreOnlyTheProgramsOwnWords_data();
    void answersAreOnlyTheProgramsOwnWords();
    void questionsAgain_data();
    void questionsAgain();

private:
    QString file() const { return tmp->filePath(QStringLiteral("velmora.ini")); }
    void writeFile(const QByteArray &bytes);
    // Reset by init before every test; replacing it destroys the previous QTemporaryDir, which
    // removes its folder by default.
    std::unique_ptr<QTemporaryDir> tmp;
};

void TestPreferenze::init()
{
    tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp->isValid());
}

// QVERIFY and QCOMPARE in a helper return only from the helper: a failed write is recorded, but
// the calling test goes on to read the file.
void TestPreferenze::writeFile(const QByteArray &bytes)
{
    QFile f(file());
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Each row names what stands at the settings file's place before it is read; the FIFO row exists
// only where mkfifo does.
void TestPreferenze::unusableFileGivesDefaults_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("a folder") << "folder";
#ifdef Q_OS_UNIX
    QTest::newRow("a FIFO") << "fifo";
#endif
    QTest::newRow("too large") << "large";
    QTest::newRow("binary garbage") << "garbage";
    QTest::newRow("empty") << "empty";
}

// Whatever stands at the settings file's place, reading gives the defaults and asks the questions.
void TestPreferenze::unusableFileGivesDefaults()
{
    QFETCH(QString, kind);
    // The folder is made at the settings file's own path, so a directory stands where a file is
    // expected.
    if (kind == u"folder") {
        QVERIFY(QDir().mkpath(file()));
    } else if (kind == u"fifo") {
#ifdef Q_OS_UNIX
        // mkfifo returns 0 once the pipe is made; 0600 gives its owner read and write.
        QCOMPARE(::mkfifo(QFile::encodeName(file()).constData(), 0600), 0);
#endif
    } else if (kind == u"large") {
        // Settings a valid file would hold, past the size a settings file may have.
        QByteArray big = "[documenti]\r\nscuola=Rodari\r\n[stampa]\r\nrisposto=1\r\ncolori=1\r\n";
        // The padding alone is maxFileSize bytes, so with the settings in front the file passes
        // that size by the settings' length, though every setting in it is valid.
        big.append(QByteArray(Impostazioni::maxFileSize, ';'));
        writeFile(big);
    } else if (kind == u"garbage") {
        QByteArray bytes;
        // 131 is odd, so every run of 256 consecutive values of i gives each byte value once: the
        // 4096 bytes hold all 256 values sixteen times over.
        for (int i = 0; i < 4096; ++i)
            bytes.append(char((i * 131 + 7) % 256));
        writeFile(bytes);
    } else if (kind == u"empty") {
        writeFile(QByteArray());
    }
    const Impostazioni settings(file());
    const preferenze::Intestazione heading = preferenze::intestazione(settings);
    QCOMPARE(heading.scuola, QString());
    QCOMPARE(heading.sezione, QString());
    QCOMPARE(heading.annoScolastico, QString());
    QCOMPARE(heading.insegnanti, QString());
    const preferenze::Stampa printing = preferenze::stampa(settings);
    QCOMPARE(printing.risposto, false);
    QCOMPARE(printing.colori, false);
    // Nothing answered means the first-start questions are asked, even with a printer present.
    QVERIFY(preferenze::domandeNecessarie(printing, {QStringLiteral("Aula")}));
    // 0.0 is how an automatic scale reads back, as writtenAndReadBack shows.
    QCOMPARE(preferenze::scala(settings), 0.0);
}

void TestPreferenze::unreadableFileGivesDefaults()
{
#ifdef Q_OS_UNIX
    writeFile("[documenti]\r\nscuola=Rodari\r\n[stampa]\r\nrisposto=1\r\ncolori=1\r\n");
    // Write-only for its owner: the file exists and holds valid settings but cannot be read.
    QVERIFY(QFile::setPermissions(file(), QFile::WriteOwner));
    // access checks with the real user's rights; if it still grants reading, as for root, the
    // permission bits cannot hide the file and the test is skipped.
    if (::access(QFile::encodeName(file()).constData(), R_OK) == 0)
        QSKIP("permissions are not enforced for this user (root): the unprivileged run of this test covers it");
    Impostazioni settings(file());
    QCOMPARE(preferenze::intestazione(settings).scuola, QString());
    QCOMPARE(preferenze::stampa(settings).risposto, false);
    // A file she may not read is never written over.
    QVERIFY(!preferenze::salvaScala(settings, 2));
    // Reading is allowed again only so the bytes can be compared with those first written.
    QVERIFY(QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner));
    QFile f(file());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("[documenti]\r\nscuola=Rodari\r\n[stampa]\r\nrisposto=1\r\ncolori=1\r\n"));
#else
    QSKIP("POSIX permissions");
#endif
}

void TestPreferenze::writtenAndReadBack()
{
    {
        Impostazioni settings(file());
        preferenze::Intestazione heading;
        heading.scuola = QStringLiteral("Scuola dell'infanzia \"Gianni Rodari\"");
        heading.sezione = QStringLiteral("Sezione Girasoli");
        heading.annoScolastico = QStringLiteral("2026/2027");
        heading.insegnanti = QStringLiteral("Anna Bianchi,\nLucia Verdi"); // a line break becomes a blank
        QVERIFY(preferenze::salvaIntestazione(settings, heading));
        preferenze::Stampa printing;
        printing.risposto = true;
        printing.stampante = QStringLiteral("Aula insegnanti");
        printing.colori = true;
        QVERIFY(preferenze::salvaStampa(settings, printing));
        QVERIFY(preferenze::salvaScala(settings, 1.5));
    }
    const Impostazioni again(file());
    const preferenze::Intestazione heading = preferenze::intestazione(again);
    QCOMPARE(heading.scuola, QStringLiteral("Scuola dell'infanzia \"Gianni Rodari\""));
    QCOMPARE(heading.sezione, QStringLiteral("Sezione Girasoli"));
    QCOMPARE(heading.annoScolastico, QStringLiteral("2026/2027"));
    QCOMPARE(heading.insegnanti, QStringLiteral("Anna Bianchi, Lucia Verdi"));
    const preferenze::Stampa printing = preferenze::stampa(again);
    QCOMPARE(printing.risposto, true);
    QCOMPARE(printing.stampante, QStringLiteral("Aula insegnanti"));
    QCOMPARE(printing.colori, true);
    QCOMPARE(preferenze::scala(again), 1.5);

    // Automatic is written as a word, and reads back as automatic.
    Impostazioni settings(file());
    QVERIFY(preferenze::salvaScala(settings, 0));
    // The raw value of key scala in section schermo is checked here, not only how it reads back.
    QCOMPARE(Impostazioni(file()).valore(QStringLiteral("schermo"), QStringLiteral("scala")), QStringLiteral("auto"));
    QCOMPARE(preferenze::scala(Impostazioni(file())), 0.0);
}

void TestPreferenze::garbageIsKeptAndSettingsAdded()
{
    // The file's only line is neither a section nor a key; saving into it must still succeed and
    // read back.
    writeFile("qualcosa che non è un file di impostazioni\r\n");
    Impostazioni settings(file());
    preferenze::Stampa printing;
    printing.risposto = true;
    QVERIFY(preferenze::salvaStampa(settings, printing));
    const preferenze::Stampa read = preferenze::stampa(Impostazioni(file()));
    QCOMPARE(read.risposto, true);
    // Only risposto was set, so the printer reads back empty and colours off.
    QCOMPARE(read.stampante, QString());
    QCOMPARE(read.colori, false);
}

// Only the program's own words count: a word such as sì in place of 1 leaves both flags off, while
// blanks around key and value are allowed.
void TestPreferenze::answersAreOnlyTheProgramsOwnWords_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("colours");
    QTest::newRow("answered, colours") << QByteArray("risposto=1\r\ncolori=1") << true << true;
    QTest::newRow("answered, black and white") << QByteArray("risposto=1\r\ncolori=0") << true << false;
    QTest::newRow("blanks around") << QByteArray("risposto = 1 \r\ncolori= 1") << true << true;
    // risposto=0 turns colori off as well, though the file says 1.
    QTest::newRow("not answered") << QByteArray("risposto=0\r\ncolori=1") << false << false;
    // A missing colori drops risposto too: the answer counts only with both keys.
    QTest::newRow("colours missing") << QByteArray("risposto=1") << false << false;
    QTest::newRow("colours a word") << QByteArray("risposto=1\r\ncolori=sì") << false << false;
    QTest::newRow("answer a word") << QByteArray("risposto=sì\r\ncolori=1") << false << false;
}

void TestPreferenze::answersAreOnlyTheProgramsOwnWords()
{
    QFETCH(QByteArray, section);
    QFETCH(bool, answered);
    QFETCH(bool, colours);
    // Every row has a printer line and its own lines after it, all ending in CR LF.
    writeFile("[stampa]\r\nstampante=Aula\r\n" + section + "\r\n");
    const preferenze::Stampa printing = preferenze::stampa(Impostazioni(file()));
    QCOMPARE(printing.risposto, answered);
    QCOMPARE(printing.colori, colours);
}

// The questions return when nothing was answered, or when a named printer is not among those
// present; an empty name, the default printer, never asks again.
void TestPreferenze::questionsAgain_data()
{
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<bool>("ask");
    const QStringList two{QStringLiteral("Aula"), QStringLiteral("Segreteria")};
    QTest::newRow("never answered") << false << QString() << two << true;
    QTest::newRow("the default printer") << true << QString() << two << false;
    QTest::newRow("the default printer, none present") << true << QString() << QStringList() << false;
    QTest::newRow("a printer still there") << true << QStringLiteral("Segreteria") << two << false;
    QTest::newRow("the printer is gone") << true << QStringLiteral("Biblioteca") << two << true;
    // Names are compared with case: aula does not match Aula.
    QTest::newRow("names differ in case") << true << QStringLiteral("aula") << two << true;
    // With no printers present a named one counts as gone, unlike the default-printer row with
    // none present.
    QTest::newRow("no printers left") << true << QStringLiteral("Aula") << QStringList() << true;
}

void TestPreferenze::questionsAgain()
{
    QFETCH(bool, answered);
    QFETCH(QString, printer);
    QFETCH(QStringList, present);
    QFETCH(bool, ask);
    preferenze::Stampa remembered;
    remembered.risposto = answered;
    remembered.stampante = printer;
    QCOMPARE(preferenze::domandeNecessarie(remembered, present), ask);
}

QTEST_GUILESS_MAIN(TestPreferenze)
#include "tst_preferenze.moc"
