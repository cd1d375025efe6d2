/*
 * Tests the velmora-report program in two ways. run() calls report::esegui in process, with output
 * going into byte arrays. lancia() and QProcess start the built executable, which lets the tests
 * check exit statuses, standard error lines, full disks, closed pipes and memory limits.
 * initTestCase builds a temporary tree holding an application folder and three files most tests
 * share: anna, luca and a broken one; profile() writes each profile through cVelmora and IniFile.
 * Expected bytes come from fixture files under VELMORA_TEST_DATA. Some tests change appDir, the
 * current directory or files in the temporary folder, and restore or remove them afterwards.
 */
#include "fulldisk.h"
#include "inifile.h"
#include "record.h"
#include "regole.h"
#include "report.h"
#include "testpaths.h"

#include <QBuffer>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>
#include <thread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// QTest runs each private slot in declaration order, and a slot ending in _data fills the rows for
// the slot of the same name, so files left by earlier slots can be seen by later ones.
class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pinnedBytes_data();
    void pinnedBytes();
    void textEncodersAgreeWithQt_data();
    void textEncodersAgreeWithQt();
    void jsonHasTheWholeGroup();
    void jsonWritesEveryNumberAsItIs();
    void csvOpensInASpreadsheet();
    void birthDateAndNotes();
    void textUsesProfileSentences();
    void textShowsKeysWithoutProfileTexts();
    void refusedFilesPrintNothing();
    void usage_data();
    void usage();
    void binaryExitStatuses();
    void versionAndHelp();
    void unreadableFilesSayWhy_data();
    void unreadableFilesSayWhy();
    void filesFrom_data();
    void filesFrom();
    void latin1NameIsRead_data();
    void latin1NameIsRead();
    void writeErrorsFail_data();
    void writeErrorsFail();
    void refusalAfterStreamingTakesOutputBack();
    void fileOpenedReadWriteKeepsItsBytes_data();
    void fileOpenedReadWriteKeepsItsBytes();
    void listIsReadInBoundedPieces_data();
    void listIsReadInBoundedPieces();
    void anonymousInEveryForm();

private:
    QString profile(const QString &name, const QString &cognome, const QString &nome, int mesi, int valore);
    int run(const QStringList &args, QByteArray &out, QByteArray &err);
    QByteArray fixture(const QString &name);

    // Root of every file the tests write; it lives as long as the test object, so files made in
    // initTestCase stay for all slots.
    QTemporaryDir dir;
    QString appDir;
    // Paths returned by profile(); each is empty if saving that profile failed.
    QString anna;
    QString luca;
    // Path of a file holding one section and one key, which the report refuses as "profilo non
    // valido".
    QString broken;
};

// Builds five areas of twelve values each: area k, place i holds valore + k + i % 3, so valore 10
// gives area 1 the values 10, 11, 12 four times. It then computes area 6 and sets the age to 3
// years and mesi months, the date to 14-11-2026 and a text quoting the first name. Returns the
// path, or an empty string if commit fails.
QString TestReport::profile(const QString &name, const QString &cognome, const QString &nome, int mesi, int valore)
{
    cVelmora r;
    r.soggetto.impostaSoggetto(cognome, nome);
    r.soggetto.impostaEta(3, static_cast<qint16>(mesi));
    r.impostaData("14-11-2026");
    for (int k = 0; k < 5; ++k) {
        QStringList valori;
        for (int i = 0; i < 12; ++i)
            valori.append(QString::number(qMin(30, valore + k + (i % 3))));
        r.memorizzaValori(k, valori);
    }
    r.calcolaArea6();
    r.impostaProfilo(QString::fromUtf8("Profilo di %1: \"buono\".").arg(nome));
    const QString path = dir.filePath(name);
    IniFile ini = IniFile::replacing(path);
    r.salvaProfilo(ini);
    return ini.commit() ? path : QString();
}

