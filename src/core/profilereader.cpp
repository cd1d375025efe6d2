#include "profilereader.h"

#include "inifile.h"
#include "profilefields.h"
#include "textcodec.h"

#include <utility>

namespace {

using inisyntax::Span;
using namespace profilefields;

// The one field a key can name, by its length and first letter (the areas by their last
// character): compared whole after that, so every other key is still told apart by all of it.
int candidateField(Span<unsigned char> key)
{
    if (key.size < 4 || key.size > 7)
        return -1;
    const unsigned char last = key.data[key.size - 1];
    switch (key.data[0] | 0x20) {
    case 'c': return Cognome;
    case 'n': return key.size == 4 ? Nome : Nascita;
    case 'd': return Data;
    case 'm': return Mesi;
    case 'p': return Profilo;
    case 'a':
        if (key.size == 4)
            return Anni;
        return last >= '1' && last < '1' + cVelmora::numAree ? Area1 + (last - '1') : -1;
    default: return -1;
    }
}

// Four bytes as one word, the first in the lowest bits; the compiler makes it one load.
template<typename Ch>
constexpr quint32 fourBytes(const Ch *p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// Every key, 4 to 7 characters, as its first four and its last four (overlapping when
// shorter than 8), each with bit 5 of its letters: setting that bit gives a lower-case letter
// from its capital and from nothing else, not even a byte above 0x7F (Windows-1252 folds none
// of those to ASCII). Digits are compared as they are.
struct KeyWords
{
    qsizetype length[NumFields] = {};
    quint32 first[NumFields] = {};
    quint32 last[NumFields] = {};
    quint32 firstFold[NumFields] = {};
    quint32 lastFold[NumFields] = {};
    constexpr KeyWords()
    {
        for (int f = 0; f < NumFields; ++f) {
            const char16_t *name = keyNames[f];
            while (name[length[f]])
                ++length[f];
            char16_t fold[8] = {};
            for (qsizetype i = 0; i < length[f]; ++i)
                fold[i] = name[i] >= u'a' ? 0x20 : 0;
            first[f] = fourBytes(name);
            last[f] = fourBytes(name + length[f] - 4);
            firstFold[f] = fourBytes(fold);
            lastFold[f] = fourBytes(fold + length[f] - 4);
        }
    }
};
constexpr KeyWords keyWords;

int fieldOf(Span<unsigned char> key)
{
    const int f = candidateField(key);
    if (f < 0 || keyWords.length[f] != key.size)
        return -1;
    const quint32 first = fourBytes(key.data) | keyWords.firstFold[f];
    const quint32 last = fourBytes(key.data + key.size - 4) | keyWords.lastFold[f];
    return first == keyWords.first[f] && last == keyWords.last[f] ? f : -1;
}

int fieldOf(Span<char16_t> key)
{
    for (int f = 0; f < NumFields; ++f) {
        if (inisyntax::sameName(inisyntax::view(key), QStringView(keyNames[f])))
            return f;
    }
    return -1;
}

// Whether a name (a section's or a key's) is the ASCII word given in lower case, without regard to
// case. No character outside ASCII folds to a letter of the words compared here.
template<typename Ch>
bool isWord(Span<Ch> name, const char *word)
{
    qsizetype i = 0;
    for (; i < name.size && word[i]; ++i) {
        Ch c = name.data[i];
        if (c >= Ch('A') && c <= Ch('Z'))
            c += 32;
        if (c != Ch(word[i]))
            return false;
    }
    return i == name.size && !word[i];
}

// 1 to 5 for a section that holds an area's note ("Area1" ... "Area5"), else 0.
template<typename Ch>
int noteSection(Span<Ch> name)
{
    if (name.size != 5 || !isWord(name.mid(0, 4), "area"))
        return 0;
    const Ch n = name.data[4];
    return n >= Ch('1') && n <= Ch('0' + cVelmora::numAreeValutate) ? int(n - Ch('0')) : 0;
}

// The values of the first section's keys, and the notes of the later sections, by the same
// rules as IniFile: lines end at CR LF, LF or CR and are trimmed, ";" starts a comment, the first
// occurrence of a key counts, and so does the first section of a name. False when the text has
// no section.
template<typename Ch>
bool readSections(const Ch *p, qsizetype n, Fields<Ch> &fields)
{
    bool found[NumFields] = {};
    bool noteFound[cVelmora::numAreeValutate] = {};
    bool noteSeen[cVelmora::numAreeValutate] = {};
    int sections = 0;
    int note = 0; // the area whose note the current section holds, 1 to 5
    inisyntax::forEachLine(p, n, [&](Span<Ch> raw) {
        const Span<Ch> line = inisyntax::trimmed(raw);
        if (line.isEmpty() || line.front() == Ch(';'))
            return true;
        if (line.front() == Ch('[')) {
            ++sections;
            note = noteSection(inisyntax::sectionName(line));
            if (note > 0 && std::exchange(noteSeen[note - 1], true))
                note = 0;
            return true;
        }
        // A line that starts with "=" has no key, whatever follows.
        if (sections == 0 || line.front() == Ch('='))
            return true;
        qsizetype eq = 1;
        while (eq < line.size && line.data[eq] != Ch('='))
            ++eq;
        if (eq >= line.size)
            return true;
        const Span<Ch> key = inisyntax::trimmed(line.mid(0, eq));
        if (key.isEmpty())
            return true;
        const auto value = [&] { return inisyntax::cleanValue(line.mid(eq + 1, line.size - eq - 1)); };
        if (note > 0 && !noteFound[note - 1] && isWord(key, "note")) {
            noteFound[note - 1] = true;
            fields.note[note - 1] = value();
        }
        if (sections > 1)
            return true;
        const int f = fieldOf(key);
        if (f < 0 || found[f])
            return true;
        found[f] = true;
        fields.value[f] = value();
        return true;
    });
    return sections > 0;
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
        return readSections(all.data, all.size, fields) ? esito(apply(fields, record)) : NonValido;
    }
    Fields<unsigned char> fields;
    return readSections(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), fields)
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
