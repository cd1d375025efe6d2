// What start-up relies on: the built-in pictures and icons, read without the desktop's icon
// theme or Qt's image plugins, and the Windows faces the forms name resolved to installed ones.
#include "fileicons.h"
#include "pictures.h"
#include "widgets.h"

#include <QApplication>
#include <QFontDatabase>
#include <QResource>
#include <QTest>
#include <QtEndian>

#include <cstring>

namespace {

// A BMP of width x rows pixels (B, G, R, 255), the header fields given, the pixels at pixelsAt.
QByteArray bmp(qint32 width, qint32 height, quint16 bits = 32, quint32 compression = 0, quint32 headerSize = 40,
               quint32 pixelsAt = 60)
{
    // A negative height marks a BMP whose rows run top-down, so the row count is the height's
    // magnitude. Widening to qint64 before negating keeps the smallest qint32 from overflowing.
    const qint64 rows = height < 0 ? -qint64(height) : height;
    // Every pixel takes four bytes whatever bits says, so a 24-bit header sits over 32-bit data.
    // bmp(3, -2) gives 60 + 3 * 2 * 4 = 84 bytes. Offset 60 is past the 54 bytes of file and info
    // header and is a multiple of 4.
    QByteArray file(int(pixelsAt + width * rows * 4), '\0');
    uchar *d = reinterpret_cast<uchar *>(file.data());
    d[0] = 'B';
    d[1] = 'M';
    // The fields sit at the standard BMP offsets: file size at 2, pixel offset at 10, then the
    // info header from 14 with width, height, planes, bit count and compression. All other header
    // bytes stay zero.
    qToLittleEndian<quint32>(quint32(file.size()), d + 2);
    qToLittleEndian<quint32>(pixelsAt, d + 10);
    qToLittleEndian<quint32>(headerSize, d + 14);
    qToLittleEndian<qint32>(width, d + 18);
    qToLittleEndian<qint32>(height, d + 22);
    qToLittleEndian<quint16>(1, d + 26);
    qToLittleEndian<quint16>(bits, d + 28);
    qToLittleEndian<quint32>(compression, d + 30);
    for (qint64 i = 0; i < width * rows; ++i) { // pixel i: red i, green 2i, blue 3i
        // Bytes are stored blue, green, red, alpha, so pixel 5 holds 15, 10, 5, 255.
        uchar *p = d + pixelsAt + i * 4;
        p[0] = uchar(3 * i);
        p[1] = uchar(2 * i);
        p[2] = uchar(i);
        p[3] = 255;
    }
    return file;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void bmpInPlaceTakesOnlyItsLayout_data();
    void bmpInPlaceTakesOnlyItsLayout();
    void titlePictureIsTheFileAsDecoded();
    void icons();
    void windowsFacesResolveToInstalledFamilies_data();
    void windowsFacesResolveToInstalledFamilies();
};

// Only the first row is a layout that can be used in place. Each other row breaks exactly one
// thing about it: row order, bit count, compression, header size, pixel offset, length, width or
// signature.
void TestStartup::bmpInPlaceTakesOnlyItsLayout_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("trim"); // bytes cut from the end
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("top-down 32-bit") << bmp(3, -2) << 0 << true;
    QTest::newRow("bottom-up rows") << bmp(3, 2) << 0 << false;
    QTest::newRow("24-bit") << bmp(3, -2, 24) << 0 << false;
    QTest::newRow("bit fields") << bmp(3, -2, 32, 3) << 0 << false;
    // 14 + 108 = 122 fits below offset 124, which is 4-aligned, so the 108-byte header is the only
    // thing refused here.
    QTest::newRow("larger header") << bmp(3, -2, 32, 0, 108, 124) << 0 << false;
    // Offset 61 leaves each 32-bit pixel off its 4-byte boundary.
    QTest::newRow("rows not 4-aligned") << bmp(3, -2, 32, 0, 40, 61) << 0 << false;
    // Offset 52 lies below 14 + 40 = 54, inside the header itself.
    QTest::newRow("pixels inside the header") << bmp(3, -2, 32, 0, 40, 52) << 0 << false;
    QTest::newRow("last pixel missing") << bmp(3, -2) << 1 << false;
    QTest::newRow("no width") << bmp(0, -2) << 0 << false;
    QByteArray notBmp = bmp(3, -2);
    notBmp[0] = 'P';
    QTest::newRow("not a BMP") << notBmp << 0 << false;
    // Forty bytes is shorter than the 54 bytes of both headers.
    QTest::newRow("header only, cut") << bmp(3, -2).left(40) << 0 << false;
}

