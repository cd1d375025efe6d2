/*
 * Checks how a child's profile is saved and read: cVelmora writes its fields into an IniFile
 * section named after the child. It is read back either by caricaProfilo through a parsed IniFile
 * or by LettoreProfili straight from bytes or a file path. Many reading tests give both readers
 * the same bytes and expect the same verdict and the same fields, so a rule changed in one reader
 * has to change in the other. The valido bytes are one accepted file, and conValore makes each
 * variant of it by replacing or dropping one key line. Each save ends with commit before the file
 * is read back.
 */
#include "inifile.h"
#include "profilereader.h"
#include "record.h"
#include "testpaths.h"
#include "textfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds the sample record: area 0 gets twelve different scores, areas 1 to 4 get twelve copies of
// 4k+7 (11, 15, 19, 23), and the sixth area comes from calcolaArea6; the profile text carries
// commas, a semicolon, quotes and an accented letter for the writer to keep.
cVelmora esempio()
{
    cVelmora r;
    r.soggetto.impostaSoggetto(QString::fromUtf8("D'Angelo"), QString::fromUtf8("Nicolò"));
    r.soggetto.impostaEta(3, 5);
    // Day first: the same text in valido reads back as 5 March 2003.
    r.impostaData("05-03-2003");
    r.memorizzaValori(0, {"5", "10", "15", "20", "25", "30", "0", "1", "2", "3", "4", "6"});
    for (int k = 1; k < 5; ++k)
        r.memorizzaValori(k, QStringList(12, QString::number(4 * k + 7)));
    r.calcolaArea6();
    r.impostaProfilo(QString::fromUtf8("Profilo complessivo, con virgole; e \"virgolette\" e accenti: è."));
    return r;
}

// An accepted profile: one section named after the child, CR LF line ends and every key the
// readers need; many rows below change a single line of it.
const QByteArray valido = "[Rossi Anna]\r\ncognome=Rossi\r\nnome=Anna\r\ndata=05-03-2003\r\nanni=3\r\nmesi=5\r\n"
                          "Area1=FKPUZ_ABCDEG\r\nArea2=AAAAAAAAAAAA\r\nArea3=____________\r\nArea4=[\\]^_AAAAAAA\r\n"
                          "Area5=KKKKKKKKKKKK\r\nArea6=LLLLLLLLLLLL\r\nprofilo=Testo del profilo.\r\n";

// Rebuilds valido line by line: splitting on LF leaves each line's CR in place, so appending LF
// restores CR LF. A line beginning with chiave and '=' becomes riga plus CR LF, and an empty riga
// leaves an empty line, which drops the key. The match is case-sensitive and needs the '=', so
// "nome" never matches the cognome line.
QByteArray conValore(const char *chiave, const QByteArray &riga)
{
    QByteArray out;
    for (const QByteArray &line : valido.split('\n')) {
        // The piece after the final LF is empty; skipping it keeps an extra line out of the
        // output.
        if (line.isEmpty())
            continue;
        out += line.startsWith(QByteArray(chiave) + '=') ? riga + "\r\n" : line + '\n';
    }
    return out;
}

} // namespace

class TestProfilo : public QObject
{
    Q_OBJECT

private slots:
    void writesKeysInOrder();
    void roundTripKeepsEveryField();
    void caricaProfilo_data();
    void caricaProfilo();
    void readerAgreesOnEveryFixture();
    void readsScoresAndRecomputesTotals_data();
    void readsScoresAndRecomputesTotals();
    void noFileObjectIsRefused();
    void longProfileIsCut();
    void cutNeverSplitsACharacter();
    void bracketInANameIsSavedWhole();
    void resavingTheSameChildReplacesValues();
    void readsBackBeforeItIsSaved_data();
    void readsBackBeforeItIsSaved();
    void birthDateAndNotesRoundTrip();
    void notesReadBack_data();
    void notesReadBack();
    void notesFromTheirOwnSections_data();
    void notesFromTheirOwnSections();

private:
    // One temporary folder serves every test of the object, each writing under its own file name
    // so none reads another's file.
    QTemporaryDir dir;
};

