#include "textcodec.h"

#include "bytevectors.h"

#include <QStringDecoder>

namespace {

// Unicode code points of the bytes 0x80 to 0x9F. The five bytes Windows leaves undefined map
// to the C1 control of the same value, as the Windows conversion does, so they survive a round trip.
constexpr char16_t upperControlRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (upperControlRange[i] == c)
            return 0x80 + i;
    }
    return -1;
}

const QByteArray utf8Bom("\xEF\xBB\xBF", 3);
const QByteArrayView utf16LeBom("\xFF\xFE", 2);
const QByteArrayView utf16BeBom("\xFE\xFF", 2);

// Stateless: a sequence cut at the end of the bytes is an error (U+FFFD) like one cut in the
// middle, not a state kept for more bytes that never come. A later byte-order mark is text.
QString decode(QStringDecoder::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

// UTF-16 passes a half of a surrogate pair through unpaired, which no file can hold as text (it
// would be written back as "?"): it reads as U+FFFD, as a broken UTF-8 sequence does.
QString decodeUtf16(QStringDecoder::Encoding encoding, QByteArrayView bytes)
{
    QString text = decode(encoding, bytes);
    QChar *c = text.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (c[i].isHighSurrogate() && i + 1 < n && c[i + 1].isLowSurrogate())
            ++i;
        else if (c[i].isSurrogate())
            c[i] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

namespace TextCodec {

QString fromUtf8KeepingBom(const char *data, qsizetype size)
{
    // QString::fromUtf8 drops a byte-order mark at the start; after the file's own mark, a second
    // one is text like any other character and must read back as it was written.
    return decode(QStringDecoder::Utf8, QByteArrayView(data, size));
}

QString fromWindows1252(const char *data, qsizetype size)
{
    QString text;
    fromWindows1252(data, size, text);
    return text;
}

void fromWindows1252(const char *data, qsizetype size, QString &into)
{
    // Windows-1252 is Latin-1 but for the bytes 0x80 to 0x9F: Qt's own Latin-1 widening, then
    // those bytes alone. An empty text is an empty string, never a null one.
    into = QLatin1String(size > 0 ? data : "", size);
    if (size == 0)
        return;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    QChar *out = nullptr;
    for (qsizetype i = 0; i < size;) {
        // Sixteen bytes at a time while none is from 0x80 to 0x9F, as nearly always.
        if (i + bytevectors::lanes <= size) {
            const bytevectors::Bytes16 v = bytevectors::load(bytes + i);
            const qsizetype k = bytevectors::firstSet((v >= 0x80) & (v < 0xA0));
            i += k;
            if (k == bytevectors::lanes)
                continue;
        }
        const unsigned char b = bytes[i];
        if (b >= 0x80 && b < 0xA0) {
            if (!out)
                out = into.data();
            out[i] = QChar(upperControlRange[b - 0x80]);
        }
        ++i;
    }
}

bool toWindows1252(QStringView text, QByteArray &out)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *p = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = windows1252Byte(text[i].unicode());
        if (b < 0)
            return false;
        p[i] = static_cast<char>(b);
    }
    out = bytes;
    return true;
}

bool isUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes); // the decoding itself finds the errors
    Q_UNUSED(text);
    return !decoder.hasError();
}

bool hasByteOrderMark(QByteArrayView bytes)
{
    // Most files have none, which their first byte tells.
    const auto first = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes.front());
    if (first != 0xEF && first != 0xFE && first != 0xFF)
        return false;
    return bytes.startsWith(utf8Bom) || bytes.startsWith(utf16LeBom) || bytes.startsWith(utf16BeBom);
}

QString decodeFile(QByteArrayView bytes)
{
    if (bytes.startsWith(utf8Bom))
        return fromUtf8KeepingBom(bytes.data() + 3, bytes.size() - 3);
    if (bytes.startsWith(utf16LeBom))
        return decodeUtf16(QStringDecoder::Utf16LE, bytes.sliced(2));
    if (bytes.startsWith(utf16BeBom))
        return decodeUtf16(QStringDecoder::Utf16BE, bytes.sliced(2));
    return fromWindows1252(bytes.data(), bytes.size());
}

QByteArray encodeFile(const QString &text)
{
    QByteArray bytes;
    if (toWindows1252(text, bytes))
        return bytes;
    return utf8Bom + text.toUtf8();
}

} // namespace TextCodec