void TestReport::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath("velmora/programma"));
    // appDir ends with a slash and sits inside velmora/, so textUsesProfileSentences can put
    // profili.ini one folder above it and prog.ini inside it.
    appDir = dir.filePath("velmora/programma/");
    anna = profile("anna.sav", "Rossi", "Anna", 5, 10);
    // The surname holds an apostrophe, a semicolon and a letter past Latin-1, and the first name
    // starts with "=", which the CSV must not let become a formula.
    luca = profile("luca.sav", QString::fromUtf8("Dell'Orto; Łukasz"), "=Luca", 8, 20);
    broken = dir.filePath("rotto.sav");
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // One section with one key is not a whole profile, so every run naming this file fails with
    // status 1.
    f.write("[X]\r\nanni=4\r\n");
    // Opening for writing creates an empty file, which usage_data passes as a list that names no
    // profile.
    QFile empty(dir.filePath("vuoto.txt"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
}

// Reads a file from the report test data; if the file cannot be opened the result is an empty
// array, and the comparison that uses it then fails.
QByteArray TestReport::fixture(const QString &name)
{
    QFile file(QStringLiteral(VELMORA_TEST_DATA "/report/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

namespace {

// Outcome of one process run; status stays -1 and both arrays stay empty if the program did not
// start, did not finish in time or did not exit normally.
struct Risultato
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the built program. Standard input gets the bytes given, then its end; prepare may
// redirect the process before it starts.
Risultato lancia(const QStringList &args, const QString &cwd = QString(), const QByteArray &input = QByteArray(),
                 const std::function<void(QProcess &)> &prepare = {}, const QString &programma = VELMORA_REPORT_EXE)
{
    QProcess p;
    if (!cwd.isEmpty())
        p.setWorkingDirectory(cwd);
    // prepare runs before start, so the redirections and environment it sets apply to the child.
    if (prepare)
        prepare(p);
    p.start(programma, args);
    Risultato r;
    if (!p.waitForStarted(30000))
        return r;
    // Closing the write channel after the input gives the child an end of file, which runs reading
    // the list from "-" need in order to stop.
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace

// Runs the report in process. Arguments go in as UTF-8 bytes, the report goes into out through a
// DestinazioneDispositivo over a QBuffer, error text goes into err, and the status report::esegui
// returns is passed back. appDir is read at each call, so one test can point it elsewhere for a
// single run.
int TestReport::run(const QStringList &args, QByteArray &out, QByteArray &err)
{
    QBuffer o(&out);
    QBuffer e(&err);
    o.open(QIODevice::WriteOnly);
    e.open(QIODevice::WriteOnly);
    QList<QByteArray> bytes;
    for (const QString &a : args)
        bytes.append(a.toUtf8());
    report::DestinazioneDispositivo destinazione(o);
    return report::esegui(bytes, appDir, destinazione, e);
}

// Each row names a data folder, the options and the fixture holding the exact expected bytes; rows
// other than "gruppo" take every .sav file in their folder.
void TestReport::pinnedBytes_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("expected");
    QTest::newRow("json") << "gruppo" << QStringList{"--json"} << "atteso.json";
    QTest::newRow("csv") << "gruppo" << QStringList{"--csv"} << "atteso.csv";
    QTest::newRow("text") << "gruppo" << QStringList() << "atteso.txt";
    QTest::newRow("class json") << "classe" << QStringList{"--json"} << "atteso-classe.json";
    QTest::newRow("class csv") << "classe" << QStringList{"--csv"} << "atteso-classe.csv";
    QTest::newRow("class text") << "classe" << QStringList() << "atteso-classe.txt";
    QTest::newRow("class anonymous json") << "classe" << QStringList{"--json", "--anonimo"}
                                          << "atteso-classe-anonimo.json";
    QTest::newRow("class anonymous csv") << "classe" << QStringList{"--csv", "--anonimo"}
                                         << "atteso-classe-anonimo.csv";
}

// The fixture group holds quotes, backslashes, a control character, a CR inside a name, a
// leading "=" and "-", a semicolon in a file name, UTF-8 and Windows-1252 profiles, negative
// months and a profile without an opening key. The class is the sample class with two profiles
// written by hand: a date of birth and notes, keys in other cases, blanks around "=", a
// comment, a repeated key, a quoted text, LF and CR line ends, a date with "/" and one digit.
void TestReport::pinnedBytes()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, options);
    QFETCH(QString, expected);
    const QString data = QStringLiteral(VELMORA_TEST_DATA "/report/");
    QFile file(data + expected);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList files = {"anna.sav", "luca.sav", "=verdi;1.sav", "neri.sav"};
    // Class folders are listed from disk, so the names and their order come from the folder rather
    // than from the fixed list.
    if (folder != "gruppo") {
        files = QDir(data + folder).entryList({"*.sav"}, QDir::Files);
        files.sort(); // by code point, as the expected bytes were written
        // Any other count of files fails here, before the byte comparison.
        QCOMPARE(files.size(), 27);
    }
    const QStringList args = options + files;
    const QString cwd = QDir::currentPath();
    // The names are relative, so the current directory moves into the data folder for the run. It
    // is set back before any check, because a failing QCOMPARE returns at once.
    QVERIFY(QDir::setCurrent(data + folder));
    QByteArray out, err;
    const QString savedAppDir = appDir;
    // The data's own programma folder supplies the application files for this run only; appDir is
    // restored right after, so later tests keep the temporary one.
    appDir = data + "programma/";
    const int status = run(args, out, err);
    appDir = savedAppDir;
    QDir::setCurrent(cwd);
    QCOMPARE(status, 0);
    QCOMPARE(err, QByteArray());
    QCOMPARE(out, file.readAll());
}

// Characters that need escaping or more than one byte, including lone surrogates that a QString
// can hold but UTF-8 cannot.
void TestReport::textEncodersAgreeWithQt_data()
{
    QTest::addColumn<QString>("special");
    QTest::newRow("Latin-1 letter") << QString::fromUtf8("è");
    QTest::newRow("letter past Latin-1") << QString::fromUtf8("Ł");
    QTest::newRow("character of three bytes") << QString::fromUtf8("€");
    QTest::newRow("surrogate pair") << QString::fromUtf8("😀");
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D));
    QTest::newRow("lone low surrogate") << QString(QChar(0xDE00));
    QTest::newRow("control character") << QString(QChar(0x01));
    QTest::newRow("line break") << QStringLiteral("\n");
    QTest::newRow("quote") << QStringLiteral("\"");
    QTest::newRow("backslash") << QStringLiteral("\\");
    QTest::newRow("DEL") << QString(QChar(0x7F));
}

// The encoders take sixteen plain characters at a time: a special one at every place of a
// text, before, inside and after such a run, and long texts through the smallest buffer, give
// what Qt itself makes of the text (a lone surrogate is "?", as QString::toUtf8() writes it).
void TestReport::textEncodersAgreeWithQt()
{
    QFETCH(QString, special);
    // True only for the two single-surrogate rows; the surrogate pair has size 2 and is encoded
    // whole.
    const bool lone = special.size() == 1 && special.front().isSurrogate();
    const QString ascii = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOP");
    QStringList texts;
    // Puts the special character at each of the 41 places in a 40-letter text, from before the
    // first letter to after the last.
    for (int at = 0; at <= 40; ++at)
        texts.append(ascii.left(at) + special + ascii.mid(at, 40 - at));
    // Two specials, fifteen plain letters, then a special: the plain run between them is one short
    // of sixteen.
    texts.append(special + special + ascii.left(15) + special);
    QString lungo;
    // Plain runs of lungo.size() % 37 letters, each followed by the special, until the text is at
    // least five times the smallest buffer, so the runs cross the buffer's end at many offsets.
    while (lungo.size() < 5 * report::Uscita::capacitaMinima)
        lungo += ascii.left(lungo.size() % 37) + special;
    texts.append(lungo);
    for (const QString &t : std::as_const(texts)) {
        QByteArray utf8, json;
        QBuffer b1(&utf8), b2(&json);
        b1.open(QIODevice::WriteOnly);
        b2.open(QIODevice::WriteOnly);
        report::DestinazioneDispositivo d1(b1), d2(b2);
        {
            // Both encoders use the smallest capacity, so even short texts fill and flush the
            // buffer; the inner scope ends them after chiudi and before the arrays are compared.
            report::Uscita u1(d1, report::Uscita::capacitaMinima), u2(d2, report::Uscita::capacitaMinima);
            u1.utf8(t);
            u2.jsonTesto(t);
            QVERIFY(u1.chiudi() && u2.chiudi());
        }
        QCOMPARE(utf8, t.toUtf8());
        // The bytes are wrapped in brackets so Qt parses the string as the first element of an
        // array.
        const QJsonDocument doc = QJsonDocument::fromJson("[" + json + "]");
        QVERIFY2(doc.isArray(), json.left(200).constData());
        QString atteso = t;
        // replace changes every occurrence, including both specials in the text built with two of
        // them.
        if (lone)
            atteso.replace(special, QStringLiteral("?"));
        QCOMPARE(doc.array().at(0).toString(), atteso);
        // Only ASCII specials go on to the file-name encoder, because toLatin1 would not keep the
        // other characters as they are.
        if (special.front().unicode() >= 0x80)
            continue;
        // An ASCII file name goes through the same encoder as bytes.
        const QByteArray nome = t.toLatin1();
        QByteArray nomeJson;
        QBuffer b3(&nomeJson);
        b3.open(QIODevice::WriteOnly);
        report::DestinazioneDispositivo d3(b3);
        report::Uscita u3(d3, report::Uscita::capacitaMinima);
        u3.jsonNome(nome);
        QVERIFY(u3.chiudi());
        QCOMPARE(QJsonDocument::fromJson("[" + nomeJson + "]").array().at(0).toString(), t);
    }
}

void TestReport::jsonHasTheWholeGroup()
{
    QByteArray out, err;
    QCOMPARE(run({"--json", anna, luca}, out, err), 0);
    QVERIFY(err.isEmpty());
    // The output must begin with exactly these bytes, so key order and spacing are part of the
    // format, not only the parsed content.
    QVERIFY(out.startsWith("{\"versione\": 1, \"profili\": [{\"file\": "));
    QJsonParseError parseError;
    const QJsonObject root = QJsonDocument::fromJson(out, &parseError).object();
    QCOMPARE(parseError.error, QJsonParseError::NoError);

    const QJsonArray profili = root.value("profili").toArray();
    QCOMPARE(profili.size(), 2);
    const QJsonObject a = profili.at(0).toObject();
    QCOMPARE(a.value("file").toString(), anna);
    QCOMPARE(a.value("cognome").toString(), QString("Rossi"));
    QCOMPARE(root.value("versione").toInt(), 1);
    QCOMPARE(a.value("data").toString(), QString("2026-11-14"));
    QCOMPARE(a.value("anni").toInt(), 3);
    QCOMPARE(a.value("mesi").toInt(), 5);
    QCOMPARE(a.value("profilo").toString(), QString("Profilo di Anna: \"buono\"."));
    const QJsonArray aree = a.value("aree").toArray();
    QCOMPARE(aree.size(), 6);
    // Area 1 of Anna: 10, 11, 12 four times: total 132, mean 11.
    QCOMPARE(aree.at(0).toObject().value("valori").toArray().at(2).toInt(), 12);
    QCOMPARE(aree.at(0).toObject().value("totale").toInt(), 132);
    QCOMPARE(aree.at(0).toObject().value("media").toInt(), 11);
    // 132 at 5 months is in the second band (120-159): p2. Area 5 (14, 15, 16): 180 -> p9.
    const QJsonArray chiaviAree = a.value("chiaviAree").toArray();
    QCOMPARE(chiaviAree.size(), 5);
    QCOMPARE(chiaviAree.at(0).toString(), QString("p2"));
    QCOMPARE(chiaviAree.at(4).toString(), QString("p9"));
    // Means 11..15, S = 65 at 5 months: p9; area 6 mean 12 (12 13 13 12 14 14 13 13 13 14 13 14 -> 158 / 12 = 13).
    QCOMPARE(a.value("chiaviGenerale").toArray().at(0).toString(), QString("p9"));
    QCOMPARE(a.value("chiaviGenerale").toArray().last().toString(), QString("p12"));
    QCOMPARE(profili.at(1).toObject().value("cognome").toString(), QString::fromUtf8("Dell'Orto; Łukasz"));

    const QJsonObject v = root.value("verifica").toObject();
    QCOMPARE(v.value("numProfili").toInt(), 2);
    // Luca's area 1 holds 20, 21 and 22, mean 21, so the group mean is (11 + 21) / 2 = 16.
    QCOMPARE(v.value("medie").toArray().at(0).toInt(), (11 + 21) / 2);
    // 120 is two profiles times the 60 values profile() stores in its five areas.
    int totalCounts = 0;
    for (const QJsonValue &c : v.value("scansioni").toArray())
        totalCounts += c.toInt();
    QCOMPARE(totalCounts, 120);
    QVERIFY(!v.value("chiaviStatisticaAree").toArray().isEmpty());
    QVERIFY(v.contains("chiaviStatisticaScansioni"));
}

namespace {

// The rows as a spreadsheet's import splits them with tab, comma and semicolon all taken for
// separators and the double quote for the text delimiter (a doubled one inside is one quote).
QList<QStringList> spreadsheetRows(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes, a doubled quote adds one quote and skips the second; a single quote
            // ends the quoted part but not the field.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';' || c == u',' || c == u'\t') {
            row.append(field);
            field.clear();
        } else if (c == u'\r' || c == u'\n') {
            // CR LF counts as one line end, and a lone CR or LF also ends the row.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    // A last row without a line end is kept; after a final line end nothing is left, so no empty
    // row is added.
    if (!field.isEmpty() || !row.isEmpty()) {
        row.append(field);
        rows.append(row);
    }
    return rows;
}

} // namespace

// A profile with a date of birth gives its real age in the JSON and the CSV; its notes, in sections after the
// profile's, change nothing of what the report writes.
void TestReport::birthDateAndNotes()
{
    QFile original(anna);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    const QString conNascita = dir.filePath("anna-nascita.sav");
    QFile f(conNascita);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Anna: 3 years 5 months on 14-11-2026.
    f.write(bytes + "nascita=13-06-2023\r\n\r\n[Area1]\r\nnote=Gioca.\r\n[Area2]\r\nnote=Corre.\r\n");
    f.close();
    QByteArray out, err;
    QCOMPARE(run({"--json", conNascita}, out, err), 0);
    const QJsonObject p = QJsonDocument::fromJson(out).object().value("profili").toArray().at(0).toObject();
    QCOMPARE(p.value("nascita").toString(), QString("2023-06-13"));
    QCOMPARE(p.value("eta").toString(), QString("3 anni e 5 mesi"));
    QCOMPARE(p.value("mesi").toInt(), 5);
    QByteArray plain;
    QCOMPARE(run({"--json", anna}, plain, err), 0);
    // Without a date of birth the JSON has no nascita key at all, not an empty one.
    QVERIFY(!plain.contains("nascita"));
    for (const QString &format : {QString("--csv"), QString()}) {
        QByteArray a, b;
        QCOMPARE(run(format.isEmpty() ? QStringList({anna}) : QStringList({format, anna}), a, err), 0);
        QCOMPARE(run(format.isEmpty() ? QStringList({conNascita}) : QStringList({format, conNascita}), b, err), 0);
        // The file name is the other expected difference, so it is swapped back before the whole
        // outputs are compared, for CSV and text alike.
        QString withBirth = QString::fromUtf8(b).replace("anna-nascita.sav", "anna.sav");
        // The CSV's last two columns hold the date of birth and the real age; nothing else moves.
        if (!format.isEmpty()) {
            // Without a date of birth the last two fields are empty, which leaves two separators
            // before the line end.
            QVERIFY2(a.endsWith(";;\r\n"), a.constData());
            QVERIFY2(withBirth.endsWith(QString::fromUtf8(";2023-06-13;3 anni e 5 mesi\r\n")), b.constData());
            withBirth.replace(QString::fromUtf8(";2023-06-13;3 anni e 5 mesi\r\n"), ";;\r\n");
        }
        QCOMPARE(withBirth, QString::fromUtf8(a));
    }
}

// Scores and totals are written from tables and in pieces of known size: every value a score's
// byte can hold, and totals, months and ages of any length, read back as they were.
void TestReport::jsonWritesEveryNumberAsItIs()
{
    cVelmora p;
    p.soggetto.impostaSoggetto("Rossi", "Anna");
    // Years and months sit at the two ends of qint16, so the written numbers are as long as they
    // get, one of them with a minus sign.
    p.soggetto.impostaEta(-32768, 32767);
    p.impostaData("14-11-2026");
    p.impostaProfilo("Testo.");
    // Each length at both its ends in the first area, others spread over the byte in the rest.
    const int valori[cArea::numVoci] = {0, 9, 10, 99, 100, 255, 1, 30, 57, 199, 200, 128};
    for (int k = 0; k < cVelmora::numAree; ++k) {
        for (int i = 0; i < cArea::numVoci; ++i)
            p.aree[k].valori[i] = quint8((valori[(i + k) % cArea::numVoci] + 37 * k) % 256);
    }
    // Totals and means come from the profile's own code, and the JSON must repeat whatever values
    // it gives.
    for (cArea &a : p.aree) {
        a.calcolaTotale();
        a.calcolaMedia();
    }
    QByteArray json;
    QBuffer buffer(&json);
    buffer.open(QIODevice::WriteOnly);
    report::DestinazioneDispositivo destinazione(buffer);
    {
        report::Uscita u(destinazione, report::Uscita::capacitaMinima);
        // Many profiles through the smallest buffer: the pieces meet its end at every offset.
        for (int i = 0; i < 64; ++i)
            report::profiloJson(u, "a.sav", p, true);
        QVERIFY(u.chiudi());
    }
    // The 64 copies are identical, so the output must be one copy repeated; a piece lost or
    // doubled at the buffer's end breaks the equality.
    const QByteArray uno = json.left(json.size() / 64);
    QCOMPARE(json, uno.repeated(64));
    const QJsonObject o = QJsonDocument::fromJson(uno).object();
    QCOMPARE(o.value("anni").toInt(), -32768);
    QCOMPARE(o.value("mesi").toInt(), 32767);
    const QJsonArray aree = o.value("aree").toArray();
    QCOMPARE(aree.size(), 6);
    for (int k = 0; k < cVelmora::numAree; ++k) {
        const QJsonObject a = aree.at(k).toObject();
        QCOMPARE(a.value("totale").toInt(), int(p.aree[k].totale));
        QCOMPARE(a.value("media").toInt(), int(p.aree[k].media));
        const QJsonArray valori = a.value("valori").toArray();
        QCOMPARE(valori.size(), cArea::numVoci);
        for (int i = 0; i < cArea::numVoci; ++i)
            QCOMPARE(valori.at(i).toInt(), int(p.aree[k].valori[i]));
    }
}

void TestReport::csvOpensInASpreadsheet()
{
    // The surname holds a comma and the first name a tab and quotes, each of them a separator or
    // delimiter to spreadsheetRows.
    const QString ada = profile("ada.sav", "Bianchi, Verdi", "Ada\t\"Bea\"", 6, 15);
    QByteArray out, err;
    QCOMPARE(run({"--csv", anna, luca, ada}, out, err), 0);
    // The output starts with the UTF-8 byte order mark, which is cut off before splitting.
    QVERIFY(out.startsWith("\xEF\xBB\xBF"));
    QVERIFY(out.endsWith("\r\n"));
    const QList<QStringList> rows = spreadsheetRows(QString::fromUtf8(out.mid(3)));
    // One header row, then one row per profile.
    QCOMPARE(rows.size(), 4);
    const QStringList aree = {"Il sé e l'altro", "Il corpo e il movimento", "I discorsi e le parole",
                              "La conoscenza del mondo", "Immagini, suoni, colori", "Prerequisiti"};
    QStringList header = {"File", "Cognome", "Nome", "Data", "Anni", "Mesi"};
    // Six fixed columns, six means, six totals, then the date of birth and the real age: 20
    // columns, and every row must have as many.
    for (const QString &campo : {QString("Media - "), QString("Totale - ")})
        for (const QString &area : aree)
            header.append(campo + area);
    header << "Data di nascita" << QString::fromUtf8("Età reale");
    QCOMPARE(rows.at(0), header);
    // The date in ISO 8601, which a spreadsheet takes for a date.
    QCOMPARE(rows.at(1).mid(0, 12), QStringList({anna, "Rossi", "Anna", "2026-11-14", "3", "5", "11", "12", "13",
                                                 "14", "15", "13"}));
    // Each of Anna's areas holds m - 1, m and m + 1 four times, so the total is 12 × m: from 132
    // for mean 11 to 180 for mean 15.
    QCOMPARE(rows.at(1).mid(12, 5), QStringList({"132", "144", "156", "168", "180"}));
    // A separator inside a name stays in its field; a leading "=" cannot become a formula.
    QCOMPARE(rows.at(2).mid(0, 4), QStringList({luca, QString::fromUtf8("Dell'Orto; Łukasz"), "'=Luca", "2026-11-14"}));
    QCOMPARE(rows.at(3).mid(0, 3), QStringList({ada, "Bianchi, Verdi", "Ada\t\"Bea\""}));
    for (const QStringList &row : rows)
        QCOMPARE(row.size(), header.size());
    // Removed so that later tests see only the shared profiles.
    QFile::remove(ada);
}

void TestReport::textUsesProfileSentences()
{
    // The sentence file goes one folder above appDir and the catalogue goes inside it; both are
    // removed at the end, so later tests print keys instead of sentences.
    QFile profili(dir.filePath("velmora/profili.ini"));
    QVERIFY(profili.open(QIODevice::WriteOnly));
    profili.write("[statistica aree]\r\np1=Gruppo sotto la media attesa.\r\np2=Gruppo nella media.\r\n"
                  "p3=Gruppo sopra.\r\n[statistica scansioni]\r\np2=Molti punteggi alti.\r\n");
    profili.close();
    QFile catalogue(appDir + "prog.ini");
    QVERIFY(catalogue.open(QIODevice::WriteOnly));
    // The catalogue holds é as the single byte 0xE9, not UTF-8, yet the label must come out as
    // UTF-8 "é".
    catalogue.write("[frmMain]\r\nlblArea1=Il s\xE9 e l'altro:\r\n");
    catalogue.close();

    QByteArray out, err;
    QCOMPARE(run({anna}, out, err), 0);
    const QString text = QString::fromUtf8(out);
    QVERIFY(text.contains("Profili esaminati: 1"));
    QVERIFY(text.contains(QString::fromUtf8("Il sé e l'altro: 11")));
    // Area 2 has no label in the catalogue, so it is shown by its number.
    QVERIFY(text.contains("Area 2: 12"));
    // Only the sentence of the key the group gets is printed: p1's appears and p2's must not.
    QVERIFY(text.contains("Gruppo sotto la media attesa."));
    QVERIFY(!text.contains("Gruppo nella media."));
    QFile::remove(profili.fileName());
    QFile::remove(catalogue.fileName());
}

void TestReport::textShowsKeysWithoutProfileTexts()
{
    QByteArray out, err;
    QCOMPARE(run({anna, luca}, out, err), 0);
    const QString text = QString::fromUtf8(out);
    QVERIFY(text.contains("Profili esaminati: 2"));
    // The expected keys are computed here with regole::calcolaVerifica over the group loaded by
    // report::caricaGruppo; with no sentence file in place, each must appear in square brackets.
    const regole::Verifica v = regole::calcolaVerifica(report::caricaGruppo({anna, luca}).accumulatori);
    for (const QString &key : v.chiaviAree + v.chiaviScansioni)
        QVERIFY2(text.contains("[" + key + "]"), qPrintable(key));
}

void TestReport::refusedFilesPrintNothing()
{
    QByteArray out, err;
    const QString missing = dir.filePath("manca.sav");
    // Two bad files among good ones give status 1, nothing on standard output and one error line
    // per refused file, in argument order.
    QCOMPARE(run({"--json", anna, broken, luca, missing}, out, err), 1);
    QVERIFY(out.isEmpty());
    QCOMPARE(QString::fromUtf8(err), "velmora-report: profilo non valido: " + broken + "\n"
                                     "velmora-report: file inesistente: " + missing + "\n");

    // 1,000 profiles make about 800 KB of JSON: past the first piece of the buffer, within what
    // is held back. Whole, the group comes out complete; with a broken file at its end, nothing
    // comes out.
    QFile list(dir.filePath("mille.txt"));
    QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Luca's path 1,000 times, one per line, in the file system's encoding.
    for (int i = 0; i < 1000; ++i)
        list.write(QFile::encodeName(luca) + '\n');
    list.close();
    out.clear();
    err.clear();
    QCOMPARE(run({"--json", "--files-from", list.fileName()}, out, err), 0);
    QVERIFY(out.size() > 500000);
    QCOMPARE(QJsonDocument::fromJson(out).object().value("profili").toArray().size(), 1000);
    QVERIFY(list.open(QIODevice::Append));
    // The broken path goes last, so it fails only after the 1,000 good profiles have been read.
    list.write(QFile::encodeName(broken) + '\n');
    list.close();
    out.clear();
    err.clear();
    QCOMPARE(run({"--json", "--files-from", list.fileName()}, out, err), 1);
    QVERIFY(out.isEmpty());
    QCOMPARE(QString::fromUtf8(err), "velmora-report: profilo non valido: " + broken + "\n");
}

void TestReport::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no file") << QStringList();
    QTest::newRow("only an option") << QStringList({"--json"});
    QTest::newRow("both formats") << QStringList({"--json", "--csv", "a.sav"});
    QTest::newRow("unknown option") << QStringList({"--xml", "a.sav"});
    QTest::newRow("list option without a list") << QStringList({"--csv", "--files-from"});
    // An empty list names no profile, which is also misuse.
    QTest::newRow("empty list") << QStringList({"--files-from", dir.filePath("vuoto.txt")});
}