void TestProfilo::writesKeysInOrder()
{
    IniFile ini = IniFile::replacing(dir.filePath("ordine.sav"));
    cVelmora r = esempio();
    r.soggetto.impostaSoggetto("Rossi", "Anna");
    r.impostaProfilo("Testo.");
    // The expected bytes fix the section name as surname then name, the key order and CR LF line
    // ends.
    r.salvaProfilo(ini);
    QVERIFY(ini.commit());
    QFile f(dir.filePath("ordine.sav"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Area2 to Area5 repeat one letter each because esempio fills each of them with twelve equal
    // scores.
    QCOMPARE(f.readAll(), QByteArray("[Rossi Anna]\r\ncognome=Rossi\r\nnome=Anna\r\ndata=05-03-2003\r\nanni=3\r\n"
                                     "mesi=5\r\nArea1=FKPUZ_ABCDEG\r\nArea2=LLLLLLLLLLLL\r\nArea3=PPPPPPPPPPPP\r\n"
                                     "Area4=TTTTTTTTTTTT\r\nArea5=XXXXXXXXXXXX\r\nArea6=LLLLLLPPPPPP\r\nprofilo=Testo.\r\n"));
}

void TestProfilo::roundTripKeepsEveryField()
{
    const cVelmora r = esempio();
    const QString path = dir.filePath("giro.sav");
    IniFile ini = IniFile::replacing(path);
    r.salvaProfilo(ini);
    QVERIFY(ini.commit());

    const IniFile back(path);
    cVelmora letto;
    // No totale or media key is written, so matching them shows the reader computes them again
    // from the scores.
    QVERIFY(letto.caricaProfilo(&back));
    QCOMPARE(letto.soggetto.cognome, r.soggetto.cognome);
    QCOMPARE(letto.soggetto.nome, r.soggetto.nome);
    QCOMPARE(letto.soggetto.anni, r.soggetto.anni);
    QCOMPARE(letto.soggetto.mesi, r.soggetto.mesi);
    QCOMPARE(letto.data, r.data);
    QCOMPARE(letto.profilo, r.profilo);
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(letto.aree[k].codificaValori(), r.aree[k].codificaValori());
        QCOMPARE(letto.aree[k].totale, r.aree[k].totale);
        QCOMPARE(letto.aree[k].media, r.aree[k].media);
    }
}

// Each row is one file's bytes and whether both readers must accept it.
void TestProfilo::caricaProfilo_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("accettato");
    QTest::newRow("valid") << valido << true;
    QTest::newRow("LF only") << QByteArray(valido).replace("\r\n", "\n") << true;
    // Key names match without case: AREA1 and PROFILO still count.
    QTest::newRow("capital keys") << QByteArray(valido).replace("Area", "AREA").replace("profilo=", "PROFILO=")
                                  << true;
    QTest::newRow("extra keys") << valido + "altro=1\r\n" << true;
    // Only the first section is the profile: a second child's section after it changes nothing,
    // and an empty first section gets the file refused even with a valid one behind it.
    QTest::newRow("second section ignored") << valido + "[Verdi Luca]\r\nanni=4\r\n" << true;
    QTest::newRow("first section decides") << "[Vuota]\r\n\r\n" + valido << false;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("no section") << QByteArray("anni=3\r\n") << false;
    // cognome blanked and nome removed: the names are not required.
    QTest::newRow("names missing") << conValore("cognome", "").replace("nome=Anna\r\n", "") << true;
    QTest::newRow("anni 4") << conValore("anni", "anni=4") << false;
    QTest::newRow("anni empty") << conValore("anni", "anni=") << false;
    QTest::newRow("anni missing") << conValore("anni", "") << false;
    QTest::newRow("anni not a number") << conValore("anni", "anni=tre") << false;
    // Quotes around a value are taken off before the number is read.
    QTest::newRow("anni quoted 3") << conValore("anni", "anni=\"3\"") << true;
    // With no birth date to check against, mesi is judged only by its form: 40 and -2 pass.
    QTest::newRow("mesi 40") << conValore("mesi", "mesi=40") << true;
    QTest::newRow("mesi -2") << conValore("mesi", "mesi=-2") << true;
    QTest::newRow("mesi empty") << conValore("mesi", "mesi=") << false;
    QTest::newRow("mesi decimal") << conValore("mesi", "mesi=5.5") << false;
    QTest::newRow("data invalid") << conValore("data", "data=31-02-2003") << false;
    QTest::newRow("data missing") << conValore("data", "") << false;
    // A 13th character after twelve valid ones is accepted; eleven characters are refused.
    QTest::newRow("area 13 characters") << conValore("Area1", "Area1=AAAAAAAAAAAAZ") << true;
    QTest::newRow("area 11 characters") << conValore("Area1", "Area1=AAAAAAAAAAA") << false;
    QTest::newRow("area missing") << conValore("Area6", "") << false;
    QTest::newRow("area lower case") << conValore("Area2", "Area2=AAAAAaAAAAAA") << false;
    QTest::newRow("area digit") << conValore("Area2", "Area2=AAAAA1AAAAAA") << false;
    QTest::newRow("area blank inside") << conValore("Area2", "Area2=AAAAA AAAAAA") << false;
    QTest::newRow("area backquote") << conValore("Area2", "Area2=AAAAA`AAAAAA") << false;
    // The literal is split after the escape because a hex escape takes in every hex digit that
    // follows, and A is one; other rows below split for the same reason.
    QTest::newRow("area cp1252 letter") << conValore("Area2", "Area2=AAAAA\xC8"
                                                              "AAAAAA")
                                        << false;
    QTest::newRow("area at character") << conValore("Area2", "Area2=AAAAA@AAAAAA") << false;
    // Scores are checked eight bytes at a time: a wrong one first, last, and at either edge.
    QTest::newRow("area first character out of range") << conValore("Area3", "Area3=`AAAAAAAAAAA") << false;
    QTest::newRow("area last character out of range") << conValore("Area3", "Area3=AAAAAAAAAAA@") << false;
    QTest::newRow("area last character high byte") << conValore("Area3", "Area3=AAAAAAAAAAA\xDF") << false;
    // A and _ alternate over all twelve places, so each eight-byte step meets both ends of the
    // range.
    QTest::newRow("area edges of the range") << conValore("Area3", "Area3=A_A_A_A_A_A_") << true;
    QTest::newRow("profilo empty") << conValore("profilo", "profilo=") << false;
    QTest::newRow("profilo missing") << conValore("profilo", "") << false;
    // The length 9 is given because the literal holds NUL bytes that would otherwise end it.
    QTest::newRow("binary junk") << QByteArray("\x00\x01[\xFF]\x00=\n", 9) << false;
    // Numbers are whole: nothing may follow the digits, not even a NUL.
    QTest::newRow("anni NUL then words") << conValore("anni", QByteArray("anni=3\0 years", 14)) << false;
    QTest::newRow("mesi NUL then junk") << conValore("mesi", QByteArray("mesi=4\0junk", 11)) << false;
    QTest::newRow("mesi plus sign") << conValore("mesi", "mesi=+4") << true;
    QTest::newRow("mesi blanks inside quotes") << conValore("mesi", "mesi=\" 4 \"") << true;
    // 2147483648 is 2^31, one past the largest 32-bit int, and is refused; -2147483648, the
    // smallest, is accepted.
    QTest::newRow("mesi beyond 32 bits") << conValore("mesi", "mesi=2147483648") << false;
    QTest::newRow("mesi lowest 32-bit") << conValore("mesi", "mesi=-2147483648") << true;
    // A no-break space inside the quotes stays part of the number, though no-break spaces around
    // key and value are trimmed.
    QTest::newRow("mesi no-break space inside quotes") << conValore("mesi", "mesi=\"4\xA0\"") << false;
    // Single-digit day and month with slashes are accepted; a two-digit year is not.
    QTest::newRow("data with slashes") << conValore("data", "data=5/3/2003") << true;
    QTest::newRow("data two-digit year") << conValore("data", "data=05-03-03") << false;
    QTest::newRow("data four parts") << conValore("data", "data=05-03-2003-1") << false;
    // Ten characters with separators third and sixth are read where they stand: the rest must be digits.
    QTest::newRow("data with slashes, two digits each") << conValore("data", "data=05/03/2003") << true;
    QTest::newRow("data with both separators") << conValore("data", "data=05-03/2003") << true;
    QTest::newRow("data with a letter in the year") << conValore("data", "data=05-03-20a3") << false;
    QTest::newRow("data with a separator in the year") << conValore("data", "data=05-03-20-3") << false;
    QTest::newRow("data with a blank in the day") << conValore("data", "data=\"5 -03-2003\"") << false;
    // How the file is split into sections and keys.
    QTest::newRow("no-break spaces trimmed") << conValore("anni", "\xA0" "anni\xA0=\xA0" "3\xA0") << true;
    // A line starting with '=' has an empty key, so anni is missing.
    QTest::newRow("line starting with equals") << conValore("anni", "=anni=3") << false;
    QTest::newRow("key before the section") << "anni=3\r\n" + conValore("anni", "") << false;
    // A semicolon starts a comment, so the key is gone.
    QTest::newRow("commented key") << conValore("anni", ";anni=3") << false;
    QTest::newRow("repeated first section adds nothing")
        << conValore("anni", "") + "[Rossi Anna]\r\nanni=3\r\n" << false;
    // The first line lacks its closing bracket and is still taken as the section; the rest of
    // valido follows it.
    QTest::newRow("section without closing bracket") << "[Rossi Anna\r\n" + valido.mid(valido.indexOf('\n') + 1)
                                                     << true;
    // anni=4 comes first and wins over ANNI=3, and 4 is refused as in the row "anni 4".
    QTest::newRow("first occurrence of a key counts") << conValore("anni", "anni=4\r\nANNI=3") << false;
    QTest::newRow("UTF-8 with byte-order mark") << "\xEF\xBB\xBF" + valido << true;
    QTest::newRow("UTF-8 key with long s") << "\xEF\xBB\xBF" + conValore("mesi", "me\xC5\xBFi=5") << true;
    QTest::newRow("Windows-1252 key never folds") << conValore("mesi", "me\x9Ai=5") << false;
    QTest::newRow("UTF-8 invalid bytes in a name") << "\xEF\xBB\xBF" + conValore("nome", "nome=\xFF\xFE") << true;
    // Files edited elsewhere: read as Windows reads them.
    QTest::newRow("CR alone ends a line") << conValore("anni", "anni=3\rx") << true;
    QTest::newRow("CR line ends") << crOnly(valido) << true;
    QTest::newRow("CR line ends, anni 4") << crOnly(conValore("anni", "anni=4")) << false;
    QTest::newRow("mixed line ends") << QByteArray(valido).replace("nome=Anna\r\n", "nome=Anna\r").replace(
        "anni=3\r\n", "anni=3\n") << true;
    QTest::newRow("UTF-16 LE with BOM") << utf16File(valido) << true;
    QTest::newRow("UTF-16 BE with BOM") << utf16File(valido, true) << true;
    QTest::newRow("UTF-16 LE, CR line ends") << utf16File(crOnly(valido)) << true;
    QTest::newRow("UTF-16 LE, profilo missing") << utf16File(conValore("profilo", "")) << false;
    // A profile ending in a cut-short UTF-8 sequence is still accepted, both at the end of the
    // file and before CR LF.
    QTest::newRow("UTF-8 cut at the end of the profile") << "\xEF\xBB\xBF" + conValore("profilo", "") + "profilo=\xC3"
                                                        << true;
    QTest::newRow("UTF-8 cut in the middle of the profile")
        << "\xEF\xBB\xBF" + conValore("profilo", "") + "profilo=\xC3\r\n" << true;
    QTest::newRow("] in the section name") << "[Ro]ssi Anna]\r\n" + valido.mid(valido.indexOf('\n') + 1) << true;
    QTest::newRow("^Z at line ends") << QByteArray(valido).replace("\r\n", "\x1A\r\n") << true;
    QTest::newRow("^Z after a number") << conValore("anni", "anni=3\x1A") << true;
    // ^Z at a line's end or after a number is dropped, but inside a number it leaves the value not
    // whole.
    QTest::newRow("^Z inside a number") << conValore("anni", "anni=3\x1A" "0") << false;
    // A date of birth (the date is 05-03-2003, mesi 5): the months must be those of its real age.
    QTest::newRow("birth 3 years 5 months") << valido + "nascita=01-10-1999\r\n" << true;
    // From 01-10-1999 to 05-03-2003 is 3 years 5 months, matching mesi=5; from 01-09-1999 it is 3
    // years 6 months, so the file is refused.
    QTest::newRow("birth, months not of that age") << valido + "nascita=01-09-1999\r\n" << false;
    // An empty nascita counts as no birth date.
    QTest::newRow("birth empty") << valido + "nascita=\r\n" << true;
    QTest::newRow("birth not a date") << valido + "nascita=31-02-2000\r\n" << false;
    // A birth after the file's date is refused.
    QTest::newRow("birth after the date") << valido + "nascita=06-03-2003\r\n" << false;
    // With mesi=0, 2 years 5 months is accepted, while 1 year 11 months in the next row is
    // refused.
    QTest::newRow("birth 2 years 5 months, band 0") << conValore("mesi", "mesi=0") + "nascita=05-10-2000\r\n"
                                                    << true;
    QTest::newRow("birth 1 year 11 months") << conValore("mesi", "mesi=0") + "nascita=06-03-2001\r\n" << false;
    // 06-03-1998 is one day short of 5 years before 05-03-2003 and fits mesi=11; 05-03-1998 is
    // exactly 5 years and is refused.
    QTest::newRow("birth 4 years 11 months, band 11") << conValore("mesi", "mesi=11") + "nascita=06-03-1998\r\n"
                                                      << true;
    QTest::newRow("birth 5 years") << conValore("mesi", "mesi=11") + "nascita=05-03-1998\r\n" << false;
    // nascita is read only from the first section, so this one is never checked.
    QTest::newRow("birth in a later section is not read")
        << conValore("mesi", "mesi=0") + "[Area1]\r\nnascita=05-10-2000\r\n" << true;
    QTest::newRow("notes after the profile") << valido + "[Area1]\r\nnote=Bene.\r\n[Area5]\r\nnote=x\r\n" << true;
}

