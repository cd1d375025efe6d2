#include "profilereader.h"

#include "inifile.h"
#include "profilefields.h"
#include "textcodec.h"

#include <cstring>

namespace {

using inisyntax::Span;
using namespace profilefields;

int fieldOf(Span<unsigned char> key)
{
    // A byte above 0x7F never folds to ASCII in Windows-1252, so only ASCII keys can match.
    for (int f = 0; f < NumFields; ++f) {
        const char16_t *name = keyNames[f];
        qsizetype i = 0;
        for (; i < key.size && name[i]; ++i) {
            unsigned char c = key.data[i];
            if (c >= 'A' && c <= 'Z')
                c += 32;
            if (c != name[i])
                break;
        }
        if (i == key.size && !name[i])
            return f;
    }
    return -1;
}

int fieldOf(Span<char16_t> key)
{
    for (int f = 0; f < NumFields; ++f) {
        if (inisyntax::sameName(inisyntax::view(key), QStringView(keyNames[f])))
            return f;
    }
    return -1;
}

const unsigned char *findLineEnd(const unsigned char *from, const unsigned char *end)
{
    const void *nl = std::memchr(from, '\n', size_t(end - from));
    return nl ? static_cast<const unsigned char *>(nl) : end;
}

const char16_t *findLineEnd(const char16_t *from, const char16_t *end)
{
    const qsizetype i = QStringView(from, end - from).indexOf(u'\n');
    return i < 0 ? end : from + i;
}

// The values of the first section's keys, by the same rules as IniFile: lines end at LF and
// are trimmed, ";" starts a comment, the first occurrence of a key counts, and the next line
// that starts with "[" ends the section. False when the text has no section.
template<typename Ch>
bool readFirstSection(const Ch *p, qsizetype n, Fields<Ch> &fields)
{
    bool found[NumFields] = {};
    bool inSection = false;
    const Ch *const end = p + n;
    for (const Ch *start = p; start < end;) {
        const Ch *lineEnd = findLineEnd(start, end);
        const Span<Ch> line = inisyntax::trimmed(Span<Ch>{start, lineEnd - start});
        start = lineEnd + 1;
        if (line.isEmpty() || line.front() == Ch(';'))
            continue;
        if (line.front() == Ch('[')) {
            if (inSection)
                break;
            inSection = true;
            continue;
        }
        if (!inSection)
            continue;
        // A line that starts with "=" has no key, whatever follows.
        if (line.front() == Ch('='))
            continue;
        qsizetype eq = 1;
        while (eq < line.size && line.data[eq] != Ch('='))
            ++eq;
        if (eq >= line.size)
            continue;
        const Span<Ch> key = inisyntax::trimmed(line.mid(0, eq));
        if (key.isEmpty())
            continue;
        const int f = fieldOf(key);
        if (f < 0 || found[f])
            continue;
        found[f] = true;
        fields.value[f] = inisyntax::cleanValue(line.mid(eq + 1, line.size - eq - 1));
    }
    return inSection;
}

} // namespace

LettoreProfili::LettoreProfili() : reader(IniFile::maxFileSize) {}

namespace {

LettoreProfili::Esito esito(Reading r)
{
    switch (r) {
    case Reading::Valid: return LettoreProfili::Valido;
    case Reading::DateOutOfRange: return LettoreProfili::DataFuoriLimiti;
    case Reading::Invalid: break;
    }
    return LettoreProfili::NonValido;
}

} // namespace

LettoreProfili::Esito LettoreProfili::esamina(QByteArrayView bytes, cVelmora &record)
{
    if (bytes.size() > IniFile::maxFileSize)
        return NonValido;
    // Text that does not fit Windows-1252 is stored as UTF-8 behind a byte-order mark.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        const QString text = TextCodec::fromUtf8KeepingBom(bytes.data() + 3, bytes.size() - 3);
        const Span<char16_t> all = inisyntax::span(text);
        Fields<char16_t> fields;
        return readFirstSection(all.data, all.size, fields) ? esito(apply(fields, record)) : NonValido;
    }
    Fields<unsigned char> fields;
    return readFirstSection(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), fields)
        ? esito(apply(fields, record))
        : NonValido;
}

bool LettoreProfili::leggi(QByteArrayView bytes, cVelmora &record)
{
    return esamina(bytes, record) == Valido;
}

LettoreProfili::Esito LettoreProfili::carica(const QByteArray &percorsoNativo, cVelmora &record)
{
    switch (reader.read(percorsoNativo)) {
    case FileReader::Ok: return esamina(reader.data(), record);
    case FileReader::Missing: return Mancante;
    case FileReader::NotRegular: return NonRegolare;
    case FileReader::NoPermission: return Permesso;
    case FileReader::TooLarge: return TroppoGrande;
    case FileReader::ReadError: break;
    }
    return ErroreLettura;
}

LettoreProfili::Esito LettoreProfili::carica(const QString &percorso, cVelmora &record)
{
    return carica(FileReader::nativePath(percorso), record);
}
