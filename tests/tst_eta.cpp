#include "eta.h"

#include <QTest>

class TestEta : public QObject
{
    Q_OBJECT

private slots:
    void reale_data();
    void reale();
    void ruleMonthsAndAdmission_data();
    void ruleMonthsAndAdmission();
    void testo_data();
    void testo();
};

void TestEta::reale_data()
{
    QTest::addColumn<QDate>("nascita");
    QTest::addColumn<QDate>("al");
    QTest::addColumn<int>("anni");
    QTest::addColumn<int>("mesi");
    QTest::newRow("same day") << QDate(2023, 5, 10) << QDate(2023, 5, 10) << 0 << 0;
    QTest::newRow("the day before a birthday") << QDate(2023, 5, 10) << QDate(2026, 5, 9) << 2 << 11;
    QTest::newRow("the birthday") << QDate(2023, 5, 10) << QDate(2026, 5, 10) << 3 << 0;
    QTest::newRow("a month and a day") << QDate(2023, 5, 10) << QDate(2026, 6, 11) << 3 << 1;
    QTest::newRow("across the new year") << QDate(2022, 11, 20) << QDate(2026, 1, 19) << 3 << 1;
    QTest::newRow("31 January, 28 February") << QDate(2023, 1, 31) << QDate(2026, 2, 28) << 3 << 1;
    QTest::newRow("31 January, 27 February") << QDate(2023, 1, 31) << QDate(2026, 2, 27) << 3 << 0;
    QTest::newRow("31 January, 28 February of a leap year") << QDate(2023, 1, 31) << QDate(2028, 2, 28) << 5 << 0;
    QTest::newRow("31 January, 29 February") << QDate(2023, 1, 31) << QDate(2028, 2, 29) << 5 << 1;
    QTest::newRow("31 March, 30 April") << QDate(2023, 3, 31) << QDate(2026, 4, 30) << 3 << 1;
    QTest::newRow("31 March, 29 April") << QDate(2023, 3, 31) << QDate(2026, 4, 29) << 3 << 0;
    QTest::newRow("29 February, 28 February") << QDate(2024, 2, 29) << QDate(2027, 2, 28) << 3 << 0;
    QTest::newRow("29 February, 27 February") << QDate(2024, 2, 29) << QDate(2027, 2, 27) << 2 << 11;
    QTest::newRow("29 February, 29 March") << QDate(2024, 2, 29) << QDate(2026, 3, 29) << 2 << 1;
    QTest::newRow("29 February, 28 March") << QDate(2024, 2, 29) << QDate(2026, 3, 28) << 2 << 0;
    QTest::newRow("birth after the date") << QDate(2026, 5, 10) << QDate(2026, 5, 9) << -1 << -1;
    QTest::newRow("no birth date") << QDate() << QDate(2026, 5, 9) << -1 << -1;
}

void TestEta::reale()
{
    QFETCH(QDate, nascita);
    QFETCH(QDate, al);
    QFETCH(int, anni);
    QFETCH(int, mesi);
    const eta::Eta e = eta::reale(nascita, al);
    QCOMPARE(e.anni, anni);
    QCOMPARE(e.mesi, mesi);
}

void TestEta::ruleMonthsAndAdmission_data()
{
    QTest::addColumn<int>("anni");
    QTest::addColumn<int>("mesi");
    QTest::addColumn<bool>("ammessa");
    QTest::addColumn<int>("mesiRegole");
    QTest::newRow("1 year 11 months") << 1 << 11 << false << 0;
    QTest::newRow("2 years 0 months") << 2 << 0 << true << 0;
    QTest::newRow("2 years 11 months") << 2 << 11 << true << 0;
    QTest::newRow("3 years 0 months") << 3 << 0 << true << 0;
    QTest::newRow("3 years 6 months") << 3 << 6 << true << 6;
    QTest::newRow("3 years 7 months") << 3 << 7 << true << 7;
    QTest::newRow("3 years 11 months") << 3 << 11 << true << 11;
    QTest::newRow("4 years 0 months") << 4 << 0 << true << 11;
    QTest::newRow("4 years 11 months") << 4 << 11 << true << 11;
    QTest::newRow("5 years 0 months") << 5 << 0 << false << 11;
    QTest::newRow("not an age") << -1 << -1 << false << 0;
}

void TestEta::ruleMonthsAndAdmission()
{
    QFETCH(int, anni);
    QFETCH(int, mesi);
    QFETCH(bool, ammessa);
    QFETCH(int, mesiRegole);
    QCOMPARE(eta::ammessa({anni, mesi}), ammessa);
    QCOMPARE(eta::mesiRegole({anni, mesi}), mesiRegole);
}

void TestEta::testo_data()
{
    QTest::addColumn<int>("anni");
    QTest::addColumn<int>("mesi");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("3 and 1") << 3 << 1 << "3 anni e 1 mese";
    QTest::newRow("2 and 11") << 2 << 11 << "2 anni e 11 mesi";
    QTest::newRow("4 and 0") << 4 << 0 << "4 anni";
    QTest::newRow("1 and 2") << 1 << 2 << "1 anno e 2 mesi";
    QTest::newRow("0 and 5") << 0 << 5 << "5 mesi";
}

void TestEta::testo()
{
    QFETCH(int, anni);
    QFETCH(int, mesi);
    QFETCH(QString, atteso);
    QCOMPARE(eta::testo(anni, mesi), atteso);
}

QTEST_GUILESS_MAIN(TestEta)
#include "tst_eta.moc"