void TestProfilo::caricaProfilo()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, accettato);
    const IniFile ini = IniFile::fromData(file);
    cVelmora r;
    QCOMPARE(r.caricaProfilo(&ini), accettato);
    // The reader of the preview, the verification and the report answers the same.
    cVelmora veloce;
    QCOMPARE(LettoreProfili::leggi(file, veloce), accettato);
}

// Both ways of reading a profile give the same answer and the same record on every file at
// hand: the fixtures, the sample class and the fuzzer's seeds.
void TestProfilo::readerAgreesOnEveryFixture()
{
    int compared = 0;
    // QDirIterator also walks the subfolders of each of the three folders.
    for (const char *folder : {VELMORA_TEST_DATA, VELMORA_CONTENT_DIR, VELMORA_FUZZ_CORPUS}) {
        QDirIterator it(QString::fromUtf8(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            const IniFile ini = IniFile::fromData(bytes);
            cVelmora atteso;
            cVelmora letto;
            // This bool hides the file-level valido bytes inside the loop.
            const bool valido = atteso.caricaProfilo(&ini);
            QCOMPARE(LettoreProfili::leggi(bytes, letto), valido);
            ++compared;
            // The verdicts are already equal, so fields are compared only when both readers
            // accept.
            if (!valido)
                continue;
            QCOMPARE(letto.soggetto.cognome, atteso.soggetto.cognome);
            QCOMPARE(letto.soggetto.nome, atteso.soggetto.nome);
            QCOMPARE(letto.soggetto.anni, atteso.soggetto.anni);
            QCOMPARE(letto.soggetto.mesi, atteso.soggetto.mesi);
            QCOMPARE(letto.data, atteso.data);
            QCOMPARE(letto.profilo, atteso.profilo);
            QCOMPARE(letto.soggetto.nascita, atteso.soggetto.nascita);
            for (int k = 0; k < cVelmora::numAree; ++k) {
                QCOMPARE(letto.aree[k].codificaValori(), atteso.aree[k].codificaValori());
                QCOMPARE(letto.aree[k].note, atteso.aree[k].note);
            }
        }
    }
    QVERIFY(compared > 20); // the folders were found
}

// The same fixture in five encodings and line-end forms must give the same scores.
void TestProfilo::readsScoresAndRecomputesTotals_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("Windows-1252, CR LF") << valido;
    QTest::newRow("CR line ends") << crOnly(valido);
    QTest::newRow("UTF-16 LE with BOM") << utf16File(valido);
    QTest::newRow("UTF-16 BE with BOM, CR line ends") << utf16File(crOnly(valido), true);
    QTest::newRow("^Z at line ends") << QByteArray(valido).replace("\r\n", "\x1A\r\n");
}

