// The documents in words: which sentence each rule outcome gets, that the campi and the whole
// never contradict each other, and what a document holds.
#include "catalogo.h"
#include "documento.h"
#include "inifile.h"
#include "record.h"
#include "regole.h"
#include "testpaths.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>

namespace {

QString shipped(const char *section, const QString &key)
{
    return IniFile(QStringLiteral(VELMORA_CONTENT_DIR "/profili.ini")).readString(QString::fromLatin1(section), key);
}

QString profiliShipped()
{
    return QStringLiteral(VELMORA_CONTENT_DIR "/profili.ini");
}

// An assessment with one score for every item of each area.
cVelmora uniform(int mesi, const std::array<int, 5> &scores, const QString &data = QStringLiteral("12-11-2026"))
{
    cVelmora v;
    v.soggetto.impostaSoggetto(QStringLiteral("Girasole"), QStringLiteral("Giulia"));
    v.soggetto.impostaEta(3, qint16(mesi));
    v.impostaData(data);
    for (int k = 0; k < 5; ++k)
        v.memorizzaValori(k, QStringList(12, QString::number(scores[k])));
    v.calcolaArea6();
    return v;
}

documento::Didascalie captions()
{
    documento::Didascalie d = documento::Didascalie::leggi(IniSection());
    const char *campi[5] = {"Il sé e l'altro", "Il corpo e il movimento", "I discorsi e le parole",
                            "La conoscenza del mondo", "Immagini, suoni, colori"};
    for (int k = 0; k < 5; ++k)
        d.campi[k] = QString::fromUtf8(campi[k]);
    return d;
}

QStringList texts(const QList<documento::Blocco> &blocchi, documento::Blocco::Tipo tipo)
{
    QStringList out;
    for (const documento::Blocco &b : blocchi)
        if (b.tipo == tipo)
            out.append(b.testo);
    return out;
}

} // namespace

class TestDocumento : public QObject
{
    Q_OBJECT

private slots:
    void sentencesOfTheRules_data();
    void sentencesOfTheRules();
    void campiAndWholeNeverContradict();
    void familyDocument();
    void realAgeAndTheAgeUsed_data();
    void realAgeAndTheAgeUsed();
    void handOverDocument();
    void olderProfiliGivesTheProgramsSentences();
};

void TestDocumento::sentencesOfTheRules_data()
{
    QTest::addColumn<int>("mesi");
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<QStringList>("areaKeys");
    QTest::addColumn<QString>("overallKey");
    // Uniform scores: total 12 x score, mean the score, S five times it.
    QTest::newRow("all 10, months 3") << 3 << QList<int>{10, 10, 10, 10, 10}
                                      << QStringList{"p2", "p2", "p2", "p2", "p2"} << "p8";
    QTest::newRow("all 10, months 9") << 9 << QList<int>{10, 10, 10, 10, 10}
                                      << QStringList{"p1", "p1", "p1", "p1", "p1"} << "p6";
    QTest::newRow("all 20, months 3") << 3 << QList<int>{20, 20, 20, 20, 20}
                                      << QStringList{"p5", "p5", "p5", "p5", "p5"} << "p10";
    // Five campi "acquisite" beside the overall rule's "in buona parte ... alcune incertezze".
    QTest::newRow("all 20, months 9") << 9 << QList<int>{20, 20, 20, 20, 20}
                                      << QStringList{"p5", "p5", "p5", "p5", "p5"} << "p4";
    QTest::newRow("all 2, months 3") << 3 << QList<int>{2, 2, 2, 2, 2}
                                     << QStringList{"p1", "p1", "p1", "p1", "p1"} << "p1";
    QTest::newRow("S 25, months 9: no opening") << 9 << QList<int>{5, 5, 5, 5, 5}
                                                << QStringList{"p1", "p1", "p1", "p1", "p1"} << "p0";
    QTest::newRow("all 30, months 0") << 0 << QList<int>{30, 30, 30, 30, 30}
                                      << QStringList{"p6", "p6", "p6", "p6", "p6"} << "p7";
    QTest::newRow("mixed, months 3") << 3 << QList<int>{30, 0, 5, 15, 26}
                                     << QStringList{"p6", "p1", "p1", "p9", "p7"} << "p4";
}

