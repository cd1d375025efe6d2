#include "graphsv3.h"

#include <QAccessible>
#include <QHash>
#include <QImage>
#include <QTest>

#include <functional>
#include <utility>

using Write = std::function<void(TGraph &)>;
Q_DECLARE_METATYPE(Write)

namespace {

QImage shot(TGraph &g)
{
    return g.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool chromatic(QRgb c)
{
    return qRed(c) != qGreen(c) || qGreen(c) != qBlue(c);
}

// A chart as the score forms fill it: every point with a value, a label and a long legend.
void fillLikeAForm(TGraph &g, int points)
{
    g.setNumPoints(points);
    g.setMaxValue(30);
    g.setGraphTitle("Punteggi dell'area del linguaggio alla fine del primo quadrimestre");
    for (short p = 1; p <= points; ++p) {
        g.setThisPoint(p);
        g.setGraphData(float(p * 5 % 31));
        g.setLabelText(QString::number(p * 5 % 31));
        g.setLegendText(QString("Voce %1: riconosce e nomina gli oggetti di uso comune nella vita quotidiana").arg(p));
    }
}

} // namespace

class TestGraph : public QObject
{
    Q_OBJECT

private slots:
    void writesAddressThisPoint_data();
    void writesAddressThisPoint();
    void numPointsKeepsValues();
    void propertiesByName();
    void showsWritesOnlyAtRedraw_data();
    void showsWritesOnlyAtRedraw();
    void monochromeHasNoColour_data();
    void monochromeHasNoColour();
    void legendOnlyForPointsWithText_data();
    void legendOnlyForPointsWithText();
    void eachPointHasItsOwnSwatch_data();
    void eachPointHasItsOwnSwatch();
    void describesWhatItShowsAtRedraw_data();
    void describesWhatItShowsAtRedraw();
    void longLabelsKeepApart_data();
    void longLabelsKeepApart();
};

void TestGraph::writesAddressThisPoint_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("point");
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("stored");

    QTest::newRow("first") << 12 << 1 << 17.0f << true;
    QTest::newRow("last") << 12 << 12 << 3.5f << true;
    QTest::newRow("negative value") << 6 << 3 << -2.25f << true;
    QTest::newRow("single point") << 1 << 1 << 30.0f << true;
    QTest::newRow("point 0") << 12 << 0 << 5.0f << false;
    QTest::newRow("past the last") << 12 << 13 << 5.0f << false;
    QTest::newRow("negative point") << 12 << -1 << 5.0f << false;
    QTest::newRow("largest short") << 12 << 32767 << 5.0f << false;
}

void TestGraph::writesAddressThisPoint()
{
    QFETCH(int, points);
    QFETCH(int, point);
    QFETCH(float, value);
    QFETCH(bool, stored);

    TGraph g;
    g.setNumPoints(points);
    g.setThisPoint(short(point));
    g.setGraphData(value);
    g.setLabelText("etichetta");
    g.setLegendText("legenda");
    QCOMPARE(g.graphData(), stored ? value : 0.0f);
    QCOMPARE(g.labelText(), stored ? QString("etichetta") : QString());

    // Only the selected point took the writes.
    for (short p = 1; p <= points; ++p) {
        g.setThisPoint(p);
        QCOMPARE(g.graphData(), p == point ? value : 0.0f);
        QCOMPARE(g.legendText(), p == point ? QString("legenda") : QString());
    }
}

void TestGraph::numPointsKeepsValues()
{
    TGraph g;
    g.setNumPoints(6);
    for (short p = 1; p <= 6; ++p) {
        g.setThisPoint(p);
        g.setGraphData(p * 1.5f);
    }
    g.setNumPoints(12);
    for (short p = 1; p <= 12; ++p) {
        g.setThisPoint(p);
        QCOMPARE(g.graphData(), p <= 6 ? p * 1.5f : 0.0f);
    }
    g.setNumPoints(3);
    g.setThisPoint(3);
    QCOMPARE(g.graphData(), 4.5f);
    g.setThisPoint(4);
    QCOMPARE(g.graphData(), 0.0f);
}

// Forms may drive the chart through the meta-object by these names.
void TestGraph::propertiesByName()
{
    TGraph g;
    g.setNumPoints(3);
    QVERIFY(g.setProperty("ThisPoint", 2));
    QVERIFY(g.setProperty("GraphData", 17));
    QVERIFY(g.setProperty("LabelText", "17"));
    QVERIFY(g.setProperty("LegendText", "Voce"));
    QVERIFY(g.setProperty("GraphTitle", "Titolo"));
    QVERIFY(g.setProperty("DrawStyle", 0));
    QVERIFY(g.setProperty("DrawMode", 1));

    QCOMPARE(g.thisPoint(), short(2));
    QCOMPARE(g.graphData(), 17.0f);
    QCOMPARE(g.property("GraphData").toString(), QString("17"));
    QCOMPARE(g.labelText(), QString("17"));
    QCOMPARE(g.legendText(), QString("Voce"));
    QCOMPARE(g.graphTitle(), QString("Titolo"));
    QCOMPARE(g.drawStyle(), short(0));
    QCOMPARE(g.drawMode(), short(1));
}