void TestProfilo::readsScoresAndRecomputesTotals()
{
    QFETCH(QByteArray, file);
    const IniFile ini = IniFile::fromData(file);
    cVelmora r;
    QVERIFY(r.caricaProfilo(&ini));
    cVelmora veloce;
    QVERIFY(LettoreProfili::leggi(file, veloce));
    QCOMPARE(veloce.aree[0].codificaValori(), QString("FKPUZ_ABCDEG"));
    QCOMPARE(veloce.profilo, QString("Testo del profilo."));
    // Area1's scores as esempio stores them: they sum to 121, and 121 / 12 gives media 10 with the
    // fraction dropped.
    const int area1[12] = {5, 10, 15, 20, 25, 30, 0, 1, 2, 3, 4, 6};
    for (int i = 0; i < 12; ++i)
        QCOMPARE(int(r.aree[0].valori[i]), area1[i]);
    QCOMPARE(r.aree[0].totale, qint16(121));
    QCOMPARE(r.aree[0].media, qint16(10));
    // Area3 is twelve '_', each worth 30 as Area1's sixth score shows: 12 × 30 = 360.
    QCOMPARE(r.aree[2].totale, qint16(360));
    // With seven A's worth 0, as Area1's seventh score shows, the total 140 is the sum of Area4's
    // first five scores, which run from 26 to 30.
    QCOMPARE(r.aree[3].valori[0], quint8(26));
    QCOMPARE(r.aree[3].valori[4], quint8(30));
    QCOMPARE(r.aree[3].totale, qint16(140));
    QCOMPARE(r.soggetto.mesi, qint16(5));
    QCOMPARE(r.data, QDate(2003, 3, 5));
    QCOMPARE(r.profilo, QString("Testo del profilo."));
}

