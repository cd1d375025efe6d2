// An age as the class table writes it.
#include "classe.h"

#include <QTest>

class TestEta : public QObject
{
    Q_OBJECT

private slots:
    void oneIsSingular_data();
    void oneIsSingular();
};

void TestEta::oneIsSingular_data()
{
    QTest::addColumn<int>("anni");
    QTest::addColumn<int>("mesi");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("one month") << 3 << 1 << "3 anni 1 mese";
    QTest::newRow("months") << 3 << 5 << "3 anni 5 mesi";
    QTest::newRow("no month") << 3 << 0 << "3 anni 0 mesi";
    QTest::newRow("one year, one month") << 1 << 1 << "1 anno 1 mese";
}

void TestEta::oneIsSingular()
{
    QFETCH(int, anni);
    QFETCH(int, mesi);
    QFETCH(QString, atteso);
    QCOMPARE(classe::eta(qint16(anni), qint16(mesi), "anni", "mesi", "anno", "mese"), atteso);
}

QTEST_APPLESS_MAIN(TestEta)
#include "tst_eta.moc"