void TestReport::usage()
{
    QFETCH(QStringList, args);
    QByteArray out, err;
    QCOMPARE(run(args, out, err), 2);
    QVERIFY(out.isEmpty());
    // Misuse writes the usage text to standard error and nothing to standard output.
    QVERIFY(err.startsWith("uso: velmora-report"));
}

// Runs the built executable rather than report::esegui, so the statuses are checked as a caller
// sees them. After "--", "--json" is a file name and is refused with status 1.
void TestReport::binaryExitStatuses()
{
    const struct
    {
        QStringList args;
        int status;
    } cases[] = {{{"--csv", anna}, 0}, {{anna, broken}, 1}, {{}, 2}, {{"--", "--json"}, 1}};
    for (const auto &c : cases) {
        QProcess p;
        p.start(VELMORA_REPORT_EXE, c.args);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), c.status);
        // A failing run must write nothing on standard output.
        if (c.status != 0)
            QVERIFY(p.readAllStandardOutput().isEmpty());
    }
}

void TestReport::versionAndHelp()
{
    const Risultato version = lancia({"--version"});
    QCOMPARE(version.status, 0);
    // The whole output must be the program name, a dotted number of at least two parts and a line
    // end.
    QVERIFY2(QRegularExpression("^velmora-report \\d+(\\.\\d+)+\n$").match(QString::fromUtf8(version.out)).hasMatch(),
             version.out.constData());
    const Risultato help = lancia({"--help"});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.startsWith("uso: velmora-report"));
    QVERIFY(help.out.contains("--files-from"));
}