// Each outcome gets the sentence of its key, from the shipped profili.ini.
void TestDocumento::sentencesOfTheRules()
{
    QFETCH(int, mesi);
    QFETCH(QList<int>, scores);
    QFETCH(QStringList, areaKeys);
    QFETCH(QString, overallKey);
    const cVelmora v = uniform(mesi, {scores[0], scores[1], scores[2], scores[3], scores[4]});
    for (int k = 0; k < 5; ++k)
        QCOMPARE(documento::chiaveArea(v, k), areaKeys[k]);
    QCOMPARE(documento::chiaveGenerale(v), overallKey);
    const QList<documento::Blocco> blocchi =
        documento::famiglia(v, {}, documento::Frasi::leggi(profiliShipped()), captions());
    QStringList expected;
    for (const QString &key : areaKeys)
        expected.append(shipped("documento area", key));
    expected.append(shipped("documento generale", overallKey));
    QCOMPARE(texts(blocchi, documento::Blocco::Frase), expected);
    for (const QString &sentence : expected)
        QVERIFY(!sentence.isEmpty());
}

// What each overall sentence says of the campi, at least: how many move with confidence (their
// sentence from band 4 up), how many are at the very start (bands 0 and 1), how many are still
// being built (up to band 4). Every combination of five campi that the rules can give beside that
// overall sentence must bear it out, in either column of months.
void TestDocumento::campiAndWholeNeverContradict()
{
    struct Claim
    {
        const char *key;
        const char *words; // the words that make the claim, in the sentence
        int confident, starting, building;
    };
    const Claim claims[] = {
        {"p0", "In più di un campo sta ancora muovendo i primi passi", 0, 2, 0},
        {"p1", "In più di un campo sta ancora muovendo i primi passi", 0, 2, 0},
        {"p8", "in alcuni campi le esperienze sono appena cominciate", 0, 2, 0},
        {"p6", "qualche esperienza è appena cominciata", 0, 1, 0},
        {"p9", "alcune sono ancora in formazione", 0, 0, 1},
        {"p4", "il suo percorso procede con continuità", 0, 0, 0},
        {"p10", "in qualche campo si muove già con sicurezza", 1, 0, 0},
        {"p5", "in più campi si muove con sicurezza", 2, 0, 0},
        {"p7", "in quasi tutti i campi si muove con sicurezza", 4, 0, 0},
    };
    for (const Claim &c : claims) {
        const QString words = QString::fromUtf8(c.words);
        QVERIFY2(shipped("documento generale", c.key).contains(words, Qt::CaseInsensitive), c.key);
        QVERIFY2(documento::fraseGenerale(c.key).contains(words, Qt::CaseInsensitive), c.key);
    }

    int checked = 0;
    for (const int mesi : {3, 9}) {
        // The (mean, band) pairs one area can have: a mean m comes from totals 12m to 12m + 11.
        QSet<QPair<int, int>> area;
        for (int total = 0; total <= 360; ++total)
            area.insert({total / 12, regole::fasciaArea(total, mesi)});
        // Every sum of five means with the sorted bands of the five campi.
        QSet<QPair<int, QList<int>>> states{{0, {}}};
        for (int k = 0; k < 5; ++k) {
            QSet<QPair<int, QList<int>>> next;
            for (const auto &[sum, bands] : states) {
                for (const auto &[mean, band] : area) {
                    QList<int> more = bands;
                    more.insert(std::lower_bound(more.begin(), more.end(), band), band);
                    next.insert({sum + mean, more});
                }
            }
            states = next;
        }
        for (const auto &[sum, bands] : states) {
            const int medie[6] = {sum, 0, 0, 0, 0, 0};
            QString key = regole::chiaviGenerale(medie, mesi).apertura;
            if (key.isEmpty())
                key = QStringLiteral("p0");
            const auto claim = std::find_if(std::begin(claims), std::end(claims),
                                            [&key](const Claim &c) { return key == QLatin1String(c.key); });
            QVERIFY2(claim != std::end(claims), qPrintable(key));
            const auto count = [&bands](auto test) { return int(std::count_if(bands.begin(), bands.end(), test)); };
            const QString where = QStringLiteral("months %1, sum %2, bands %3, %4")
                                      .arg(mesi)
                                      .arg(sum)
                                      .arg([&bands] {
                                          QStringList l;
                                          for (int b : bands)
                                              l.append(QString::number(b));
                                          return l.join(u' ');
                                      }())
                                      .arg(key);
            QVERIFY2(count([](int b) { return b >= 4; }) >= claim->confident, qPrintable(where));
            QVERIFY2(count([](int b) { return b <= 1; }) >= claim->starting, qPrintable(where));
            QVERIFY2(count([](int b) { return b <= 4; }) >= claim->building, qPrintable(where));
            ++checked;
        }
    }
    QVERIFY(checked > 1000);
}

