// The bar colours stay apart for readers with one of the three kinds of dichromacy: each kind
// is simulated with the matrices of Machado, Oliveira and Fernandes (2009, severity 1) on linear
// sRGB, and two colours are compared by their CIEDE2000 distance in CIELAB (D65).
#include "chartcolours.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace {

constexpr double pi = 3.14159265358979323846;

using Matrix = std::array<std::array<double, 3>, 3>;
using Lab = std::array<double, 3>;

struct Vision
{
    const char *name;
    Matrix m;
};

const Vision visions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.308900}}}},
};

// A distance of 10 is about five times what an eye just notices (about 2): bars that far apart
// are told apart at a glance, also in the small legend swatches.
constexpr double minimumDistance = 10;

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab toLab(const std::array<double, 3> &rgb)
{
    const double x = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
    const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    const double z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    const double fx = f(x / 0.95047);
    const double fy = f(y);
    const double fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// The colour as a reader with that vision sees it.
Lab seen(QRgb colour, const Matrix &m)
{
    const std::array<double, 3> in = {linear(qRed(colour)), linear(qGreen(colour)), linear(qBlue(colour))};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    return toLab(out);
}

double radians(double degrees)
{
    return degrees * pi / 180;
}

double hueAngle(double b, double a)
{
    if (a == 0 && b == 0)
        return 0;
    const double h = std::atan2(b, a) * 180 / pi;
    return h < 0 ? h + 360 : h;
}

double ciede2000(const Lab &one, const Lab &two)
{
    const auto [l1, a1, b1] = one;
    const auto [l2, a2, b2] = two;
    const double meanC = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2;
    const double g = 0.5 * (1 - std::sqrt(std::pow(meanC, 7) / (std::pow(meanC, 7) + std::pow(25.0, 7))));
    const double a1p = (1 + g) * a1;
    const double a2p = (1 + g) * a2;
    const double c1p = std::hypot(a1p, b1);
    const double c2p = std::hypot(a2p, b2);
    const double h1p = hueAngle(b1, a1p);
    const double h2p = hueAngle(b2, a2p);

    const double dL = l2 - l1;
    const double dC = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2p - h1p;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2));

    const double meanL = (l1 + l2) / 2;
    const double meanCp = (c1p + c2p) / 2;
    double meanH = h1p + h2p;
    if (c1p * c2p != 0) {
        if (std::abs(h1p - h2p) <= 180)
            meanH /= 2;
        else
            meanH = meanH < 360 ? (meanH + 360) / 2 : (meanH - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(meanH - 30)) + 0.24 * std::cos(radians(2 * meanH))
                     + 0.32 * std::cos(radians(3 * meanH + 6)) - 0.20 * std::cos(radians(4 * meanH - 63));
    const double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(meanCp, 7) / (std::pow(meanCp, 7) + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sc = 1 + 0.045 * meanCp;
    const double sh = 1 + 0.015 * meanCp * t;
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2)
                     + rt * (dC / sc) * (dH / sh));
}

struct Closest
{
    double distance = 1e9;
    int first = -1;
    int second = -1;
};

template <std::size_t N>
Closest closestPair(const std::array<QRgb, N> &colours, const Matrix &vision)
{
    Closest c;
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            const double d = ciede2000(seen(colours[i], vision), seen(colours[j], vision));
            if (d < c.distance)
                c = {d, int(i), int(j)};
        }
    }
    return c;
}

} // namespace

class TestChartColours : public QObject
{
    Q_OBJECT

private slots:
    void distanceMatchesPublishedPairs_data();
    void distanceMatchesPublishedPairs();
    void simulationMergesRedAndBrownForProtanopia();
    void paletteStaysApart_data();
    void paletteStaysApart();
};

// Pairs from the CIEDE2000 test data of Sharma, Wu and Dalal (2005).
void TestChartColours::distanceMatchesPublishedPairs_data()
{
    QTest::addColumn<QList<double>>("pair");
    QTest::addColumn<double>("expected");
    QTest::newRow("blue, hue only") << QList<double>{50, 2.6772, -79.7751, 50, 0, -82.7485} << 2.0425;
    QTest::newRow("blue, more hue") << QList<double>{50, 2.8361, -74.02, 50, 0, -82.7485} << 3.4412;
    QTest::newRow("from grey") << QList<double>{50, 0, 0, 50, -1, 2} << 2.3669;
    QTest::newRow("large") << QList<double>{50, 2.5, 0, 73, 25, -18} << 27.1492;
    QTest::newRow("green") << QList<double>{60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387} << 1.2644;
}

void TestChartColours::distanceMatchesPublishedPairs()
{
    QFETCH(QList<double>, pair);
    QFETCH(double, expected);
    const double d = ciede2000({pair[0], pair[1], pair[2]}, {pair[3], pair[4], pair[5]});
    QVERIFY2(std::abs(d - expected) < 5e-5, qPrintable(QString::number(d, 'f', 6)));
}

// The red and the brown the charts once used: apart for normal vision, one colour without red
// cones. The check below has to see that.
void TestChartColours::simulationMergesRedAndBrownForProtanopia()
{
    const QRgb red = 0xD9534F;
    const QRgb brown = 0x8C6A4F;
    QVERIFY(ciede2000(seen(red, visions[0].m), seen(brown, visions[0].m)) > 20);
    QVERIFY(ciede2000(seen(red, visions[1].m), seen(brown, visions[1].m)) < 1);
}

void TestChartColours::paletteStaysApart_data()
{
    QTest::addColumn<int>("palette");
    QTest::addColumn<int>("vision");
    for (int v = 0; v < int(std::size(visions)); ++v) {
        QTest::addRow("items, %s", visions[v].name) << 0 << v;
        QTest::addRow("bands, %s", visions[v].name) << 1 << v;
    }
}

void TestChartColours::paletteStaysApart()
{
    QFETCH(int, palette);
    QFETCH(int, vision);
    const Matrix &m = visions[vision].m;
    const Closest c = palette == 0 ? closestPair(chartcolours::items, m) : closestPair(chartcolours::bands, m);
    qInfo("closest pair: colours %d and %d, %.2f apart", c.first, c.second, c.distance);
    QVERIFY2(c.distance >= minimumDistance,
             qPrintable(QStringLiteral("colours %1 and %2 are %3 apart").arg(c.first).arg(c.second).arg(c.distance)));
}

QTEST_GUILESS_MAIN(TestChartColours)
#include "tst_chartcolours.moc"