// A null pointer and a file that does not exist are both refused.
void TestProfilo::noFileObjectIsRefused()
{
    cVelmora r;
    QVERIFY(!r.caricaProfilo(nullptr));
    const IniFile missing(dir.filePath("manca.sav"));
    QVERIFY(!r.caricaProfilo(&missing));
}

void TestProfilo::longProfileIsCut()
{
    cVelmora r = esempio();
    // 3000 characters are written; only 2047 come back.
    r.impostaProfilo(QString(3000, u'p'));
    IniFile ini = IniFile::replacing(dir.filePath("lungo.sav"));
    r.salvaProfilo(ini);
    QVERIFY(ini.commit());
    const IniFile back(dir.filePath("lungo.sav"));
    cVelmora letto;
    QVERIFY(letto.caricaProfilo(&back));
    QCOMPARE(letto.profilo, QString(2047, u'p'));
}

// A "]" in a name, easy to type: the profile is saved whole and read back by both readers.
void TestProfilo::bracketInANameIsSavedWhole()
{
    cVelmora r = esempio();
    // Brackets in both names go into the section name, built as surname then name.
    r.soggetto.impostaSoggetto("Ro]ssi", "[Anna]");
    IniFile ini = IniFile::replacing(dir.filePath("parentesi.sav"));
    r.salvaProfilo(ini);
    QVERIFY(ini.commit());
    const IniFile back(dir.filePath("parentesi.sav"));
    cVelmora letto;
    QVERIFY(letto.caricaProfilo(&back));
    QCOMPARE(letto.soggetto.cognome, QString("Ro]ssi"));
    QCOMPARE(letto.soggetto.nome, QString("[Anna]"));
    QCOMPARE(letto.profilo, r.profilo);
    cVelmora veloce;
    LettoreProfili lettore;
    // carica reads from a path and returns a status, Valido when accepted; leggi takes bytes and
    // returns a bool.
    QCOMPARE(lettore.carica(dir.filePath("parentesi.sav"), veloce), LettoreProfili::Valido);
    QCOMPARE(veloce.soggetto.cognome, QString("Ro]ssi"));
}

