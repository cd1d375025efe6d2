/*
 * Checks the regole functions that turn area results into text keys. They cover area totals by age
 * in months, opening, middle and closing keys from six area means, joined texts from an ini
 * section, and keys from summed means and band counts. Most data rows sit on a rule's edge, with
 * one row just below and one at the threshold. The last slot runs the whole path on one record:
 * store items, build area 6, accumulate, then calcolaVerifica.
 */
#include "inifile.h"
#include "record.h"
#include "regole.h"

#include <QTest>

using namespace regole;

class TestRegole : public QObject
{
    Q_OBJECT

private slots:
    void chiaveArea_data();
    void chiaveArea();
    void chiaviGenerale_data();
    void chiaviGenerale();
    void componiProfilo();
    void statisticaAree_data();
    void statisticaAree();
    void statisticaScansioni_data();
    void statisticaScansioni();
    void etichetteScansioni();
    void verificaOfOneProfile();
};

void TestRegole::chiaveArea_data()
{
    QTest::addColumn<int>("totale");
    QTest::addColumn<int>("mesi");
    QTest::addColumn<QString>("chiave");
    // Every band edge of both columns.
    const int bordi[2][7] = {{120, 160, 190, 210, 230, 280, 320}, {140, 180, 210, 230, 240, 300, 330}};
    const char *codici[8] = {"p1", "p2", "p9", "p8", "p4", "p5", "p7", "p6"};
    // Ages 0 and 6 months use the first row of edges, and 7 and 11 the second, so both ends of
    // each age column are covered.
    const int mesiColonna[2][2] = {{0, 6}, {7, 11}};
    for (int c = 0; c < 2; ++c) {
        for (int m : mesiColonna[c]) {
            for (int n = 0; n < 7; ++n) {
                // An edge belongs to the upper band: at 0 to 6 months, 119 gives p1 and 120 gives
                // p2.
                QTest::addRow("%d months, %d", m, bordi[c][n] - 1) << bordi[c][n] - 1 << m << codici[n];
                QTest::addRow("%d months, %d", m, bordi[c][n]) << bordi[c][n] << m << codici[n + 1];
            }
            QTest::addRow("%d months, 0", m) << 0 << m << "p1";
            QTest::addRow("%d months, 360", m) << 360 << m << "p6";
        }
    }
}

void TestRegole::chiaveArea()
{
    QFETCH(int, totale);
    QFETCH(int, mesi);
    QFETCH(QString, chiave);
    QCOMPARE(regole::chiaveArea(totale, mesi), chiave);
}

