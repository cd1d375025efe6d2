#include "uscita.h"

#include "filereader.h"

#include <QFileDevice>

#include <cstring>

namespace report {

// ---- Destinations ----

DestinazioneDispositivo::DestinazioneDispositivo(QIODevice &dispositivo)
    : dispositivo(dispositivo), inizio(dispositivo.isSequential() ? -1 : dispositivo.pos())
{
}

bool DestinazioneDispositivo::scrivi(const char *dati, qsizetype n)
{
    while (n > 0) {
        const qint64 scritti = dispositivo.write(dati, n);
        if (scritti <= 0) {
            errore = dispositivo.errorString();
            return false;
        }
        dati += scritti;
        n -= scritti;
    }
    return true;
}

bool DestinazioneDispositivo::ritira()
{
    auto *file = qobject_cast<QFileDevice *>(&dispositivo);
    return file && inizio >= 0 && file->resize(inizio) && file->seek(inizio);
}

bool DestinazioneDispositivo::chiudi()
{
    auto *file = qobject_cast<QFileDevice *>(&dispositivo);
    if (file && !file->flush()) {
        errore = file->errorString();
        return false;
    }
    return true;
}
// ---- The output buffer ----

Uscita::Uscita(Destinazione &destinazione, qsizetype capacita)
    : destinazione(destinazione), memoria(new char[size_t(qMax(capacita, capacitaMinima))])
{
    inizio = memoria.get();
    cur = inizio;
    fine = inizio + qMax(capacita, capacitaMinima);
}

bool Uscita::svuota()
{
    if (!haErrore && cur > inizio) {
        haVersato = true;
        if (!destinazione.scrivi(inizio, cur - inizio))
            haErrore = true;
    }
    // After an error the bytes are dropped: the caller stops at the next check.
    cur = inizio;
    return !haErrore;
}

bool Uscita::annulla()
{
    cur = inizio;
    return !haVersato || destinazione.ritira();
}

bool Uscita::chiudi()
{
    if (!svuota())
        return false;
    if (!destinazione.chiudi())
        haErrore = true;
    return !haErrore;
}

void Uscita::bytes(const char *dati, qsizetype n)
{
    while (n > 0) {
        spazio(1);
        const qsizetype parte = qMin(n, qsizetype(fine - cur));
        std::memcpy(cur, dati, size_t(parte));
        cur += parte;
        dati += parte;
        n -= parte;
    }
}

void Uscita::latin1(const char *testo)
{
    bytes(testo, qsizetype(std::strlen(testo)));
}

void Uscita::interoLungo(qint64 v)
{
    char cifre[24];
    char *p = cifre + sizeof cifre;
    // Negated as unsigned, so the most negative value does not overflow.
    quint64 u = v < 0 ? 0 - quint64(v) : quint64(v);
    do {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (v < 0)
        *--p = '-';
    const qsizetype n = cifre + sizeof cifre - p;
    spazio(n);
    std::memcpy(cur, p, size_t(n));
    cur += n;
}

void Uscita::data(const QDate &d)
{
    spazio(10);
    int parti[3];
    d.getDate(&parti[0], &parti[1], &parti[2]);
    const int cifre[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            *cur++ = '-';
        // Years are 1 to 9999 in a profile; the parts are written with a fixed width.
        int v = parti[i];
        for (int c = cifre[i] - 1; c >= 0; --c) {
            cur[c] = char('0' + v % 10);
            v /= 10;
        }
        cur += cifre[i];
    }
}

namespace {

// Encodes the unit at s[i] (with the next one for a surrogate pair) as UTF-8, at most 4 bytes;
// a lone surrogate becomes "?", as QString::toUtf8() writes it. Ch is char16_t for UTF-16 text
// or unsigned char for Latin-1.
template<typename Ch>
inline char *utf8Di(const Ch *s, qsizetype n, qsizetype &i, char *out)
{
    const char16_t c = s[i++];
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c >= 0xD800 && c <= 0xDFFF) {
        if (c <= 0xDBFF && i < n && s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
            const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(s[i++]) - 0xDC00);
            *out++ = char(0xF0 | (u >> 18));
            *out++ = char(0x80 | ((u >> 12) & 0x3F));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else {
            *out++ = '?';
        }
    } else {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// Units per check of the space left: each takes at most 6 bytes ("\u001f"), a pair 4.
constexpr qsizetype unitaPerBlocco = 256;
static_assert(6 * unitaPerBlocco <= Uscita::capacitaMinima, "a block must fit the smallest buffer");

// The ASCII characters a JSON string cannot hold as they are.
struct TabellaJson
{
    bool speciale[128] = {};
    constexpr TabellaJson()
    {
        for (int c = 0; c < 0x20; ++c)
            speciale[c] = true;
        speciale[int('"')] = true;
        speciale[int('\\')] = true;
    }
};
constexpr TabellaJson tabellaJson;

// Several units at a time in one 64-bit word, a unit in each lane (four UTF-16 units or eight
// bytes): most of a report's text is plain ASCII, copied a word per test.
template<typename Ch>
struct Parola
{
    static constexpr int unita = int(8 / sizeof(Ch));
    static constexpr quint64 uni = sizeof(Ch) == 2 ? 0x0001000100010001ULL : 0x0101010101010101ULL;
    static constexpr quint64 altoBit = (sizeof(Ch) == 2 ? 0x8000 : 0x80) * uni;

    static quint64 carica(const Ch *s)
    {
        quint64 x;
        std::memcpy(&x, s, sizeof x);
        return x;
    }
    static bool soloAscii(quint64 x) { return (x & ((sizeof(Ch) == 2 ? 0xFF80 : 0x80) * uni)) == 0; }
    // Whether some lane is zero (the lanes are below 0x80 here, so no borrow crosses one).
    static bool unZero(quint64 x) { return ((x - uni) & ~x & altoBit) != 0; }
    // ASCII, none a control character, a quote or a backslash: nothing to escape in JSON.
    static bool semplici(quint64 x)
    {
        // Below 0x80, adding 0x60 reaches bit 7 exactly for the lanes from 0x20 up.
        return soloAscii(x) && ((x + 0x60 * uni) & (0x80 * uni)) == 0x80 * uni && !unZero(x ^ ('"' * uni))
            && !unZero(x ^ ('\\' * uni));
    }
    // Written out, with the units in locals: stores through char may alias anything.
    static char *copia(char *o, const Ch *s)
    {
        Ch u[8];
        std::memcpy(u, s, 8);
        o[0] = char(u[0]);
        o[1] = char(u[1]);
        o[2] = char(u[2]);
        o[3] = char(u[3]);
        if constexpr (unita == 8) {
            o[4] = char(u[4]);
            o[5] = char(u[5]);
            o[6] = char(u[6]);
            o[7] = char(u[7]);
        }
        return o + unita;
    }
};

bool ascii(QByteArrayView nome)
{
    for (char c : nome) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

template<typename Ch>
void Uscita::utf8Unita(const Ch *s, qsizetype n)
{
    for (qsizetype i = 0; i < n;) {
        spazio(4 * unitaPerBlocco);
        const qsizetype fineBlocco = qMin(n, i + unitaPerBlocco);
        char *o = cur;
        while (i < fineBlocco) {
            if (i + Parola<Ch>::unita <= fineBlocco && Parola<Ch>::soloAscii(Parola<Ch>::carica(s + i))) {
                o = Parola<Ch>::copia(o, s + i);
                i += Parola<Ch>::unita;
                continue;
            }
            o = utf8Di(s, n, i, o);
        }
        cur = o;
    }
}

template<typename Ch>
void Uscita::jsonUnita(const Ch *s, qsizetype n)
{
    static const char esadecimali[] = "0123456789abcdef";
    byte('"');
    for (qsizetype i = 0; i < n;) {
        spazio(6 * unitaPerBlocco);
        const qsizetype fineBlocco = qMin(n, i + unitaPerBlocco);
        // A local pointer: stores through a char pointer could otherwise change cur itself,
        // which the compiler would then reload for every character.
        char *o = cur;
        while (i < fineBlocco) {
            if (i + Parola<Ch>::unita <= fineBlocco && Parola<Ch>::semplici(Parola<Ch>::carica(s + i))) {
                o = Parola<Ch>::copia(o, s + i);
                i += Parola<Ch>::unita;
                continue;
            }
            const char16_t c = s[i];
            if (c < 0x80 && !tabellaJson.speciale[c]) {
                *o++ = char(c);
                ++i;
                continue;
            }
            if (c >= 0x80) {
                o = utf8Di(s, n, i, o);
                continue;
            }
            ++i;
            *o++ = '\\';
            switch (c) {
            case u'"': *o++ = '"'; break;
            case u'\\': *o++ = '\\'; break;
            case u'\n': *o++ = 'n'; break;
            case u'\r': *o++ = 'r'; break;
            case u'\t': *o++ = 't'; break;
            default:
                *o++ = 'u';
                *o++ = '0';
                *o++ = '0';
                *o++ = esadecimali[c >> 4];
                *o++ = esadecimali[c & 0xF];
            }
        }
        cur = o;
    }
    byte('"');
}

template<typename Ch>
void Uscita::csvUnita(const Ch *s, qsizetype n)
{
    bool virgolette = false;
    for (qsizetype i = 0; i < n && !virgolette; ++i)
        virgolette = s[i] == Ch(';') || s[i] == Ch(',') || s[i] == Ch('\t') || s[i] == Ch('"') || s[i] == Ch('\n')
            || s[i] == Ch('\r');
    const Ch primo = n > 0 ? s[0] : Ch(0);
    const bool apostrofo = primo == Ch('=') || primo == Ch('+') || primo == Ch('-') || primo == Ch('@')
        || primo == Ch('\t') || primo == Ch('\r');
    if (virgolette)
        byte('"');
    if (apostrofo)
        byte('\'');
    if (!virgolette) {
        utf8Unita(s, n);
        return;
    }
    // Quotes inside a quoted field are doubled.
    qsizetype da = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i] == Ch('"')) {
            utf8Unita(s + da, i + 1 - da);
            byte('"');
            da = i + 1;
        }
    }
    utf8Unita(s + da, n - da);
    byte('"');
}

void Uscita::utf8(QStringView testo)
{
    utf8Unita(testo.utf16(), testo.size());
}

void Uscita::jsonTesto(QStringView testo)
{
    jsonUnita(testo.utf16(), testo.size());
}

void Uscita::csvCampo(QStringView testo)
{
    csvUnita(testo.utf16(), testo.size());
}

void Uscita::jsonNome(QByteArrayView nome)
{
    // An ASCII name reads the same under any decoding; only others need displayPath.
    if (ascii(nome))
        jsonUnita(reinterpret_cast<const unsigned char *>(nome.data()), nome.size());
    else
        jsonTesto(FileReader::displayPath(nome.toByteArray()));
}

void Uscita::csvNome(QByteArrayView nome)
{
    if (ascii(nome))
        csvUnita(reinterpret_cast<const unsigned char *>(nome.data()), nome.size());
    else
        csvCampo(FileReader::displayPath(nome.toByteArray()));
}
} // namespace report