void TestReport::unreadableFilesSayWhy_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << dir.filePath("inesistente.sav") << "file inesistente";
    const QString folder = dir.filePath("cartella.sav");
    // Made while the rows are built, so the path exists when the test runs.
    QDir().mkpath(folder);
    QTest::newRow("folder") << folder << QString::fromUtf8("non è un file regolare");
#ifdef Q_OS_UNIX
    const QString fifo = dir.filePath("fifo.sav");
    ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
    QTest::newRow("FIFO") << fifo << QString::fromUtf8("non è un file regolare");
#endif
    // One byte over the 4 MiB a profile file may have.
    QFile large(dir.filePath("grande.sav"));
    if (large.open(QIODevice::WriteOnly))
        large.resize(4 * 1024 * 1024 + 1);
    QTest::newRow("too large") << large.fileName() << "file troppo grande";
    QTest::newRow("not a profile") << broken << "profilo non valido";
    // One day before 1900 and one day after 2100, made from Anna's fixture by replacing its date
    // line.
    for (const char *date : {"31-12-1899", "01-01-2101"}) {
        QByteArray bytes = fixture("gruppo/anna.sav");
        bytes.replace("data=14-11-2026", QByteArray("data=") + date);
        const QString path = dir.filePath(QStringLiteral("data-%1.sav").arg(date));
        QFile dated(path);
        if (dated.open(QIODevice::WriteOnly))
            dated.write(bytes);
        QTest::newRow(date) << path << "data fuori dai limiti (dal 1900 al 2100)";
    }
}