void TestProfilo::cutNeverSplitsACharacter()
{
    cVelmora r = esempio();
    // 2046 'x' plus one emoji, two UTF-16 units, make 2048, one past the 2047 kept; the whole pair
    // is dropped rather than its first half.
    r.impostaProfilo(QString(2046, u'x') + QString::fromUtf8("\xF0\x9F\x98\x80")); // an emoji across the cut
    IniFile ini = IniFile::replacing(dir.filePath("emoji.sav"));
    r.salvaProfilo(ini);
    QVERIFY(ini.commit());
    const IniFile back(dir.filePath("emoji.sav"));
    cVelmora letto;
    QVERIFY(letto.caricaProfilo(&back));
    QCOMPARE(letto.profilo, QString(2046, u'x'));
    cVelmora veloce;
    LettoreProfili lettore;
    QCOMPARE(lettore.carica(dir.filePath("emoji.sav"), veloce), LettoreProfili::Valido);
    QCOMPARE(veloce.profilo, QString(2046, u'x'));
}

void TestProfilo::resavingTheSameChildReplacesValues()
{
    const QString path = dir.filePath("stesso.sav");
    cVelmora r = esempio();
    // Unlike replacing, IniFile(path) reads what the file already holds; the second save into it
    // must replace the child's values, not add a section.
    IniFile first(path);
    r.salvaProfilo(first);
    QVERIFY(first.commit());
    r.soggetto.impostaEta(3, 9);
    r.impostaProfilo("Secondo.");
    IniFile second(path);
    r.salvaProfilo(second);
    QVERIFY(second.commit());
    const IniFile back(path);
    // One section means the second save added no duplicate child.
    QCOMPARE(back.sectionNames().size(), 1);
    cVelmora letto;
    QVERIFY(letto.caricaProfilo(&back));
    QCOMPARE(letto.soggetto.mesi, qint16(9));
    QCOMPARE(letto.profilo, QString("Secondo."));
}

// Each text here, other than the first, would read back empty: empty, a blank, ^Z or a line break.
void TestProfilo::readsBackBeforeItIsSaved_data()
{
    QTest::addColumn<QString>("profilo");
    QTest::addColumn<bool>("rileggibile");
    QTest::newRow("a profile text") << "Testo." << true;
    QTest::newRow("empty: profili.ini could not be read") << "" << false;
    QTest::newRow("blanks only") << " " << false;
    QTest::newRow("^Z only") << "\x1A" << false;
    QTest::newRow("a line break only") << "\r\n" << false;
}