void TestStartup::bmpInPlaceTakesOnlyItsLayout()
{
    QFETCH(QByteArray, file);
    QFETCH(int, trim);
    QFETCH(bool, inPlace);
    const auto *data = reinterpret_cast<const uchar *>(file.constData());
    // On a big-endian machine the stored B, G, R, A bytes do not read as the ARGB word QImage
    // expects, so no row may be in place.
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        inPlace = false;
    // The pixel offset is aligned only relative to the buffer's start, so the buffer itself must
    // be 4-aligned.
    if (reinterpret_cast<quintptr>(data) % 4 != 0)
        QSKIP("the test's buffer is not 4-aligned");
    // The buffer keeps its full length; only the length passed is cut, so this checks that
    // bmpInPlace stays within the length it is given.
    const QImage image = pictures::bmpInPlace(data, file.size() - trim);
    QCOMPARE(!image.isNull(), inPlace);
    if (!inPlace)
        return;
    QCOMPARE(image.size(), QSize(3, 2));
    QCOMPARE(image.constBits(), data + 60); // the file's own bytes, not a copy
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));
    // Pixel 2 is red 2, green 4, blue 6.
    QCOMPARE(image.pixel(2, 0), qRgb(2, 4, 6));
    QCOMPARE(image.pixel(1, 1), qRgb(4, 8, 12)); // rows top-down: pixel 4 is in the second row
}

void TestStartup::titlePictureIsTheFileAsDecoded()
{
    const QImage title = pictures::title();
    // The general reader, converted to RGB32, is the reference the fast path must match.
    const QImage decoded = pictures::read(QStringLiteral(":/titolo.bmp"), "bmp").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(title.size(), QSize(640, 373));
    QCOMPARE(title.format(), QImage::Format_RGB32);
    // Byte for byte, the fourth byte of every pixel included: RGB32 wants it 255.
    for (int y = 0; y < title.height(); ++y)
        QVERIFY2(std::memcmp(title.constScanLine(y), decoded.constScanLine(y), size_t(title.width()) * 4) == 0,
                 qPrintable(QStringLiteral("row %1").arg(y)));

    // Where the layout allows, the picture is the built-in bytes: nothing decoded, nothing copied.
    const QResource file(QStringLiteral(":/titolo.bmp"));
    // A compressed resource's data() would be compressed bytes, not a BMP, and could never be used
    // in place.
    QCOMPARE(file.compressionAlgorithm(), QResource::NoCompression);
    const uchar *begin = file.data();
    const bool inPlace = !pictures::bmpInPlace(begin, file.size()).isNull();
    // The title uses the resource's bytes exactly when bmpInPlace accepts them. This ties
    // pictures::title to that one decision.
    QCOMPARE(title.constBits() >= begin && title.constBits() < begin + file.size(), inPlace);
    // Decoding is still correct, so this is only a warning, not a failure.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian && !inPlace)
        qWarning("the title picture is decoded: its rows are not 4-aligned in the resource table");
}

void TestStartup::icons()
{
    const QPixmap warning = pictures::icon(QStringLiteral(":/avviso.png"));
    QCOMPARE(warning.deviceIndependentSize(), QSizeF(32, 32));
    QVERIFY(warning.hasAlphaChannel());

    for (bool open : {false, true}) {
        const QIcon folder = folderIcon(open);
        QVERIFY(!folder.isNull());
        // Exactly these two sizes, in this order, for both the open and the closed folder.
        QCOMPARE(folder.availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32)}));
        QCOMPARE(folderIcon(open).cacheKey(), folder.cacheKey()); // decoded once, then shared
    }
    // At 16 pixels the open and closed folders must not be the same picture.
    QVERIFY(folderIcon(true).pixmap(16).toImage() != folderIcon(false).pixmap(16).toImage());
}

void TestStartup::windowsFacesResolveToInstalledFamilies_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QStringList>("preferred"); // after the face itself, in order
    QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                   << QStringList{"Microsoft Sans Serif", "Liberation Sans", "Arimo", "DejaVu Sans"};
    QTest::newRow("Arial") << "Arial" << QStringList{"Liberation Sans", "Arimo", "DejaVu Sans"};
    QTest::newRow("Courier New") << "Courier New" << QStringList{"Liberation Mono", "Cousine", "DejaVu Sans Mono"};
    // With neither the face nor any equivalent installed, the face name comes back unchanged.
    QTest::newRow("a face with no equivalents") << "Nessun Carattere" << QStringList();
}

void TestStartup::windowsFacesResolveToInstalledFamilies()
{
    QFETCH(QString, face);
    QFETCH(QStringList, preferred);
    QStringList installed;
    // A family listed more than once carries a bracketed foundry suffix; cutting at " [" compares
    // bare family names.
    for (const QString &family : QFontDatabase::families())
        installed << family.section(QStringLiteral(" ["), 0, 0);
    QString expected = face;
    // The expected name is the face itself when it is installed, case aside. Otherwise it is the
    // first installed preferred name, or else still the face.
    if (!installed.contains(face, Qt::CaseInsensitive)) {
        for (const QString &candidate : preferred) {
            if (installed.contains(candidate, Qt::CaseInsensitive)) {
                expected = candidate;
                break;
            }
        }
    }
    QCOMPARE(widgets::installedFamily(face), expected);
    QCOMPARE(widgets::installedFamily(face), expected); // the second time from what was resolved
    // A font built for the face at size 11 carries the same resolved family.
    QCOMPARE(widgets::font(face, 11).family(), expected);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
