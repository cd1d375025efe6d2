#include "confronto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <iterator>

namespace {

// Twelve scores, all `base` except the given (item index, score) pairs.
QStringList punteggi(int base, const QList<QPair<int, int>> &eccezioni = {})
{
    QStringList testi(cArea::numVoci, QString::number(base));
    for (const auto &[voce, valore] : eccezioni)
        testi[voce] = QString::number(valore);
    return testi;
}

cVelmora valutazione(const QString &data, const QList<QStringList> &aree)
{
    cVelmora v;
    v.soggetto.impostaSoggetto(QStringLiteral("Rossi"), QStringLiteral("Anna"));
    v.impostaData(data);
    for (int k = 0; k < cVelmora::numAreeValutate; ++k)
        v.memorizzaValori(k, aree[k]);
    v.calcolaArea6();
    return v;
}

// One child in three files, loaded newest first; two share a date, so which of them counts as
// the last one depends on their load order.
QList<cVelmora> bambino()
{
    const cVelmora febbraioA = valutazione("15-02-2027", QList<QStringList>(cVelmora::numAreeValutate, punteggi(12)));
    const cVelmora novembre = valutazione("10-11-2026", {punteggi(8, {{2, 2}}), punteggi(9), punteggi(10),
                                                         punteggi(11), punteggi(12)});
    const cVelmora febbraioB =
        valutazione("15-02-2027", {punteggi(8, {{1, 12}, {2, 9}, {4, 13}, {11, 3}}), punteggi(9, {{8, 15}}),
                                   punteggi(10, {{5, 16}}), punteggi(15), punteggi(10)});
    return {febbraioA, novembre, febbraioB};
}

} // namespace

class TestConfronto : public QObject
{
    Q_OBJECT

private slots:
    void datesInOrderStableForEqualDates();
    void meansAndChangesPerArea();
    void itemsThatMovedFivePointsOrMore();
    void oneAssessmentHasNoChange();
    void testoDifferenza_data();
    void testoDifferenza();
    void sameChildIgnoresCaseAndBlanks();
    void percorsoAccanto_data();
    void percorsoAccanto();
};

void TestConfronto::datesInOrderStableForEqualDates()
{
    const confronto::Confronto c = confronto::confronta(bambino());
    QCOMPARE(c.date, QList<QDate>({QDate(2026, 11, 10), QDate(2027, 2, 15), QDate(2027, 2, 15)}));
    // The first February file stays before the second: its area 1 mean is 12, the other's 8.
    const QList<cVelmora> ordinate = confronto::inOrdineDiData(bambino());
    QCOMPARE(ordinate[1].aree[0].media, qint16(12));
    QCOMPARE(ordinate[2].aree[0].media, qint16(8));
}

void TestConfronto::meansAndChangesPerArea()
{
    const confronto::Confronto c = confronto::confronta(bambino());
    const QVector<QVector<int>> medie = {{7, 12, 8}, {9, 12, 9}, {10, 12, 10}, {11, 12, 15}, {12, 12, 10}, {9, 12, 12}};
    const int differenze[cVelmora::numAree] = {1, 0, 0, 4, -2, 3};
    QCOMPARE(c.medie, medie);
    for (int k = 0; k < cVelmora::numAree; ++k)
        QCOMPARE(c.differenze[k], differenze[k]);
}

void TestConfronto::itemsThatMovedFivePointsOrMore()
{
    const confronto::Confronto c = confronto::confronta(bambino());
    // Area 1 item 2 (+4) and every item of area 4 (+4) stay out; +5 and -5 are in.
    const int attese[][4] = {{0, 2, 2, 9}, {0, 4, 8, 13}, {0, 11, 8, 3}, {1, 8, 9, 15}, {2, 5, 10, 16}};
    QCOMPARE(c.voci.size(), int(std::size(attese)));
    for (int n = 0; n < c.voci.size(); ++n) {
        const confronto::VoceCambiata &v = c.voci[n];
        QCOMPARE(QList<int>({v.area, v.voce, v.primo, v.ultimo}),
                 QList<int>({attese[n][0], attese[n][1], attese[n][2], attese[n][3]}));
    }
}

void TestConfronto::oneAssessmentHasNoChange()
{
    const confronto::Confronto c = confronto::confronta({bambino()[1]});
    QCOMPARE(c.date, QList<QDate>({QDate(2026, 11, 10)}));
    QCOMPARE(c.medie[0], QVector<int>({7}));
    for (int d : c.differenze)
        QCOMPARE(d, 0);
    QVERIFY(c.voci.isEmpty());
}