// What a save would write is read back first: a text that reads back empty would make a file the
// program itself refuses.
void TestProfilo::readsBackBeforeItIsSaved()
{
    QFETCH(QString, profilo);
    QFETCH(bool, rileggibile);
    cVelmora r = esempio();
    r.impostaProfilo(profilo);
    QCOMPARE(LettoreProfili::rileggibile(r), rileggibile);
}

// The birth date goes after "profilo" in the profile's section, each note into a section of its
// own after it; the first section holds what it always held.
void TestProfilo::birthDateAndNotesRoundTrip()
{
    cVelmora r = esempio();
    // anni 3 with mesi 0 and a birth 2 years 5 months before 05-03-2003: the band-0 case the
    // reading rows accept.
    r.soggetto.impostaEta(3, 0);
    r.soggetto.nascita = QDate(2000, 10, 5); // 2 years 5 months on 05-03-2003
    r.aree[0].note = "Saluta la mamma.";
    r.aree[3].note = "Conta fino a 5.";
    IniFile ini = IniFile::replacing(dir.filePath("nascita.sav"));
    r.salvaProfilo(ini);
    QVERIFY(ini.commit());
    const IniFile back(dir.filePath("nascita.sav"));
    // The child's section comes first, then Area1 and Area4 for the two notes; areas without a
    // note get no section.
    QCOMPARE(back.sectionNames(), QStringList({"D'Angelo Nicolò", "Area1", "Area4"}));
    // nascita follows profilo, after every key the first section held before.
    QCOMPARE(back.keyNames(back.sectionNames().first()),
             QStringList({"cognome", "nome", "data", "anni", "mesi", "Area1", "Area2", "Area3", "Area4", "Area5",
                          "Area6", "profilo", "nascita"}));
    QCOMPARE(back.readString(u"D'Angelo Nicolò", u"nascita"), QString("05-10-2000"));
    QCOMPARE(back.readString(u"Area4", u"note"), QString("Conta fino a 5."));
    LettoreProfili lettore;
    cVelmora letto;
    QCOMPARE(lettore.carica(dir.filePath("nascita.sav"), letto), LettoreProfili::Valido);
    QCOMPARE(letto.soggetto.nascita, QDate(2000, 10, 5));
    QCOMPARE(letto.soggetto.anni, qint16(3));
    QCOMPARE(letto.soggetto.mesi, qint16(0));
    // Only the first five areas are checked; the sixth never holds a note, as the row "Area6 holds
    // no note" shows.
    const QString attese[5] = {"Saluta la mamma.", "", "", "Conta fino a 5.", ""};
    for (int k = 0; k < 5; ++k)
        QCOMPARE(letto.aree[k].note, attese[k]);
    // Reading a profile without them forgets the last one's.
    QVERIFY(LettoreProfili::leggi(valido, letto));
    QVERIFY(letto.soggetto.nascita.isNull());
    QCOMPARE(letto.aree[0].note, QString());
}

// nota is what the record stores, riga the line expected under [Area3] and riletta what both
// readers return; an empty riga skips the line check.
void TestProfilo::notesReadBack_data()
{
    QTest::addColumn<QString>("nota");
    QTest::addColumn<QByteArray>("riga"); // as the file holds it
    QTest::addColumn<QString>("riletta");
    QTest::newRow("plain") << "Gioca con gli altri." << QByteArray("note=Gioca con gli altri.") << "Gioca con gli altri.";
    QTest::newRow("LF") << "il 12/10\nha salutato" << QByteArray("note=il 12/10\\nha salutato") << "il 12/10\nha salutato";
    // CR LF and a lone CR are both saved as backslash-n and read back as LF alone.
    QTest::newRow("CR LF") << "uno\r\ndue" << QByteArray("note=uno\\ndue") << "uno\ndue";
    QTest::newRow("CR alone") << "uno\rdue" << QByteArray("note=uno\\ndue") << "uno\ndue";
    // A backslash is doubled, so a backslash followed by n is never taken for a line break.
    QTest::newRow("backslash before an n") << "C:\\nuovo" << QByteArray("note=C:\\\\nuovo") << "C:\\nuovo";
    QTest::newRow("backslash at the end") << "a\\" << QByteArray("note=a\\\\") << "a\\";
    QTest::newRow("blank lines kept inside") << "a\n\nb" << QByteArray("note=a\\n\\nb") << "a\n\nb";
    QTest::newRow("surrounding blanks and lines dropped") << "\n  a b \r\n" << QByteArray("note=a b") << "a b";
    // A leading quote or apostrophe gets a backslash so the reader keeps it instead of treating it
    // as quoting; the closing one is written as it stands.
    QTest::newRow("quoted whole") << "\"Brava!\"" << QByteArray("note=\\\"Brava!\"") << "\"Brava!\"";
    QTest::newRow("apostrophes around") << "'ciao'" << QByteArray("note=\\'ciao'") << "'ciao'";
    QTest::newRow("cut at 1,000 characters") << QString(1200, u'x') << "note=" + QByteArray(1000, 'x')
                                             << QString(1000, u'x');
    QTest::newRow("998 line breaks fit a value") << "a" + QString(998, u'\n') + "b" << QByteArray()
                                                 << "a" + QString(998, u'\n') + "b";
    // 1000 backslashes become 2000 bytes, so the 1000 limit counts characters before they are
    // doubled.
    QTest::newRow("1,000 backslashes") << QString(1000, u'\\') << "note=" + QByteArray(2000, '\\')
                                       << QString(1000, u'\\');
    // Letters outside Windows-1252 must come back whole; the saved bytes are not checked.
    QTest::newRow("outside Windows-1252") << QString::fromUtf8("Łukasz è bravo") << QByteArray()
                                          << QString::fromUtf8("Łukasz è bravo");
}