void TestGraph::showsWritesOnlyAtRedraw_data()
{
    QTest::addColumn<Write>("write");

    QTest::newRow("value") << Write([](TGraph &g) {
        g.setThisPoint(2);
        g.setGraphData(9);
    });
    QTest::newRow("label") << Write([](TGraph &g) {
        g.setThisPoint(2);
        g.setLabelText("Due");
    });
    QTest::newRow("legend") << Write([](TGraph &g) {
        g.setThisPoint(2);
        g.setLegendText("Seconda voce");
    });
    QTest::newRow("title") << Write([](TGraph &g) { g.setGraphTitle("Punteggi"); });
    QTest::newRow("style") << Write([](TGraph &g) { g.setDrawStyle(0); });
}

void TestGraph::showsWritesOnlyAtRedraw()
{
    QFETCH(Write, write);

    TGraph g;
    g.resize(300, 200);
    g.setNumPoints(6);
    for (short p = 1; p <= 6; ++p) {
        g.setThisPoint(p);
        g.setGraphData(p * 4);
    }
    g.setDrawMode(2);
    const QImage before = shot(g);

    write(g);
    QCOMPARE(shot(g), before);
    g.setDrawMode(1);
    QCOMPARE(shot(g), before);
    g.setDrawMode(2);
    QVERIFY(shot(g) != before);
}

void TestGraph::monochromeHasNoColour_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("points");

    QTest::newRow("wide, 12 legends") << QSize(620, 240) << 12;
    QTest::newRow("medium") << QSize(300, 200) << 6;
    QTest::newRow("small") << QSize(231, 179) << 7;
    QTest::newRow("tiny") << QSize(190, 120) << 12;
}

void TestGraph::monochromeHasNoColour()
{
    QFETCH(QSize, size);
    QFETCH(int, points);

    TGraph g;
    g.resize(size);
    fillLikeAForm(g, points);
    g.setDrawStyle(0);
    g.setDrawMode(2);
    const QImage grey = shot(g);
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x)
            QVERIFY2(!chromatic(grey.pixel(x, y)), qPrintable(QString("coloured pixel at %1,%2").arg(x).arg(y)));
    }

    g.setDrawStyle(1);
    g.setDrawMode(2);
    const QImage colour = shot(g);
    bool any = false;
    for (int y = 0; y < colour.height() && !any; ++y) {
        for (int x = 0; x < colour.width() && !any; ++x)
            any = chromatic(colour.pixel(x, y));
    }
    QVERIFY(any);
}

void TestGraph::legendOnlyForPointsWithText_data()
{
    QTest::addColumn<QStringList>("legends");
    QTest::addColumn<int>("swatches");

    QStringList none;
    for (int i = 0; i < 12; ++i)
        none << QString();
    QStringList third = none;
    third[2] = "Terza voce";
    QStringList twoOfThem = none;
    twoOfThem[1] = "Seconda";
    twoOfThem[4] = "Quinta";
    QStringList blanks = none;
    blanks[6] = "Settima";
    blanks[8] = "   ";
    QStringList all;
    for (int i = 1; i <= 12; ++i)
        all << QString("Voce %1").arg(i);

    QTest::newRow("none") << none << 0;
    QTest::newRow("third only") << third << 1;
    QTest::newRow("second and fifth") << twoOfThem << 2;
    QTest::newRow("blank text is no entry") << blanks << 1;
    QTest::newRow("all twelve") << all << 12;
}

// With no bars, the point colours can only come from legend swatches.
void TestGraph::legendOnlyForPointsWithText()
{
    QFETCH(QStringList, legends);
    QFETCH(int, swatches);

    TGraph g;
    g.resize(620, 240);
    g.setNumPoints(12);
    for (short p = 1; p <= 12; ++p) {
        g.setThisPoint(p);
        g.setLegendText(legends[p - 1]);
    }
    g.setDrawMode(2);
    const QImage image = shot(g);

    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (chromatic(image.pixel(x, y)))
                ++counts[image.pixel(x, y)];
        }
    }
    int filled = 0;
    for (int count : std::as_const(counts))
        filled += count >= 10 ? 1 : 0;
    QCOMPARE(filled, swatches);
}

void TestGraph::eachPointHasItsOwnSwatch_data()
{
    QTest::addColumn<short>("style");

    QTest::newRow("colour") << short(1);
    QTest::newRow("monochrome") << short(0);
}