void TestRegole::chiaviGenerale_data()
{
    QTest::addColumn<QList<int>>("medie");
    QTest::addColumn<int>("mesi");
    QTest::addColumn<QStringList>("chiavi");
    // Opening sentence by the sum S of means 1 to 5 (area 6 = 15 closes with p12; no other rule fires
    // while m2 + m3 is large against m4 and m5 is small).
    const auto s = [](int somma) {
        // m1 carries the rest so that 1.5 m4 >= (m2 + m3) div 2 and m2 + m3 >= m5.
        const int m = somma / 5;
        const int r = somma - 5 * m;
        // s(31): m = 6 and r = 1, giving {7, 6, 6, 6, 6, 15}; 1.5 × 6 = 9 ≥ 12 div 2 = 6 and 12 ≥
        // 6, so neither middle rule fires.
        return QList<int>({m + r, m, m, m, m, 15});
    };
    // At 0 to 6 months the rows expect p1 up to 30, p8 from 31, p9 at 51, p4 at 71, p10 at 91, p5
    // from 111 to 125 and p7 from 126.
    QTest::newRow("S 0, 0-6") << s(0) << 6 << QStringList({"p1", "p12"});
    QTest::newRow("S 30, 0-6") << s(30) << 6 << QStringList({"p1", "p12"});
    QTest::newRow("S 31, 0-6") << s(31) << 6 << QStringList({"p8", "p12"});
    QTest::newRow("S 50, 0-6") << s(50) << 0 << QStringList({"p8", "p12"});
    QTest::newRow("S 51, 0-6") << s(51) << 0 << QStringList({"p9", "p12"});
    QTest::newRow("S 71, 0-6") << s(71) << 0 << QStringList({"p4", "p12"});
    QTest::newRow("S 91, 0-6") << s(91) << 0 << QStringList({"p10", "p12"});
    QTest::newRow("S 111, 0-6") << s(111) << 0 << QStringList({"p5", "p12"});
    QTest::newRow("S 125, 0-6") << s(125) << 0 << QStringList({"p5", "p12"});
    QTest::newRow("S 126, 0-6") << s(126) << 0 << QStringList({"p7", "p12"});
    QTest::newRow("S 150, 0-6") << s(150) << 0 << QStringList({"p7", "p12"});
    // At 7 to 11 months a sum up to 30 gives no opening key; the rows then expect p6 from 31 to
    // 70, p9 at 71, p4 at 91, p10 at 111, p5 from 126 to 140 and p7 from 141.
    QTest::newRow("S 0, 7-11") << s(0) << 7 << QStringList({"p12"});
    QTest::newRow("S 30, 7-11") << s(30) << 7 << QStringList({"p12"});
    QTest::newRow("S 31, 7-11") << s(31) << 7 << QStringList({"p6", "p12"});
    QTest::newRow("S 70, 7-11") << s(70) << 11 << QStringList({"p6", "p12"});
    QTest::newRow("S 71, 7-11") << s(71) << 11 << QStringList({"p9", "p12"});
    QTest::newRow("S 91, 7-11") << s(91) << 11 << QStringList({"p4", "p12"});
    QTest::newRow("S 111, 7-11") << s(111) << 11 << QStringList({"p10", "p12"});
    QTest::newRow("S 126, 7-11") << s(126) << 11 << QStringList({"p5", "p12"});
    QTest::newRow("S 140, 7-11") << s(140) << 11 << QStringList({"p5", "p12"});
    QTest::newRow("S 141, 7-11") << s(141) << 11 << QStringList({"p7", "p12"});
    QTest::newRow("S 150, 7-11") << s(150) << 11 << QStringList({"p7", "p12"});
    // Closing sentence by m6.
    QTest::newRow("m6 10") << QList<int>({15, 15, 15, 15, 15, 10}) << 0 << QStringList({"p4", "p15"});
    QTest::newRow("m6 11") << QList<int>({15, 15, 15, 15, 15, 11}) << 0 << QStringList({"p4", "p12"});
    QTest::newRow("m6 16") << QList<int>({15, 15, 15, 15, 15, 16}) << 0 << QStringList({"p4", "p13"});
    QTest::newRow("m6 19") << QList<int>({15, 15, 15, 15, 15, 19}) << 0 << QStringList({"p4", "p13"});
    QTest::newRow("m6 20") << QList<int>({15, 15, 15, 15, 15, 20}) << 0 << QStringList({"p4", "p14"});
    QTest::newRow("all 15") << QList<int>({15, 15, 15, 15, 15, 15}) << 0 << QStringList({"p4", "p12"});
    // Area 4 against areas 2 and 3: 1.5 x 11 = 16.5.
    QTest::newRow("m4 11, m2+m3 33") << QList<int>({15, 16, 17, 11, 15, 15}) << 0 << QStringList({"p4", "p12"});
    // 33 div 2 = 16 is not above 16.5, but 34 div 2 = 17 is, so p11 appears between the opening
    // and closing keys.
    QTest::newRow("m4 11, m2+m3 34") << QList<int>({15, 17, 17, 11, 15, 15}) << 0
                                     << QStringList({"p4", "p11", "p12"});
    // Area 5 against areas 2 and 3.
    QTest::newRow("m2+m3 10, m5 11") << QList<int>({15, 5, 5, 5, 11, 15}) << 0 << QStringList({"p8", "p3", "p12"});
    QTest::newRow("m2+m3 10, m5 10") << QList<int>({15, 5, 5, 5, 10, 15}) << 0 << QStringList({"p8", "p12"});
    // Area 6 against area 4: 2 x 10 < 21.
    QTest::newRow("2 m6 < m4") << QList<int>({20, 20, 20, 21, 20, 10}) << 0 << QStringList({"p10", "p2", "p15"});
    // Equality does not fire p2; S = 100 or 101 gives p10, and m6 10 closes with p15.
    QTest::newRow("2 m6 = m4") << QList<int>({20, 20, 20, 20, 20, 10}) << 0 << QStringList({"p10", "p15"});
    // S = 10 at 8 months gives no opening key, and every middle rule fires, in the order p11, p3,
    // p2, before the closing key.
    QTest::newRow("every rule") << QList<int>({0, 2, 2, 1, 5, 0}) << 8 << QStringList({"p11", "p3", "p2", "p15"});
}

void TestRegole::chiaviGenerale()
{
    QFETCH(QList<int>, medie);
    QFETCH(int, mesi);
    QFETCH(QStringList, chiavi);
    QCOMPARE(regole::chiaviGenerale(medie.constData(), mesi).tutte(), chiavi);
}

