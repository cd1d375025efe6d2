#include "pictures.h"

#include <QGuiApplication>
#include <QFile>
#include <QImageReader>
#include <QResource>
#include <QtEndian>

#include <cstdint>

namespace pictures {

QImage read(const QString &path, const char *format)
{
    // A missing picture (help.bmp may be) is no error: a null image, without Qt's warning.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap forDensity(const QString &path, const char *format)
{
    if (qApp->devicePixelRatio() > 1) {
        const qsizetype dot = path.lastIndexOf(u'.');
        QPixmap dense = QPixmap::fromImage(read(path.left(dot) + QStringLiteral("@2x") + path.mid(dot), format));
        if (!dense.isNull()) {
            dense.setDevicePixelRatio(2);
            return dense;
        }
    }
    return QPixmap::fromImage(read(path, format));
}

QPixmap icon(const QString &path)
{
    return forDensity(path, "png");
}

QImage bmpInPlace(const uchar *data, qint64 size)
{
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian || size < 54 || data[0] != 'B' || data[1] != 'M')
        return {};
    const quint32 pixelsAt = qFromLittleEndian<quint32>(data + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(data + 14);
    const qint32 width = qFromLittleEndian<qint32>(data + 18);
    const qint32 height = qFromLittleEndian<qint32>(data + 22);
    const quint16 bits = qFromLittleEndian<quint16>(data + 28);
    const quint32 compression = qFromLittleEndian<quint32>(data + 30);
    if (headerSize != 40 || bits != 32 || compression != 0 || width <= 0 || height >= 0 || height < -32768
        || width > 32768)
        return {};
    const qint64 rows = -qint64(height);
    const qint64 stride = qint64(width) * 4;
    if (pixelsAt < 54 || pixelsAt + stride * rows > size)
        return {};
    const uchar *pixels = data + pixelsAt;
    if (reinterpret_cast<std::uintptr_t>(pixels) % 4 != 0)
        return {};
    // Blue, green, red, 255 in each pixel: RGB32 (0xffRRGGBB) read as a little-endian word.
    return QImage(pixels, width, int(rows), int(stride), QImage::Format_RGB32);
}

QImage title()
{
    // The picture is stretched over its whole widget, so its pixel ratio plays no part: marking
    // it would copy the built-in bytes.
    const QString path = qApp->devicePixelRatio() > 1 ? QStringLiteral(":/titolo@2x.bmp") : QStringLiteral(":/titolo.bmp");
    const QResource file(path);
    if (file.compressionAlgorithm() == QResource::NoCompression) {
        const QImage wrapped = bmpInPlace(file.data(), file.size());
        if (!wrapped.isNull())
            return wrapped;
    }
    return read(path, "bmp");
}

} // namespace pictures