// Each refused file is named with its reason; nothing goes to standard output.
void TestReport::unreadableFilesSayWhy()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    // Every path except the missing one must exist, so a file the data function could not create
    // fails here rather than through a wrong reason.
    QVERIFY(QFileInfo::exists(path) || reason == "file inesistente");
    QByteArray out, err;
    // The bad file sits between two good ones, and still nothing is printed.
    QCOMPARE(run({"--csv", anna, path, luca}, out, err), 1);
    QCOMPARE(out, QByteArray());
    QCOMPARE(QString::fromUtf8(err), "velmora-report: " + reason + ": " + path + "\n");
}

void TestReport::filesFrom_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("viaStdin");
    QTest::newRow("lines") << QStringList({"--csv", "--files-from", "LIST"})
                           << QByteArray("anna.sav\nluca.sav\n=verdi;1.sav\nneri.sav\n") << false;
    QTest::newRow("CR LF, an empty line, no last line end")
        << QStringList({"--csv", "--files-from", "LIST"}) << QByteArray("anna.sav\r\n\r\nluca.sav\r\n=verdi;1.sav\r\nneri.sav")
        << false;
    QTest::newRow("NUL-separated") << QStringList({"--csv", "-0", "--files-from", "LIST"})
                                   << QByteArray("anna.sav\0luca.sav\0=verdi;1.sav\0neri.sav\0", 39) << false;
    QTest::newRow("standard input") << QStringList({"--csv", "--files-from", "-"})
                                    << QByteArray("anna.sav\nluca.sav\n=verdi;1.sav\nneri.sav\n") << true;
    // The list's names stand where the option does, so the order anna, luca, verdi, neri matches
    // the other rows and the same fixture.
    QTest::newRow("between names") << QStringList({"--csv", "anna.sav", "--files-from=LIST", "neri.sav"})
                                   << QByteArray("luca.sav\n=verdi;1.sav\n") << false;
}

// The group named through a list gives the same bytes as named on the command line.
void TestReport::filesFrom()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, list);
    QFETCH(bool, viaStdin);
    const QString listPath = dir.filePath("elenco.txt");
    QFile file(listPath);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(list);
    file.close();
    // LIST becomes the real path; the standard input row uses "-" and gets the list as input
    // instead.
    args.replaceInStrings("LIST", listPath);
    // Runs as a process in the fixture group's folder, where the relative names exist, so that
    // standard input can carry the list.
    const Risultato r = lancia(args, QStringLiteral(VELMORA_TEST_DATA "/report/gruppo"), viaStdin ? list : QByteArray());
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, fixture("atteso.csv"));
}

void TestReport::latin1NameIsRead_data()
{
    QTest::addColumn<bool>("viaList");
    QTest::newRow("argument") << false;
    QTest::newRow("list") << true;
}