void TestRegole::componiProfilo()
{
    // Only p4, p11 and p12 are given texts; the lines end in CR LF.
    const IniFile ini = IniFile::fromData("[generale]\r\np4=Apertura.\r\np11=Area quattro.\r\np12=Chiusura.\r\n");
    const IniSection generale = ini.readSection(u"generale");
    const int conApertura[6] = {15, 17, 17, 11, 15, 15};
    // These means give the keys p4, p11 and p12, whose texts are joined by single blanks.
    QCOMPARE(regole::componiProfilo(regole::chiaviGenerale(conApertura, 0), generale),
             QString("Apertura. Area quattro. Chiusura."));
    const int senzaApertura[6] = {6, 6, 6, 6, 6, 15};
    // At 9 months S = 30 gives no opening key, yet the expected text keeps a blank before the
    // closing sentence.
    QCOMPARE(regole::componiProfilo(regole::chiaviGenerale(senzaApertura, 9), generale), QString(" Chiusura."));
    // Missing texts leave only the blanks that join them.
    QCOMPARE(regole::componiProfilo(regole::chiaviGenerale(conApertura, 0), IniSection()), QString("  "));
}

void TestRegole::statisticaAree_data()
{
    QTest::addColumn<QList<int>>("somme");
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("chiavi");
    // t = (S1 + ... + S5) div N; p4: 1.5 S3 < (S1 + S2) div 2; p5: 2 (S3 + S4) < S1 + S2;
    // p6: 1.5 S5 < (S1 + S2 + S3 + S4) div 4.
    QTest::newRow("t 75") << QList<int>({15, 15, 15, 15, 15, 0}) << 1 << QStringList({"p1"});
    QTest::newRow("t 76") << QList<int>({16, 15, 15, 15, 15, 0}) << 1 << QStringList({"p2"});
    QTest::newRow("t 90") << QList<int>({18, 18, 18, 18, 18, 0}) << 1 << QStringList({"p2"});
    QTest::newRow("t 91") << QList<int>({19, 18, 18, 18, 18, 0}) << 1 << QStringList({"p3"});
    QTest::newRow("t 75 over 2") << QList<int>({30, 30, 30, 30, 31, 0}) << 2 << QStringList({"p1"});
    QTest::newRow("S3 7: 10.5 not < 10") << QList<int>({10, 11, 7, 30, 30, 0}) << 1 << QStringList({"p2"});
    QTest::newRow("S3 6: 9 < 10") << QList<int>({10, 11, 6, 30, 30, 0}) << 1 << QStringList({"p2", "p4"});
    // 2 × 20 = 40 is not below 40. Raising S2 to 21 makes 40 < 41 fire p5, and t reaches 91, so p3
    // replaces p2.
    QTest::newRow("p5 edge") << QList<int>({20, 20, 10, 10, 30, 0}) << 1 << QStringList({"p2", "p4"});
    QTest::newRow("p5") << QList<int>({20, 21, 10, 10, 30, 0}) << 1 << QStringList({"p3", "p4", "p5"});
    QTest::newRow("p6 edge: 15 not < 15") << QList<int>({10, 10, 20, 20, 10, 0}) << 1 << QStringList({"p1"});
    QTest::newRow("p6") << QList<int>({10, 10, 20, 20, 9, 0}) << 1 << QStringList({"p1", "p6"});
    // S6 of 300 changes neither t nor any rule.
    QTest::newRow("area 6 plays no part") << QList<int>({15, 15, 15, 15, 15, 300}) << 1 << QStringList({"p1"});
    QTest::newRow("all of them") << QList<int>({30, 30, 0, 0, 0, 0}) << 1 << QStringList({"p1", "p4", "p5", "p6"});
}

void TestRegole::statisticaAree()
{
    QFETCH(QList<int>, somme);
    QFETCH(int, n);
    QFETCH(QStringList, chiavi);
    qint32 s[6];
    // std::copy fills s from the row, so each row must give exactly six sums.
    std::copy(somme.begin(), somme.end(), s);
    QCOMPARE(regole::chiaviStatisticaAree(s, n), chiavi);
}

