/*
 * Checks the record type cVelmora with QtTest slots. Each area holds twelve byte items, which are
 * summed into a total and a truncated mean and encoded one character per item. Dates typed as
 * day-month-year text are parsed and kept within a range of years, and the subject's name and age
 * round-trip. Area 6 is built from repeated items of areas 2 and 3, and each profile's item scores
 * are counted into seven bands. Each slot builds its own records, so no state passes between
 * tests; the statistics tests store values first, then build or accumulate.
 */
#include "record.h"

#include <QTest>

class TestRecord : public QObject
{
    Q_OBJECT

private slots:
    void newRecordIsEmpty();
    void totalsMeansAndCodes_data();
    void totalsMeansAndCodes();
    void nomeCompleto();
    void impostaData_data();
    void impostaData();
    void dataOggiPresetsToday();
    void memorizzaValoriKeepsLowByte();
    void area6WeighsRepeatedItems();
    void accumulaCountsBandsOfScoredAreas();
};

void TestRecord::newRecordIsEmpty()
{
    // A default record must have empty texts, no profiles, age zero and every total zero; twelve
    // zero items encode as twelve 'A'.
    const cVelmora r;
    QVERIFY(r.profilo.isEmpty() && r.soggetto.cognome.isEmpty() && r.soggetto.nome.isEmpty());
    QCOMPARE(r.numProfili, 0);
    QCOMPARE(r.soggetto.anni, qint16(0));
    for (const cArea &a : r.aree) {
        QCOMPARE(a.totale, qint16(0));
        QCOMPARE(a.codificaValori(), QString("AAAAAAAAAAAA"));
    }
}

void TestRecord::totalsMeansAndCodes_data()
{
    QTest::addColumn<QList<int>>("valori");
    QTest::addColumn<int>("totale");
    QTest::addColumn<int>("media");
    QTest::addColumn<QString>("codice");
    // The rows show each item encoded as 'A' plus its value (5 gives 'F', 30 gives '_'), and the
    // mean as the total over 12 truncated: 359 / 12 = 29.9 gives 29, and 121 / 12 gives 10.
    QTest::newRow("all zero") << QList<int>(12, 0) << 0 << 0 << "AAAAAAAAAAAA";
    QTest::newRow("all thirty") << QList<int>(12, 30) << 360 << 30 << "____________";
    QTest::newRow("total 11") << QList<int>({11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) << 11 << 0 << "LAAAAAAAAAAA";
    QTest::newRow("total 359") << QList<int>({29, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}) << 359 << 29
                               << "^___________";
    QTest::newRow("every kind of letter") << QList<int>({5, 10, 15, 20, 25, 30, 0, 1, 2, 3, 4, 6}) << 121 << 10
                                          << "FKPUZ_ABCDEG";
    // The backslash is doubled only for the C++ literal; the expected code is four distinct
    // characters followed by eight 'A'.
    QTest::newRow("26 to 29") << QList<int>({26, 27, 28, 29, 0, 0, 0, 0, 0, 0, 0, 0}) << 110 << 9 << "[\\]^AAAAAAAA";
    // Summed eight and four bytes at a time: each item counts, up to the largest a byte holds.
    QTest::newRow("only the last") << QList<int>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}) << 7 << 0 << "AAAAAAAAAAAH";
    QTest::newRow("only the ninth") << QList<int>({0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0}) << 9 << 0 << "AAAAAAAAJAAA";
    // The total 3060 no longer fits a byte, and each code is '@', which is 'A' plus 255 kept to
    // its low byte: 65 + 255 = 320, and 320 − 256 = 64.
    QTest::newRow("all 255") << QList<int>(12, 255) << 3060 << 255 << "@@@@@@@@@@@@";
}

void TestRecord::totalsMeansAndCodes()
{
    QFETCH(QList<int>, valori);
    QFETCH(int, totale);
    QFETCH(int, media);
    QFETCH(QString, codice);
    // Items are written straight into the array and the calculations are called explicitly. The
    // later checks on totale and media show that both calls also store their results in the area.
    cArea a;
    for (int i = 0; i < 12; ++i)
        a.valori[i] = static_cast<quint8>(valori.at(i));
    QCOMPARE(int(a.calcolaTotale()), totale);
    QCOMPARE(int(a.calcolaMedia()), media);
    QCOMPARE(int(a.totale), totale);
    QCOMPARE(int(a.media), media);
    QCOMPARE(a.codificaValori(), codice);
}

void TestRecord::nomeCompleto()
{
    cVelmora r;
    r.soggetto.impostaSoggetto("Rossi", "Anna");
    QCOMPARE(r.nomeCompleto(), QString("Rossi Anna"));
    QString cognome, nome;
    r.soggetto.leggiSoggetto(cognome, nome);
    QCOMPARE(cognome, QString("Rossi"));
    QCOMPARE(nome, QString("Anna"));
    // An empty first name still keeps the joining blank: the surname, one space, then nothing.
    r.soggetto.impostaSoggetto("Rossi", "");
    QCOMPARE(r.nomeCompleto(), QString("Rossi "));

    r.soggetto.impostaEta(3, 11);
    qint16 anni = 0, mesi = 0;
    r.soggetto.leggiEta(anni, mesi);
    QCOMPARE(anni, qint16(3));
    QCOMPARE(mesi, qint16(11));
}