// A name copied from old media, "café.sav" in Latin-1, is not valid UTF-8: it is read by its
// bytes and shown with a replacement character.
void TestReport::latin1NameIsRead()
{
#ifndef Q_OS_UNIX
    QSKIP("Names are UTF-16 text on this system");
#else
    QFETCH(bool, viaList);
    QTemporaryDir latin1Dir;
    QVERIFY(latin1Dir.isValid());
    const QByteArray name("caf\xE9.sav");
    const QByteArray path = QFile::encodeName(latin1Dir.path()) + '/' + name;
    const QByteArray bytes = fixture("gruppo/anna.sav");
    // Created with POSIX open on the raw bytes, because a QString path would be encoded again.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Some file systems refuse names that are not valid UTF-8 with EILSEQ, and the test is skipped
    // there.
    if (fd < 0 && errno == EILSEQ)
        QSKIP("This file system takes only UTF-8 names");
    QVERIFY(fd >= 0);
    // QTemporaryDir cannot name this file to remove it.
    const struct Rimozione
    {
        QByteArray path;
        // Unlinks the file by its raw bytes when the scope ends, on every return path, including
        // failed checks.
        ~Rimozione() { ::unlink(path.constData()); }
    } rimozione{path};
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);

    QProcess p;
    p.setWorkingDirectory(latin1Dir.path());
    if (viaList) {
        p.start(VELMORA_REPORT_EXE, {"--json", "--files-from", "-"});
        QVERIFY(p.waitForStarted(30000));
        // Through the list, the raw name arrives as bytes on standard input.
        p.write(name + '\n');
    } else {
        // QProcess passes arguments as UTF-8; the shell passes printf's raw byte.
        p.start("/bin/sh", {"-c", "exec \"$0\" --json \"$(printf 'caf\\351.sav')\"", VELMORA_REPORT_EXE});
        QVERIFY(p.waitForStarted(30000));
    }
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.readAllStandardError(), QByteArray());
    QCOMPARE(p.exitCode(), 0);
    const QByteArray out = p.readAllStandardOutput();
    // The invalid byte is shown as U+FFFD, whose UTF-8 is EF BF BD, while the profile is still
    // read as Anna's.
    QVERIFY2(out.startsWith("{\"versione\": 1, \"profili\": [{\"file\": \"caf\xEF\xBF\xBD.sav\", \"cognome\": \"Rossi\""), out.left(80));
    QVERIFY(out.contains("\"numProfili\": 1,"));
#endif
}

void TestReport::writeErrorsFail_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("target"); // "pipe": a pipe whose reader is gone; "disk": a file on a full disk
    QTest::addColumn<QString>("error");  // the error line; FILE stands for the file on the full disk
    const QString report = QString::fromUtf8("velmora-report: impossibile scrivere il rapporto: ");
    const QString full = QString::fromUtf8("il disco è pieno\n");
    // /dev/full can be opened but every write to it fails with ENOSPC, which the program reports
    // as a full disk.
    QTest::newRow("JSON to a full device") << QStringList({"--json", anna}) << "/dev/full"
                                           << report + "standard output: " + full;
    QTest::newRow("text to a full device") << QStringList({anna}) << "/dev/full" << report + "standard output: " + full;
    // Even the version line must report a failed write, with its own message that does not mention
    // the report.
    QTest::newRow("version to a full device")
        << QStringList({"--version"}) << "/dev/full" << "velmora-report: impossibile scrivere: standard output: " + full;
    QTest::newRow("CSV to a closed pipe")
        << QStringList({"--csv", "--files-from", "-"}) << "pipe"
        << report + QString::fromUtf8("standard output: il programma che riceveva i dati li ha chiusi\n");
    QTest::newRow("JSON to a file on a full disk") << QStringList({"--json", anna}) << "disk" << report + "FILE: " + full;
}

// A report that cannot be written out is an error, said on standard error in Italian, with the
// file where the system tells it.
void TestReport::writeErrorsFail()
{
#ifndef Q_OS_UNIX
    QSKIP("Needs /dev/full and POSIX pipes");
#else
    QFETCH(QStringList, args);
    QFETCH(QString, target);
    QFETCH(QString, error);
    const bool closedPipe = target == "pipe";
    QProcess p;
    int pipeEnds[2] = {-1, -1};
    std::optional<FullDisk> disk;
    if (target == "disk") {
        // FullDisk sets reason when it cannot provide a full file system here, and the test is
        // skipped then; fill uses up its space.
        disk.emplace();
        if (!disk->reason.isEmpty())
            QSKIP(disk->reason.toUtf8());
        QVERIFY(disk->fill());
        const QString file = disk->filePath("rapporto.json");
        error.replace("FILE", file);
        // The error names the output file by its path, so FILE in the expected line is replaced
        // with that path.
        p.setStandardOutputFile(file);
    } else if (closedPipe) {
        // A pipe whose reader is gone, with SIGPIPE ignored as a supervisor might: writes fail
        // with EPIPE. The program waits for its list on standard input until the reader is closed.
        QVERIFY(::pipe(pipeEnds) == 0);
        // Kept out of the child, which would otherwise hold the reader open itself.
        ::fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);
        ::fcntl(pipeEnds[1], F_SETFD, FD_CLOEXEC);
        p.setStandardOutputFile(QStringLiteral("/dev/fd/%1").arg(pipeEnds[1]));
        // The modifier runs in the child before exec, so only the program ignores SIGPIPE and gets
        // EPIPE from its writes.
        p.setChildProcessModifier([] { ::signal(SIGPIPE, SIG_IGN); });
    } else {
        if (!QFile::exists(target))
            QSKIP("No /dev/full on this system");
        p.setStandardOutputFile(target);
    }
    p.start(VELMORA_REPORT_EXE, args);
    QVERIFY(p.waitForStarted(30000));
    if (closedPipe) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        // The name is sent only after the reader is gone, so the report is written to a pipe
        // nobody reads.
        p.write(QFile::encodeName(anna) + '\n');
    }
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), error);
    if (disk)
        QCOMPARE(QFileInfo(disk->filePath("rapporto.json")).size(), 0);
#endif
}