void TestDocumento::familyDocument()
{
    cVelmora v = uniform(4, {20, 12, 20, 25, 18}, QStringLiteral("02-02-2027"));
    v.aree[0].note = QStringLiteral("  Il 12/10 ha salutato la mamma senza piangere.  ");
    v.aree[3].note = QStringLiteral("<b>Conta</b> fino a cinque");
    preferenze::Intestazione h;
    h.scuola = QStringLiteral("Scuola dell'infanzia \"Gianni Rodari\"");
    h.sezione = QStringLiteral("Girasoli");
    h.insegnanti = QStringLiteral("Anna Bianchi, Lucia Verdi");
    const QList<documento::Blocco> blocchi =
        documento::famiglia(v, h, documento::Frasi::leggi(profiliShipped()), captions());
    QStringList lines;
    for (const documento::Blocco &b : blocchi)
        lines.append(b.tipo == documento::Blocco::Frase ? QStringLiteral("(frase)") : b.testo);
    // No school year given: no line for it.
    QCOMPARE(lines, QStringList({
                        "Scuola: Scuola dell'infanzia \"Gianni Rodari\"",
                        "Sezione: Girasoli",
                        "Insegnanti: Anna Bianchi, Lucia Verdi",
                        "Documento per la famiglia",
                        "Giulia Girasole, 3 anni e 4 mesi",
                        "Osservazione del 02-02-2027",
                        QString::fromUtf8("Il sé e l'altro"),
                        "(frase)",
                        "Osservazioni dell'insegnante: Il 12/10 ha salutato la mamma senza piangere.",
                        "Il corpo e il movimento",
                        "(frase)",
                        "I discorsi e le parole",
                        "(frase)",
                        "La conoscenza del mondo",
                        "(frase)",
                        "Osservazioni dell'insegnante: <b>Conta</b> fino a cinque",
                        "Immagini, suoni, colori",
                        "(frase)",
                        "Nel complesso",
                        "(frase)",
                    }));
    // Words only: no score, mean or total among the sentences.
    for (const QString &sentence : texts(blocchi, documento::Blocco::Frase))
        QVERIFY2(!sentence.contains(QRegularExpression(QStringLiteral("\\d"))), qPrintable(sentence));
}

void TestDocumento::realAgeAndTheAgeUsed_data()
{
    QTest::addColumn<QDate>("nascita");
    QTest::addColumn<int>("mesiRegole");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("ageUsed"); // empty: no sentence
    // Observed on 02-02-2027.
    QTest::newRow("no birth date") << QDate() << 5 << "3 anni e 5 mesi" << "";
    QTest::newRow("three: the grid's own age") << QDate(2023, 9, 2) << 5 << "3 anni e 5 mesi" << "";
    QTest::newRow("younger: the first band") << QDate(2024, 3, 3) << 0 << "2 anni e 10 mesi" << "3 anni";
    QTest::newRow("older: the last band") << QDate(2022, 12, 31) << 11 << "4 anni e 1 mese" << "3 anni e 11 mesi";
}