void TestRecord::impostaData_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QDate>("attesa"); // invalid: refused
    QTest::addColumn<bool>("fuoriLimiti"); // refused as a date out of the years allowed
    QTest::newRow("ordinary") << "05-03-2003" << QDate(2003, 3, 5) << false;
    QTest::newRow("leap day") << "29-02-2004" << QDate(2004, 2, 29) << false;
    QTest::newRow("day before month") << "12-01-2025" << QDate(2025, 1, 12) << false;
    QTest::newRow("slashes") << "31/12/2026" << QDate(2026, 12, 31) << false;
    // Accepted forms are a one- or two-digit day, dashes or slashes, and a four-digit year. A
    // blank or underscore in a position, a two-digit year, a sign or an extra part is refused.
    QTest::newRow("one digit day") << "5-03-2003" << QDate(2003, 3, 5) << false;
    QTest::newRow("no leap day") << "29-02-2003" << QDate() << false;
    QTest::newRow("31 February") << "31-02-2003" << QDate() << false;
    QTest::newRow("month 13") << "01-13-2003" << QDate() << false;
    QTest::newRow("day 0") << "00-01-2003" << QDate() << false;
    QTest::newRow("blank day positions") << "  -03-2003" << QDate() << false;
    QTest::newRow("one blank position") << " 5-03-2003" << QDate() << false;
    QTest::newRow("two-digit year") << "05-03-03" << QDate() << false;
    QTest::newRow("untyped mask positions") << "__-__-____" << QDate() << false;
    QTest::newRow("empty") << "" << QDate() << false;
    QTest::newRow("words") << "oggi" << QDate() << false;
    QTest::newRow("four parts") << "01-02-03-2004" << QDate() << false;
    QTest::newRow("signed") << "+1-02-2004" << QDate() << false;
    // Years 1900 to 2100 are accepted at both ends. Only a well-formed date just outside them
    // makes dataFuoriLimiti true, so calendar errors such as 31 February are not reported as out
    // of range.
    QTest::newRow("first day of 1900") << "01-01-1900" << QDate(1900, 1, 1) << false;
    QTest::newRow("last day of 2100") << "31-12-2100" << QDate(2100, 12, 31) << false;
    QTest::newRow("last day of 1899") << "31-12-1899" << QDate() << true;
    QTest::newRow("first day of 2101") << "01-01-2101" << QDate() << true;
    QTest::newRow("year 0026") << "05-03-0026" << QDate() << true;
    QTest::newRow("year 9999") << "05-03-9999" << QDate() << true;
}

void TestRecord::impostaData()
{
    QFETCH(QString, testo);
    QFETCH(QDate, attesa);
    QFETCH(bool, fuoriLimiti);
    cVelmora r;
    // A known earlier date lets the check below prove that a refused text leaves r.data unchanged
    // rather than clearing it.
    const QDate before(2001, 1, 1);
    r.data = before;
    QCOMPARE(r.impostaData(testo), attesa.isValid());
    QCOMPARE(cVelmora::dataFuoriLimiti(testo), fuoriLimiti);
    QCOMPARE(r.data, attesa.isValid() ? attesa : before);
    // On success dataTesto gives the dd-MM-yyyy form, so '5-03-2003' comes back as '05-03-2003'
    // and '31/12/2026' as '31-12-2026'.
    if (attesa.isValid())
        QCOMPARE(r.dataTesto(), attesa.toString("dd-MM-yyyy"));
}

void TestRecord::dataOggiPresetsToday()
{
    cVelmora r;
    const QString testo = r.dataOggi();
    QCOMPARE(r.data, QDate::currentDate());
    QCOMPARE(testo, QDate::currentDate().toString("dd-MM-yyyy"));
    // The text from dataOggi, fed to a second record's impostaData, must give the same date, so
    // the two formats agree.
    cVelmora back;
    QVERIFY(back.impostaData(testo));
    QCOMPARE(back.data, r.data);
}

