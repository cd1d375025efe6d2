// Splitting a tall printed screen into pages.
#include "paginazione.h"

#include <QTest>

using paginazione::Fascia;

class TestPaginazione : public QObject
{
    Q_OBJECT

private slots:
    void fasce_data();
    void fasce();
};

void TestPaginazione::fasce_data()
{
    QTest::addColumn<int>("altezza");
    QTest::addColumn<int>("spazio");
    QTest::addColumn<QList<int>>("tagli");
    QTest::addColumn<QList<Fascia>>("attese");
    QTest::newRow("fits") << 400 << 1000 << QList<int>{100, 200} << QList<Fascia>{{0, 400}};
    QTest::newRow("exactly one page") << 1000 << 1000 << QList<int>{} << QList<Fascia>{{0, 1000}};
    // Cuts come unsorted: from 0 the largest cut within 1000 is 1000, not 990; from 1000 the page
    // reaches 2000, so 1990 wins over 1200 and 2100; the last 510 fit on one page.
    QTest::newRow("last place that fits") << 2500 << 1000 << QList<int>{1200, 990, 300, 1000, 1990, 2100}
                                          << QList<Fascia>{{0, 1000}, {1000, 1990}, {1990, 2500}};
    // A cut at 0 does not move past the page's start, so the first page ends at 1000; from there
    // 1500 lies within the next 1000 and ends the second page.
    QTest::newRow("no place fits: cut where the page ends") << 2100 << 1000 << QList<int>{0, 1500}
                                                            << QList<Fascia>{{0, 1000}, {1000, 1500}, {1500, 2100}};
    // A zero height still gives one band, from 0 to 0.
    QTest::newRow("empty") << 0 << 1000 << QList<int>{} << QList<Fascia>{{0, 0}};
}

void TestPaginazione::fasce()
{
    QFETCH(int, altezza);
    QFETCH(int, spazio);
    QFETCH(QList<int>, tagli);
    QFETCH(QList<Fascia>, attese);
    QCOMPARE(paginazione::fasce(altezza, spazio, tagli), attese);
}

QTEST_APPLESS_MAIN(TestPaginazione)
#include "tst_paginazione.moc"
