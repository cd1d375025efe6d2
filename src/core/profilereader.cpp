#include "profilereader.h"

#include "inifile.h"
#include "profilefields.h"
#include "textcodec.h"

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

// The values of the first section's keys, by the same rules as IniFile: lines end at CR LF, LF
// or CR and are trimmed, ";" starts a comment, the first occurrence of a key counts, and the next
// line that starts with "[" ends the section. False when the text has no section.
template<typename Ch>
bool readFirstSection(const Ch *p, qsizetype n, Fields<Ch> &fields)
{
    bool found[NumFields] = {};
    bool inSection = false;
    inisyntax::forEachLine(p, n, [&](Span<Ch> raw) {
        const Span<Ch> line = inisyntax::trimmed(raw);
        if (line.isEmpty() || line.front() == Ch(';'))
            return true;
        if (line.front() == Ch('[')) {
            if (inSection)
                return false;
            inSection = true;
            return true;
        }
        // A line that starts with "=" has no key, whatever follows.
        if (!inSection || line.front() == Ch('='))
            return true;
        qsizetype eq = 1;
        while (eq < line.size && line.data[eq] != Ch('='))
            ++eq;
        if (eq >= line.size)
            return true;
        const Span<Ch> key = inisyntax::trimmed(line.mid(0, eq));
        if (key.isEmpty())
            return true;
        const int f = fieldOf(key);
        if (f < 0 || found[f])
            return true;
        found[f] = true;
        fields.value[f] = inisyntax::cleanValue(line.mid(eq + 1, line.size - eq - 1));
        return true;
    });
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
    // Text that does not fit Windows-1252 is stored as UTF-8 behind a byte-order mark; a file
    // saved again by a Windows editor may be UTF-16.
    if (TextCodec::hasByteOrderMark(bytes)) {
        const QString text = TextCodec::decodeFile(bytes);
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

bool LettoreProfili::rileggibile(const cVelmora &record)
{
    // The bytes a save writes: a new file holds nothing but the record, wherever it goes.
    IniFile scritto = IniFile::replacing(QString());
    record.salvaProfilo(scritto);
    cVelmora letto;
    return leggi(scritto.toData(), letto);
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