// A note is read back as the program keeps it, by both readers.
void TestProfilo::notesReadBack()
{
    QFETCH(QString, nota);
    QFETCH(QByteArray, riga);
    QFETCH(QString, riletta);
    cVelmora r = esempio();
    r.aree[2].note = nota;
    // The path is empty: the data is only taken with toData and never committed.
    IniFile ini = IniFile::replacing(QString());
    r.salvaProfilo(ini);
    const QByteArray saved = ini.toData();
    if (!riga.isEmpty())
        QVERIFY2(saved.contains("\r\n[Area3]\r\n" + riga + "\r\n"), saved.constData());
    const IniFile back = IniFile::fromData(saved);
    cVelmora viaIni;
    QVERIFY(viaIni.caricaProfilo(&back));
    QCOMPARE(viaIni.aree[2].note, riletta);
    cVelmora viaBytes;
    QVERIFY(LettoreProfili::leggi(saved, viaBytes));
    QCOMPARE(viaBytes.aree[2].note, riletta);
}

// Each row is a whole file followed by the notes both readers must give for the first two areas.
void TestProfilo::notesFromTheirOwnSections_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("nota1");
    QTest::addColumn<QString>("nota2");
    const QByteArray area1 = "[Area1]\r\nnote=uno\r\n";
    // Section and key names match without case.
    QTest::newRow("section names without case") << valido + "[AREA1]\r\nNOTE=uno\r\n" << "uno" << "";
    // A second, lower-case Area1 after Area2 adds nothing: the note stays uno.
    QTest::newRow("a repeated section adds nothing") << valido + area1 + "[Area2]\r\n[area1]\r\nnote=altro\r\n"
                                                     << "uno" << "";
    // The first note key wins.
    QTest::newRow("first note key counts") << valido + "[Area2]\r\nnote=a\r\nnote=b\r\n" << "" << "a";
    // A note in the profile's own section is not the note of any area.
    QTest::newRow("note in the profile's section is none") << conValore("profilo", "profilo=P.\r\nnote=x")
                                                           << "" << "";
    QTest::newRow("Area6 holds no note") << valido + "[Area6]\r\nnote=x\r\n" << "" << "";
    // "Area 1" with a blank is a different section name.
    QTest::newRow("Area 1 with a blank is another name") << valido + "[Area 1]\r\nnote=x\r\n" << "" << "";
    // Area1 after another child's section is still read as the first area's note.
    QTest::newRow("after another child's section") << valido + "[Verdi Luca]\r\nnote=x\r\n" + area1 << "uno" << "";
    QTest::newRow("UTF-16") << utf16File(valido + area1) << "uno" << "";
    QTest::newRow("CR line ends") << crOnly(valido + area1) << "uno" << "";
}

// Files written elsewhere: both readers find the same notes.
void TestProfilo::notesFromTheirOwnSections()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, nota1);
    QFETCH(QString, nota2);
    const IniFile ini = IniFile::fromData(file);
    cVelmora viaIni;
    QVERIFY(viaIni.caricaProfilo(&ini));
    cVelmora viaBytes;
    QVERIFY(LettoreProfili::leggi(file, viaBytes));
    // Both records must hold the same notes.
    for (const cVelmora *r : {&viaIni, &viaBytes}) {
        QCOMPARE(r->aree[0].note, nota1);
        QCOMPARE(r->aree[1].note, nota2);
        QCOMPARE(r->aree[5].note, QString());
    }
}

QTEST_GUILESS_MAIN(TestProfilo)
#include "tst_profilo.moc"
