#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// The pictures built into the program (drawn by content/pictures/make_pictures.py).
namespace pictures {

// Reads a picture in the named format ("png", "bmp"). Left to guess the format, Qt's reader
// first loads every installed image-format plugin to ask each about the file: start-up time and
// memory spent for nothing.
QImage read(const QString &path, const char *format);

// A picture drawn at 1x and at 2x (the same name with "@2x"): on a dense screen the 2x one,
// marked as such, when it can be read; otherwise the 1x one.
QPixmap forDensity(const QString &path, const char *format);
// forDensity for a PNG.
QPixmap icon(const QString &path);

// The start screen's picture, an uncompressed 32-bit BMP (twice as large on a dense screen). Where its bytes are already the
// in-memory picture format (little-endian machines) the image is the built-in bytes themselves,
// neither decoded nor copied; elsewhere Qt's reader decodes it.
QImage title();

// The pixels of a BMP file held in memory, as an image over those same bytes, when the file is
// laid out as one: the 40-byte header, 32 bits a pixel, no compression, rows top-down and
// 4-aligned, on a little-endian machine; otherwise a null image. The fourth byte of each pixel
// is taken to be 255, as the program's own files have it (not checked: that would read them all).
QImage bmpInPlace(const uchar *data, qint64 size);

} // namespace pictures