void TestRegole::statisticaScansioni_data()
{
    QTest::addColumn<QList<int>>("b");
    QTest::addColumn<QStringList>("chiavi");
    // With band 0 empty and the other bands equal, no key fires.
    QTest::newRow("none") << QList<int>({0, 10, 10, 10, 10, 10, 10}) << QStringList();
    // p1: B0+B1+B2+B3+B5 < B6, band 4 outside the sum.
    QTest::newRow("p1 edge") << QList<int>({1, 1, 1, 1, 0, 1, 5}) << QStringList({"p2"});
    // 1 + 1 + 1 + 1 + 1 = 5 < 6 fires p1, while the 50 in band 4 stays out of that sum.
    QTest::newRow("p1") << QList<int>({1, 1, 1, 1, 50, 1, 6}) << QStringList({"p1", "p3", "p7"});
    QTest::newRow("p3 ties") << QList<int>({0, 0, 0, 5, 5, 5, 0}) << QStringList({"p7"});
    QTest::newRow("p3 tie with band 5") << QList<int>({0, 0, 0, 4, 5, 5, 0}) << QStringList({"p7"});
    // With B0 at 20, p4 fires when B3 reaches 20 and not at 19.
    QTest::newRow("B3 19") << QList<int>({20, 0, 0, 19, 0, 0, 0}) << QStringList({"p5", "p6"});
    QTest::newRow("B3 20") << QList<int>({20, 0, 0, 20, 0, 0, 0}) << QStringList({"p4", "p5", "p6"});
    // p6: B3 + B4 > 1.5 (B1 + B2 + B4 + B5 + B6): 2 x 13 = 26 vs 3 x 9 = 27 and 3 x 8 = 24.
    QTest::newRow("p6 edge") << QList<int>({0, 0, 0, 10, 3, 6, 0}) << QStringList({"p5"});
    QTest::newRow("p6") << QList<int>({0, 0, 0, 10, 3, 5, 0}) << QStringList({"p5", "p6"});
    QTest::newRow("p7 edge") << QList<int>({1, 1, 1, 1, 2, 2, 0}) << QStringList();
    QTest::newRow("p2 and p7") << QList<int>({0, 0, 1, 1, 1, 4, 0}) << QStringList({"p2", "p7"});
}

void TestRegole::statisticaScansioni()
{
    QFETCH(QList<int>, b);
    QFETCH(QStringList, chiavi);
    qint32 s[7];
    // Each row must give exactly seven band counts for s.
    std::copy(b.begin(), b.end(), s);
    QCOMPARE(regole::chiaviStatisticaScansioni(s), chiavi);
}

void TestRegole::etichetteScansioni()
{
    QStringList etichette;
    for (int b = 0; b < 7; ++b)
        etichette.append(etichettaScansione(b));
    // The labels match the bands that scansioneDi returns for scores 0 to 30.
    QCOMPARE(etichette, QStringList({"0", "1-5", "6-10", "11-15", "16-20", "21-25", "26-30"}));
}

void TestRegole::verificaOfOneProfile()
{
    cVelmora r;
    // The order matters: reset, store areas 1 to 5, build area 6, then accumulate, so that area
    // 6's mean is summed.
    r.azzeraStatistiche();
    r.memorizzaValori(0, QStringList(12, "30"));
    r.memorizzaValori(1, QStringList(12, "17"));
    r.memorizzaValori(2, QStringList(12, "3"));
    r.memorizzaValori(3, QStringList(12, "12"));
    r.memorizzaValori(4, QStringList(12, "0"));
    r.calcolaArea6();
    r.accumulaStatistiche();
    const Verifica v = calcolaVerifica(r);
    // With one profile the means in v equal the record's own means.
    QCOMPARE(v.numProfili, 1);
    // Area 6: six copies of area 2's 17 and six of area 3's 3, 120 / 12.
    const qint32 medie[6] = {30, 17, 3, 12, 0, 10};
    for (int k = 0; k < 6; ++k)
        QCOMPARE(v.medie[k], medie[k]);
    // Each area's items fall in a single band: 30 in band 6, 17 in band 4, 3 in band 1, 12 in band
    // 3 and 0 in band 0. Area 6 is not banded.
    const qint32 scansioni[7] = {12, 12, 0, 12, 12, 0, 12};
    for (int b = 0; b < 7; ++b)
        QCOMPARE(v.scansioni[b], scansioni[b]);
    // t = 62: p1; 3 x 3 < 2 x 23: p4; 2 x 15 < 47: p5; 0 < 2 x 15: p6. No band rule holds.
    QCOMPARE(v.chiaviAree, QStringList({"p1", "p4", "p5", "p6"}));
    QCOMPARE(v.chiaviScansioni, QStringList());
}

QTEST_GUILESS_MAIN(TestRegole)
#include "tst_regole.moc"