// Past the few MiB held back, output streams: a refusal then takes back what a regular file
// received, and on a pipe leaves it with a warning.
void TestReport::refusalAfterStreamingTakesOutputBack()
{
#ifndef Q_OS_UNIX
    QSKIP("Cutting standard output back needs POSIX ftruncate");
#else
    // Luca's profile gives 816 bytes of JSON: 6,000 of them pass the 4 MiB held back.
    QByteArray list;
    for (int i = 0; i < 6000; ++i)
        list += "luca.sav\n";
    list += QFile::encodeName(broken) + '\n';
    const QString cwd = QStringLiteral(VELMORA_TEST_DATA "/report/gruppo");
    const QString refusal = "velmora-report: profilo non valido: " + broken + "\n";

    const QString outPath = dir.filePath("rapporto.json");
    QFile previous(outPath);
    QVERIFY(previous.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file starts with "prima" and is opened for appending, so taking the output back must
    // leave exactly these bytes.
    previous.write("prima\n");
    previous.close();
    const Risultato toFile = lancia({"--json", "--files-from", "-"}, cwd, list,
                                    [&](QProcess &p) { p.setStandardOutputFile(outPath, QIODevice::Append); });
    QCOMPARE(toFile.status, 1);
    QCOMPARE(QString::fromUtf8(toFile.err), refusal);
    QVERIFY(previous.open(QIODevice::ReadOnly));
    QCOMPARE(previous.readAll(), QByteArray("prima\n"));

    // Without prepare, standard output is QProcess's pipe, which cannot be cut back: the streamed
    // part stays, and a warning containing "incompleto" comes before the refusal.
    const Risultato toPipe = lancia({"--json", "--files-from", "-"}, cwd, list);
    QCOMPARE(toPipe.status, 1);
    QVERIFY(toPipe.out.size() > 4000000);
    QVERIFY(toPipe.out.startsWith("{\"versione\": 1, \"profili\": [{\"file\": \"luca.sav\""));
    // The JSON is left open: its closing braces and line end are never written.
    QVERIFY(!toPipe.out.endsWith("}}\n"));
    QVERIFY2(toPipe.err.contains("incompleto") && toPipe.err.endsWith(refusal.toUtf8()), toPipe.err.constData());
#endif
}

void TestReport::fileOpenedReadWriteKeepsItsBytes_data()
{
    QTest::addColumn<QString>("list");      // names on standard input, in the fixture group's folder
    QTest::addColumn<QByteArray>("before"); // what the file holds before the run
    QTest::addColumn<QString>("full");      // on a full disk: "file", "temporary" (TMPDIR) or neither
    QTest::addColumn<int>("status");
    QByteArray many;
    for (int i = 0; i < 6000; ++i)
        many += "luca.sav\n";
    // This local broken is built from the member of the same name: 6,000 Luca lines, then the
    // broken path.
    const QString broken = QFile::decodeName(many) + this->broken + "\n";
    QTest::newRow("refusal after 4 MiB") << broken << QByteArray("prima\n" + QByteArray(100, 'x')) << "" << 1;
    // A file of 6 MiB, larger than anything written before the refusal, must also keep its whole
    // content.
    QTest::newRow("refusal after 4 MiB, over a larger file") << broken << QByteArray(6 * 1024 * 1024, 'y') << "" << 1;
    // Past the 4 KiB page the old bytes take, so the disk has to give more.
    QTest::newRow("growing the file on a full disk")
        << QString("anna.sav\n").repeated(20) << QByteArray("prima\n") << "file" << 1;
    QTest::newRow("a full temporary folder") << broken << QByteArray("prima\n") << "temporary" << 1;
    // 20,000 old bytes are more than the whole report, so the tail past the report stays visible.
    QTest::newRow("a whole report over a longer file")
        << "anna.sav\nluca.sav\n=verdi;1.sav\nneri.sav\n" << QByteArray(20000, 'z') << "" << 0;
}

// "1<>FILE" opens the file for reading and writing without cutting it: what it held stays
// unless the whole report is written, and then only the bytes the report covers change.
void TestReport::fileOpenedReadWriteKeepsItsBytes()
{
#ifndef Q_OS_UNIX
    QSKIP("Needs a POSIX shell");
#else
    QFETCH(QString, list);
    QFETCH(QByteArray, before);
    QFETCH(QString, full);
    QFETCH(int, status);
    std::optional<FullDisk> disk;
    QString path = dir.filePath("sovrascritto.json");
    if (!full.isEmpty()) {
        disk.emplace();
        if (!disk->reason.isEmpty())
            QSKIP(disk->reason.toUtf8());
        // Only the "file" row puts the output on the full disk; the "temporary" row points TMPDIR
        // there instead.
        if (full == "file")
            path = disk->filePath("sovrascritto.json");
    }
    // The old bytes are written before the disk is filled, so they already have their space.
    writeRaw(path, before);
    if (disk)
        QVERIFY(disk->fill());
    const QString cwd = QStringLiteral(VELMORA_TEST_DATA "/report/gruppo");
    // The shell opens the file with 1<> as standard output, for reading and writing and without
    // truncating it, then execs the program; $0 is the program and $1 the path.
    const Risultato r = lancia({"-c", "exec \"$0\" --json --files-from - 1<>\"$1\"", VELMORA_REPORT_EXE, path}, cwd,
                               list.toUtf8(), [&](QProcess &p) {
                                   if (full == "temporary") {
                                       QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                                       env.insert("TMPDIR", disk->dir.path());
                                       p.setProcessEnvironment(env);
                                   }
                               }, "/bin/sh");
    QCOMPARE(r.status, status);
    QVERIFY(r.out.isEmpty());
    if (status == 0) {
        // The report's bytes, then what the file held past them.
        const QByteArray report = fixture("atteso.json");
        QVERIFY(report.size() > 1000 && report.size() < before.size());
        // The report's bytes come first, and the old content remains past the report's length.
        QCOMPARE(readRaw(path), report + before.mid(report.size()));
        return;
    }
    // The failing path the error names: the output file, the temporary folder, or none when the
    // failure is the broken profile.
    const QString failed = full == "file" ? path : full == "temporary" ? disk->dir.path() : QString();
    if (!failed.isEmpty())
        QCOMPARE(QString::fromUtf8(r.err), QString::fromUtf8("velmora-report: impossibile scrivere il rapporto: ") + failed
                                               + QString::fromUtf8(": il disco è pieno\n"));
    else
        QCOMPARE(QString::fromUtf8(r.err), "velmora-report: profilo non valido: " + broken + "\n");
    // After every failure the file must hold exactly its old bytes.
    QCOMPARE(readRaw(path), before);
#endif
}

void TestReport::listIsReadInBoundedPieces_data()
{
    QTest::addColumn<QStringList>("args"); // LIST: the list's path
    QTest::addColumn<QString>("source");   // "file": list's bytes; "sparse": a file of 1 GiB of NULs;
                                           // "pipe": 1 GiB of "a" without a line end on standard input
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("error");
    const QString nul = QString::fromUtf8("velmora-report: il nome contiene un carattere NUL (un elenco separato "
                                          "da NUL si legge con -0): ");
    const QString ellipsis = QString::fromUtf8("\u2026");
    QTest::newRow("NUL-separated without -0")
        << QStringList({"--json", "--files-from", "LIST"}) << "file" << QByteArray("anna.sav\0luca.sav\0", 18)
        << nul + "anna.sav\\0luca.sav\\0\n";
    QTest::newRow("a NUL inside a line")
        << QStringList({"--csv", "--files-from", "LIST"}) << "file" << QByteArray("luca.sav\nanna.sav\0x\n", 20)
        << nul + "anna.sav\\0x\n";
    // The shown name stops after 220 characters with an ellipsis; here those are NULs, each shown
    // as \0.
    QTest::newRow("1 GiB of NULs without -0") << QStringList({"--files-from", "LIST"}) << "sparse" << QByteArray()
                                              << nul + QString("\\0").repeated(220) + ellipsis + "\n";
    // The message counts the whole 1 GiB line the writer thread sends, even though the longest
    // name allowed is 4095 bytes.
    QTest::newRow("a line of 1 GiB")
        << QStringList({"--files-from", "-"}) << "pipe" << QByteArray()
        << QString::fromUtf8("velmora-report: nome di file troppo lungo (1073741824 byte, al massimo 4095): ")
            + QString(220, 'a') + ellipsis + "\n";
    // 4096 bytes is one over the longest name allowed, and the good name after it is never
    // reached.
    QTest::newRow("a name one byte too long")
        << QStringList({"--files-from", "LIST"}) << "file" << QByteArray(4096, 'b') + "\nanna.sav\n"
        << QString::fromUtf8("velmora-report: nome di file troppo lungo (4096 byte, al massimo 4095): ")
            + QString(220, 'b') + ellipsis + "\n";
    // /dev/zero is a device, neither a regular file nor a pipe, so it is refused as a list.
    QTest::newRow("a device") << QStringList({"--files-from", "/dev/zero"}) << "file" << QByteArray()
                              << QString::fromUtf8("velmora-report: impossibile leggere l'elenco: /dev/zero: non è un "
                                                   "file regolare né una pipe\n");
    // With -0 a line break belongs to the name; the name is shown with \n and refused as missing.
    QTest::newRow("a name with a line break")
        << QStringList({"-0", "--files-from", "LIST"}) << "file" << QByteArray("anna.sav\0nuova\nriga.sav\0", 24)
        << "velmora-report: file inesistente: nuova\\nriga.sav\n";
}

// A list that is no list of names is refused with its reason, in bounded memory: the program
// runs with 256 MiB of address space, and each list holds more or never ends.
void TestReport::listIsReadInBoundedPieces()
{
#ifndef Q_OS_LINUX
    QSKIP("Needs /dev/zero, sparse files, POSIX pipes and Linux's PATH_MAX");
#else
    QFETCH(QStringList, args);
    QFETCH(QString, source);
    QFETCH(QByteArray, list);
    QFETCH(QString, error);
    constexpr qint64 gib = 1024 * 1024 * 1024;
    const QString listPath = dir.filePath("elenco-limitato.txt");
    QFile file(listPath);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Resizing the empty file gives 1 GiB of NULs without the test writing them.
    if (source == "sparse")
        QVERIFY(file.resize(gib));
    else
        file.write(list);
    file.close();
    args.replaceInStrings("LIST", listPath);

    int pipeEnds[2] = {-1, -1};
    QProcess p;
    p.setWorkingDirectory(QStringLiteral(VELMORA_TEST_DATA "/report/gruppo"));
    if (source == "pipe") {
        QVERIFY(::pipe(pipeEnds) == 0);
        ::fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);
        ::fcntl(pipeEnds[1], F_SETFD, FD_CLOEXEC);
        p.setStandardInputFile(QStringLiteral("/dev/fd/%1").arg(pipeEnds[0]));
    } else {
        // The other rows get an empty standard input.
        p.setStandardInputFile(QProcess::nullDevice());
    }
#if !defined(__SANITIZE_ADDRESS__)
    // Before exec, the child's address space is capped at 256 MiB, so reading a whole 1 GiB list
    // would fail; the cap is left out under AddressSanitizer.
    p.setChildProcessModifier([] {
        const rlimit limit = {256 << 20, 256 << 20};
        ::setrlimit(RLIMIT_AS, &limit);
    });
#endif
    p.start(VELMORA_REPORT_EXE, args);
    QVERIFY(p.waitForStarted(30000));
    std::thread writer;
    if (source == "pipe") {
        // A program that stops reading must not end the test with SIGPIPE.
        ::signal(SIGPIPE, SIG_IGN);
        ::close(pipeEnds[0]);
        writer = std::thread([fd = pipeEnds[1], gib] {
            const QByteArray block(64 * 1024, 'a');
            for (qint64 sent = 0; sent < gib;) {
                const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
                // A failed write, EPIPE once the program has closed its end, ends the loop early.
                if (n <= 0)
                    break;
                sent += n;
            }
            ::close(fd);
        });
    }
    // The thread is joined before any check, because a failing QVERIFY returns at once and
    // destroying a joinable std::thread ends the process.
    const bool finished = p.waitForFinished(120000);
    if (writer.joinable())
        writer.join();
    QVERIFY(finished);
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), error);
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(p.readAllStandardOutput(), QByteArray());
#endif
}