void TestConfronto::testoDifferenza_data()
{
    QTest::addColumn<int>("differenza");
    QTest::addColumn<QString>("testo");
    QTest::newRow("up") << 3 << "+3";
    QTest::newRow("down") << -2 << "-2";
    QTest::newRow("none") << 0 << "0";
    QTest::newRow("all the way") << 30 << "+30";
}

void TestConfronto::testoDifferenza()
{
    QFETCH(int, differenza);
    QTEST(confronto::testoDifferenza(differenza), "testo");
}

void TestConfronto::sameChildIgnoresCaseAndBlanks()
{
    const auto soggetto = [](const char *cognome, const char *nome) {
        cSoggetto s;
        s.impostaSoggetto(QString::fromUtf8(cognome), QString::fromUtf8(nome));
        return s;
    };
    QVERIFY(confronto::stessoBambino(soggetto("Rossi", "Anna"), soggetto(" ROSSI ", "anna")));
    QVERIFY(confronto::stessoBambino(soggetto("Nicolò", "Zoë"), soggetto("NICOLÒ", "ZOË")));
    QVERIFY(!confronto::stessoBambino(soggetto("Rossi", "Anna Maria"), soggetto("Rossi Anna", "Maria")));
    QVERIFY(!confronto::stessoBambino(soggetto("Rossi", "Anna"), soggetto("Rossi", "Annalisa")));
}

void TestConfronto::percorsoAccanto_data()
{
    QTest::addColumn<QString>("cognome");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free") << "Rossi" << "Anna" << QStringList({"Anna Rossi.sav"}) << "Anna Rossi 15-02-2027.sav";
    QTest::newRow("blanks typed around") << " Rossi " << "Anna  " << QStringList() << "Anna Rossi 15-02-2027.sav";
    QTest::newRow("taken") << "Rossi" << "Anna" << QStringList({"Anna Rossi 15-02-2027.sav"})
                           << "Anna Rossi 15-02-2027 2.sav";
    QTest::newRow("a gap is not filled") << "Rossi" << "Anna"
                                         << QStringList({"Anna Rossi 15-02-2027.sav", "Anna Rossi 15-02-2027 3.sav"})
                                         << "Anna Rossi 15-02-2027 2.sav";
    QTest::newRow("a folder of that name") << "Rossi" << "Anna" << QStringList({"Anna Rossi 15-02-2027.sav/"})
                                           << "Anna Rossi 15-02-2027 2.sav";
    QTest::newRow("slash in a name") << "Rossi/Bianchi" << "Anna" << QStringList() << "Anna Rossi_Bianchi 15-02-2027.sav";
    // One child and date whatever the case: a folder that ignores case could hold only one of them.
    QTest::newRow("taken in another case") << "ROSSI" << "ANNA" << QStringList({"Anna Rossi 15-02-2027.sav"})
                                           << "Anna Rossi 15-02-2027 2.sav";
    QTest::newRow("numbered in other cases")
        << "rossi" << "anna" << QStringList({"Anna Rossi 15-02-2027.sav", "ANNA ROSSI 15-02-2027 2.sav"})
        << "Anna Rossi 15-02-2027 3.sav";
    QTest::newRow("only a numbered one left") << "ROSSI" << "ANNA" << QStringList({"Anna Rossi 15-02-2027 2.sav"})
                                              << "Anna Rossi 15-02-2027.sav";
    QTest::newRow("accented, in capitals") << QString::fromUtf8("D'ANGELO") << QString::fromUtf8("NICOLÒ")
                                           << QStringList({QString::fromUtf8("Nicolò D'Angelo 15-02-2027.sav")})
                                           << QString::fromUtf8("Nicolò D'Angelo 15-02-2027 2.sav");
    QTest::newRow("a folder in another case") << "Rossi" << "Anna" << QStringList({"anna rossi 15-02-2027.sav/"})
                                              << "anna rossi 15-02-2027 2.sav";
    QTest::newRow("another child's name") << "Rossi" << "Anna" << QStringList({"Anna Rossini 15-02-2027.sav"})
                                          << "Anna Rossi 15-02-2027.sav";
}

void TestConfronto::percorsoAccanto()
{
    QFETCH(QString, cognome);
    QFETCH(QString, nome);
    QFETCH(QStringList, taken);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    for (const QString &name : taken) {
        if (name.endsWith(u'/')) {
            QVERIFY(QDir(dir.path()).mkdir(name.chopped(1)));
            continue;
        }
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    cVelmora v;
    v.soggetto.impostaSoggetto(cognome, nome);
    v.impostaData("15-02-2027");
    QCOMPARE(confronto::percorsoAccanto(dir.path(), v), dir.filePath(expected));
}

QTEST_GUILESS_MAIN(TestConfronto)
#include "tst_confronto.moc"