void TestRecord::memorizzaValoriKeepsLowByte()
{
    cVelmora r;
    // Values arrive as text and '05' is read as 5; the twelve values sum to 111, and 111 / 12
    // truncates to 9.
    r.memorizzaValori(2, {"05", "30", "0", "10", "20", "21", "9", "1", "2", "3", "4", "6"});
    QCOMPARE(r.aree[2].valori[0], quint8(5));
    QCOMPARE(r.aree[2].valori[1], quint8(30));
    QCOMPARE(r.aree[2].totale, qint16(111));
    QCOMPARE(r.aree[2].media, qint16(9));
    // 257 does not fit a byte; only its low byte is kept: 257 − 256 = 1.
    r.memorizzaValori(0, {"257", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    QCOMPARE(r.aree[0].valori[0], quint8(1));
}

void TestRecord::area6WeighsRepeatedItems()
{
    cVelmora r;
    for (int k = 0; k < 5; ++k) {
        QStringList valori;
        for (int i = 0; i < 12; ++i)
            valori.append(QString::number((k * 12 + i) % 31));
        r.memorizzaValori(k, valori);
    }
    r.calcolaArea6();
    const quint8 *a2 = r.aree[1].valori;
    const quint8 *a3 = r.aree[2].valori;
    // Area 6 takes items 2, 3, 6, 7, 9 and 9 of area 2, then items 6, 6, 6, 7, 11 and 12 of area
    // 3, in that order.
    const quint8 atteso[12] = {a2[1], a2[2], a2[5], a2[6], a2[8], a2[8], a3[5], a3[5], a3[5], a3[6], a3[10], a3[11]};
    for (int i = 0; i < 12; ++i)
        QCOMPARE(r.aree[5].valori[i], atteso[i]);
    const int totale = r.aree[5].totale;
    QCOMPARE(r.aree[5].media, qint16(totale / 12));

    r.aree[1].valori[8] += 1; // area 2, item 9: counted twice
    r.calcolaArea6();
    QCOMPARE(int(r.aree[5].totale), totale + 2);
    r.aree[2].valori[5] += 1; // area 3, item 6: counted three times
    r.calcolaArea6();
    // The second bump adds three copies on top of the first bump's two, so the total is 2 + 3 = 5
    // above the first value.
    QCOMPARE(int(r.aree[5].totale), totale + 5);
}

void TestRecord::accumulaCountsBandsOfScoredAreas()
{
    // Band 0 holds only 0; bands 1 to 6 hold 1-5, 6-10 and so on up to 26-30, and 31 gives −1.
    QCOMPARE(scansioneDi(0), 0);
    QCOMPARE(scansioneDi(1), 1);
    QCOMPARE(scansioneDi(5), 1);
    QCOMPARE(scansioneDi(6), 2);
    QCOMPARE(scansioneDi(25), 5);
    QCOMPARE(scansioneDi(26), 6);
    QCOMPARE(scansioneDi(30), 6);
    QCOMPARE(scansioneDi(31), -1);

    cVelmora r;
    r.azzeraStatistiche();
    // Area 1 spreads its items over every band: 0 in band 0, 1 and 5 in band 1, 6 in band 2, 11
    // and 15 in band 3, 16 and 20 in band 4, 21 and 25 in band 5, 26 and 30 in band 6. Areas 2 to
    // 5 put all 48 of their items in band 2.
    r.memorizzaValori(0, {"0", "5", "6", "30", "11", "15", "16", "20", "21", "25", "26", "1"});
    for (int k = 1; k < 5; ++k)
        r.memorizzaValori(k, QStringList(12, "10"));
    r.aree[5].valori[0] = 30; // area 6 is never counted
    r.aree[5].media = 7;
    r.accumulaStatistiche();
    // Two calls count the same record as two profiles, so every band doubles, and 60 items per
    // call sum to 120.
    r.accumulaStatistiche();
    QCOMPARE(r.numProfili, 2);
    const qint32 attese[7] = {2, 4, 2 + 96, 4, 4, 4, 4};
    qint32 somma = 0;
    for (int b = 0; b < 7; ++b) {
        QCOMPARE(r.scansioni[b], attese[b]);
        somma += r.scansioni[b];
    }
    QCOMPARE(somma, 120);
    // Means are summed on each call, including area 6: 2 × 7 = 14, though its items stay out of
    // the bands.
    QCOMPARE(r.sommaAree[0], 2 * r.aree[0].media);
    QCOMPARE(r.sommaAree[5], 14);

    r.azzeraStatistiche();
    QCOMPARE(r.numProfili, 0);
    QCOMPARE(r.sommaAree[0], 0);
    QCOMPARE(r.scansioni[2], 0);

    // Scores past 30 (a byte can hold up to 255) are in no band; the last item of area 5 counts.
    r.memorizzaValori(4, {"31", "255", "10", "10", "10", "10", "10", "10", "10", "10", "10", "30"});
    // The earlier items are still there after azzeraStatistiche: areas 1 to 4 keep their values.
    // Band 2 gets one item from area 1, 36 from areas 2 to 4 and nine 10s from area 5. Band 6 gets
    // area 1's two items plus area 5's 30.
    r.accumulaStatistiche();
    const qint32 oltre[7] = {1, 2, 1 + 36 + 9, 2, 2, 2, 3};
    for (int b = 0; b < 7; ++b)
        QCOMPARE(r.scansioni[b], oltre[b]);
}

QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