void TestDocumento::realAgeAndTheAgeUsed()
{
    QFETCH(QDate, nascita);
    QFETCH(int, mesiRegole);
    QFETCH(QString, age);
    QFETCH(QString, ageUsed);
    cVelmora v = uniform(mesiRegole, {15, 15, 15, 15, 15}, QStringLiteral("02-02-2027"));
    v.soggetto.nascita = nascita;
    const QList<documento::Blocco> blocchi = documento::famiglia(v, {}, documento::Frasi(), captions());
    QCOMPARE(texts(blocchi, documento::Blocco::Bambino), QStringList("Giulia Girasole, " + age));
    const QStringList notes = texts(blocchi, documento::Blocco::Avviso);
    if (ageUsed.isEmpty())
        QCOMPARE(notes, QStringList());
    else
        QCOMPARE(notes, QStringList(QString::fromUtf8("Le frasi sono quelle scritte per l'età di ") + ageUsed
                                    + QString::fromUtf8(", la più vicina fra quelle del programma.")));
}

void TestDocumento::handOverDocument()
{
    cVelmora first = uniform(2, {10, 10, 10, 10, 10}, QStringLiteral("12-10-2026"));
    first.aree[2].note = QStringLiteral("Parla poco in grande gruppo.");
    cVelmora last = uniform(9, {20, 20, 20, 20, 20}, QStringLiteral("05-06-2027"));
    last.aree[2].note = QStringLiteral("Racconta le sue storie ai compagni.");
    const QList<documento::Blocco> blocchi = documento::passaggio(
        {first, last}, {}, documento::Frasi::leggi(profiliShipped()), captions());
    QCOMPARE(texts(blocchi, documento::Blocco::Titolo), QStringList("Documento di passaggio"));
    QCOMPARE(texts(blocchi, documento::Blocco::Bambino), QStringList("Giulia Girasole, 3 anni e 9 mesi"));
    QStringList dates = texts(blocchi, documento::Blocco::Data);
    QCOMPARE(dates.size(), 12); // first and last for five campi and the whole
    QCOMPARE(dates.mid(0, 2), QStringList({"Prima osservazione, 12-10-2026", "Ultima osservazione, 05-06-2027"}));
    const QStringList sentences = texts(blocchi, documento::Blocco::Frase);
    QCOMPARE(sentences.size(), 12);
    QCOMPARE(sentences.at(0), shipped("documento area", "p2"));
    QCOMPARE(sentences.at(1), shipped("documento area", "p5"));
    QCOMPARE(sentences.at(10), shipped("documento generale", "p8"));
    QCOMPARE(sentences.at(11), shipped("documento generale", "p4"));
    QCOMPARE(texts(blocchi, documento::Blocco::Nota),
             QStringList({"Osservazioni dell'insegnante: Parla poco in grande gruppo.",
                          "Osservazioni dell'insegnante: Racconta le sue storie ai compagni."}));
}

// A profili.ini of an earlier version, without the documents' sections: the program's sentences.
void TestDocumento::olderProfiliGivesTheProgramsSentences()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("profili.ini"));
    IniFile old = IniFile::replacing(path);
    old.writeString(QStringLiteral("area"), QStringLiteral("p5"), QStringLiteral("Testo per l'insegnante."));
    old.writeString(QStringLiteral("documento area"), QStringLiteral("p5"), QStringLiteral("Frase propria."));
    QVERIFY(old.commit());
    const cVelmora v = uniform(3, {20, 20, 20, 20, 20});
    const QList<documento::Blocco> blocchi = documento::famiglia(v, {}, documento::Frasi::leggi(path), captions());
    const QStringList sentences = texts(blocchi, documento::Blocco::Frase);
    QCOMPARE(sentences.value(0), QStringLiteral("Frase propria."));
    QCOMPARE(sentences.value(5), QString::fromUtf8("Il percorso è avviato e in qualche campo si muove già con "
                                                   "sicurezza: proseguiamo con la programmazione prevista."));
}

QTEST_GUILESS_MAIN(TestDocumento)
#include "tst_documento.moc"