// A legend with one entry differs from point to point only by the swatch.
void TestGraph::eachPointHasItsOwnSwatch()
{
    QFETCH(short, style);

    TGraph g;
    g.resize(300, 200);
    g.setNumPoints(12);
    g.setDrawStyle(style);
    QVector<QImage> images;
    for (short p = 1; p <= 12; ++p) {
        g.setThisPoint(short(p - 1));
        g.setLegendText(QString());
        g.setThisPoint(p);
        g.setLegendText("Voce");
        g.setDrawMode(2);
        images.append(shot(g));
    }
    for (int a = 0; a < images.size(); ++a) {
        for (int b = a + 1; b < images.size(); ++b)
            QVERIFY2(images[a] != images[b], qPrintable(QString("points %1 and %2 look alike").arg(a + 1).arg(b + 1)));
    }
}

void TestGraph::longLabelsKeepApart_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("points");

    QTest::newRow("wide") << QSize(620, 240) << 12;
    QTest::newRow("medium") << QSize(300, 200) << 6;
    QTest::newRow("small") << QSize(231, 179) << 7;
    QTest::newRow("tiny") << QSize(190, 120) << 12;
}

// Every label is as long as the item texts; what disappears with one label is where that label
// was drawn, and it must not meet where any other label was drawn.
void TestGraph::longLabelsKeepApart()
{
    QFETCH(QSize, size);
    QFETCH(int, points);

    QFont font("Arial");
    font.setPixelSize(12);
    TGraph g;
    g.setFont(font);
    g.resize(size);
    g.setNumPoints(points);
    for (short p = 1; p <= points; ++p) {
        g.setThisPoint(p);
        g.setGraphData(p);
        g.setLabelText("Riconosce i colori fondamentali e li nomina");
    }
    g.setDrawMode(2);
    const QImage all = shot(g);

    QVector<QRect> drawn;
    for (short p = 1; p <= points; ++p) {
        g.setThisPoint(p);
        const QString label = g.labelText();
        g.setLabelText(QString());
        g.setDrawMode(2);
        const QImage without = shot(g);
        g.setLabelText(label);

        QRect changed;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                if (all.pixel(x, y) != without.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY2(!changed.isEmpty(), qPrintable(QString("label %1 not drawn").arg(p)));
        drawn.append(changed);
    }
    for (int a = 0; a < drawn.size(); ++a) {
        for (int b = a + 1; b < drawn.size(); ++b)
            QVERIFY2(!drawn[a].intersects(drawn[b]),
                     qPrintable(QString("labels %1 and %2 overlap").arg(a + 1).arg(b + 1)));
    }
}

// What a screen reader hears: the title as the name, and each point by its legend or, when the
// label names it rather than repeating its value, by its label.
void TestGraph::describesWhatItShowsAtRedraw_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("legends");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<float>>("values");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    const QStringList none = {"", ""};
    QTest::newRow("names come first") << "Area" << QStringList{"Corre", ""} << QStringList{"Legenda", "Salta"}
                                      << QStringList{"Corpo", "3"} << QList<float>{15, 3} << "Area"
                                      << "Corre: 15; Salta: 3";
    QTest::newRow("legends name the points")
        << "Area" << none << QStringList{"Corre", "Salta"} << QStringList{"15", "3"} << QList<float>{15, 3} << "Area"
        << "Corre: 15; Salta: 3";
    QTest::newRow("labels repeat the values") << "Area" << none << none << QStringList{"15", "0"}
                                              << QList<float>{15, 0} << "Area" << "15; 0";
    QTest::newRow("labels name the points") << "" << none << none << QStringList{"Corpo", "Mondo"}
                                            << QList<float>{12.5f, 0} << "Grafico" << "Corpo: 12.5; Mondo: 0";
    QTest::newRow("blank legend, no label") << "  " << none << QStringList{" ", "Salta"} << QStringList{"", ""}
                                            << QList<float>{7, 30} << "Grafico" << "7; Salta: 30";
}

void TestGraph::describesWhatItShowsAtRedraw()
{
    QFETCH(QString, title);
    QFETCH(QStringList, names);
    QFETCH(QStringList, legends);
    QFETCH(QStringList, labels);
    QFETCH(QList<float>, values);
    QFETCH(QString, name);
    QFETCH(QString, description);
    TGraph g;
    g.setLocale(QLocale::c());
    g.setAccessibleName("Grafico"); // what the form names an untitled chart
    g.setNumPoints(int(values.size()));
    g.setGraphTitle(title);
    for (short p = 1; p <= values.size(); ++p) {
        g.setThisPoint(p);
        g.setGraphData(values[p - 1]);
        g.setLabelText(labels[p - 1]);
        g.setLegendText(legends[p - 1]);
        g.setPointName(names[p - 1]);
    }
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&g);
    QVERIFY(reader);
    QCOMPARE(reader->role(), QAccessible::Chart);
    QCOMPARE(reader->text(QAccessible::Description), QString()); // nothing shown yet
    g.setDrawMode(TGraph::Redraw);
    QCOMPARE(reader->text(QAccessible::Name), name);
    QCOMPARE(reader->text(QAccessible::Description), description);
}

QTEST_MAIN(TestGraph)
#include "tst_graph.moc"