// Anna's second assessment, typed in capitals, is the same child: number 1 again.
void TestReport::anonymousInEveryForm()
{
    // Same child as Anna, written in other letter cases and at 3 years 11 months, with valore 12.
    const QString anna2 = profile("anna-giugno.sav", "ROSSI", "anna", 11, 12);
    QVERIFY(!anna2.isEmpty());
    const QStringList group = {anna, luca, anna2};
    const QStringList numbers = {"Bambino 1", "Bambino 2", "Bambino 1"};

    QByteArray out, err;
    QCOMPARE(run(QStringList({"--csv", "--anonimo"}) + group, out, err), 0);
    // The byte order mark is skipped and the lines split on CR LF: header, three rows, and an
    // empty string after the last line end make five.
    const QStringList lines = QString::fromUtf8(out.mid(3)).split("\r\n");
    QCOMPARE(lines.size(), 5);
    for (int i = 0; i < 3; ++i) {
        const QStringList fields = lines.at(i + 1).split(';');
        // File and surname both become the child's number, and the first name is emptied.
        QCOMPARE(fields.mid(0, 3), QStringList({numbers[i], numbers[i], QString()}));
    }
    // Only the names change.
    QVERIFY(lines.at(3).startsWith("Bambino 1;Bambino 1;;2026-11-14;3;11;13;14;15;16;17;"));
    QVERIFY(!out.contains("Rossi") && !out.contains("ROSSI") && !out.contains("Luca") && !out.contains(".sav"));

    QByteArray named, namedErr;
    QCOMPARE(run(QStringList({"--json"}) + group, named, namedErr), 0);
    QCOMPARE(run(QStringList({"--json", "--anonimo"}) + group, out, err), 0);
    const QJsonObject root = QJsonDocument::fromJson(out).object();
    const QJsonArray profili = root.value("profili").toArray();
    QCOMPARE(profili.size(), 3);
    for (int i = 0; i < 3; ++i) {
        for (const char *field : {"file", "cognome"})
            QCOMPARE(profili.at(i).toObject().value(field).toString(), numbers[i]);
        QCOMPARE(profili.at(i).toObject().value("nome").toString(), QString());
    }
    // The age is kept as it is under the anonymous option.
    QCOMPARE(profili.at(2).toObject().value("mesi").toInt(), 11);
    // The group's check section must be the same as without the option.
    QCOMPARE(root.value("verifica"), QJsonDocument::fromJson(named).object().value("verifica"));
    QVERIFY(!out.contains("Rossi") && !out.contains("Orto") && !out.contains(".sav"));

    // The text names no child: the same with or without the option.
    QByteArray text, anonymousText, textErr;
    QCOMPARE(run(group, text, textErr), 0);
    QCOMPARE(run(QStringList({"--anonimo"}) + group, anonymousText, textErr), 0);
    // The text output must be byte for byte the same with and without the option.
    QCOMPARE(anonymousText, text);
    QVERIFY(textErr.isEmpty());

    const Risultato help = lancia({"--help"});
    QVERIFY(help.out.contains("--anonimo"));
    QVERIFY(help.out.contains("stesso bambino"));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestReport)
#include "tst_report.moc"
