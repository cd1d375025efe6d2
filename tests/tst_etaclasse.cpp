// The age a row of the section table shows.
#include "classe.h"

#include <QTest>

class TestEtaClasse : public QObject
{
    Q_OBJECT

private slots:
    void storedAge_data();
    void storedAge();
};

void TestEtaClasse::storedAge_data()
{
    QTest::addColumn<int>("anni");
    QTest::addColumn<int>("mesi");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("one month") << 3 << 1 << "3 anni 1 mese";
    QTest::newRow("months") << 3 << 5 << "3 anni 5 mesi";
    QTest::newRow("no month") << 3 << 0 << "3 anni 0 mesi";
    QTest::newRow("one year, one month") << 1 << 1 << "1 anno 1 mese";
}

// Without a date of birth the row shows the age stored in the profile, one month as "1 mese".
void TestEtaClasse::storedAge()
{
    QFETCH(int, anni);
    QFETCH(int, mesi);
    QFETCH(QString, atteso);
    classe::Riga riga;
    riga.anni = qint16(anni);
    riga.mesi = qint16(mesi);
    riga.data = QDate(2026, 11, 14);
    QCOMPARE(classe::eta(riga, eta::Parole(), "anni", "mesi"), atteso);
}

QTEST_APPLESS_MAIN(TestEtaClasse)
#include "tst_etaclasse.moc"
