#include "uscita.h"

#include "bytevectors.h"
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
    : destinazione(destinazione),
      capacitaTrattenuta(qMax(capacita, capacitaMinima)),
      memoria(new char[size_t(qMin(capacitaTrattenuta, pezzoSuccessivo))])
{
    inizio = memoria.get();
    cur = inizio;
    fine = inizio + qMin(capacitaTrattenuta, pezzoSuccessivo);
}

void Uscita::piena()
{
    if (!haVersato && !haErrore && capacitaTrattenuta > fine - inizio) {
        // Without the memory the report streams from here, as after a full hold.
        if ((trattenuta = memoriaTrattenuta(capacitaTrattenuta))) {
            const qsizetype tenuti = cur - inizio;
            std::memcpy(trattenuta.get(), inizio, size_t(tenuti));
            memoria.reset();
            inizio = trattenuta.get();
            cur = inizio + tenuti;
            fine = inizio + capacitaTrattenuta;
            return;
        }
    }
    svuota();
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
    // Once something has gone out, the rest goes in pieces that stay in the processor's cache:
    // megabytes written through from end to end would push out what reading the next files
    // needs.
    if (haVersato)
        fine = inizio + qMin(fine - inizio, pezzoSuccessivo);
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

void Uscita::bytesOltre(const char *dati, qsizetype n)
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

char *scrittura::interoLungo(char *o, qint64 v)
{
    char cifre[interoMassimo];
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
    std::memcpy(o, p, size_t(n));
    return o + n;
}

char *scrittura::data(char *o, const QDate &d)
{
    int anno, mese, giorno;
    d.getDate(&anno, &mese, &giorno);
    // Years are 1 to 9999 in a profile; the parts are written with a fixed width.
    const auto dueCifre = [](char *o, int v) {
        o[0] = char('0' + v / 10);
        o[1] = char('0' + v % 10);
    };
    dueCifre(o, anno / 100);
    dueCifre(o + 2, anno % 100);
    o[4] = '-';
    dueCifre(o + 5, mese);
    o[7] = '-';
    dueCifre(o + 8, giorno);
    return o + 10;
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

// Units per check of the space left: each takes at most 6 bytes ("\u001f"), a pair 4; the
// last test of sixteen plain units may pass the block's end by fifteen.
constexpr qsizetype unitaPerBlocco = 256;
constexpr qsizetype oltreBlocco = 16;
static_assert(6 * unitaPerBlocco + oltreBlocco <= Uscita::capacitaMinima, "a block must fit the smallest buffer");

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

// Sixteen units at a time (bytevectors.h): each copies the sixteen as bytes, whatever they are,
// and tells how many of them, from the first, may stay so; the caller writes over the rest.
using namespace bytevectors;
constexpr qsizetype unitaVeloci = lanes;

inline void copia(char *o, const char16_t *s, Units8 &a, Units8 &b)
{
    a = load(s);
    b = load(s + 8);
    const Bytes8 x = __builtin_convertvector(a, Bytes8);
    const Bytes8 y = __builtin_convertvector(b, Bytes8);
    std::memcpy(o, &x, sizeof x);
    std::memcpy(o + 8, &y, sizeof y);
}

inline void copia(char *o, const unsigned char *s, Bytes16 &a)
{
    a = load(s);
    std::memcpy(o, &a, sizeof a);
}

inline qsizetype copiaAscii(char *o, const char16_t *s)
{
    Units8 a, b;
    copia(o, s, a, b);
    return firstSet(a >= 0x80, b >= 0x80);
}

inline qsizetype copiaAscii(char *o, const unsigned char *s)
{
    Bytes16 a;
    copia(o, s, a);
    return firstSet(a >= 0x80);
}

// ASCII, none a control character, a quote or a backslash: nothing to escape in JSON. Below
// 0x20 or from 0x80 up, a unit minus 0x20 wraps round to 0x60 or more.
template<typename V>
inline auto specialiJson(V v)
{
    return ((v - 0x20) >= 0x60) | (v == '"') | (v == '\\');
}

inline qsizetype copiaSempliciJson(char *o, const char16_t *s)
{
    Units8 a, b;
    copia(o, s, a, b);
    return firstSet(specialiJson(a), specialiJson(b));
}

inline qsizetype copiaSempliciJson(char *o, const unsigned char *s)
{
    Bytes16 a;
    copia(o, s, a);
    return firstSet(specialiJson(a));
}

bool ascii(QByteArrayView nome)
{
    // Eight bytes at a time: names are long paths, nearly always ASCII.
    qsizetype i = 0;
    for (; i + 8 <= nome.size(); i += 8) {
        quint64 parola;
        std::memcpy(&parola, nome.data() + i, 8);
        if (parola & 0x8080808080808080ULL)
            return false;
    }
    for (; i < nome.size(); ++i) {
        if (static_cast<unsigned char>(nome[i]) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

namespace {

// Writes the unit at s[i] as JSON text, escaped where it must be, and moves i past it (past a
// surrogate pair, both halves).
template<typename Ch>
inline char *jsonDi(const Ch *s, qsizetype n, qsizetype &i, char *o)
{
    static const char esadecimali[] = "0123456789abcdef";
    const char16_t c = s[i];
    if (c >= 0x80)
        return utf8Di(s, n, i, o);
    ++i;
    if (!tabellaJson.speciale[c]) {
        *o = char(c);
        return o + 1;
    }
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
    return o;
}

// The two ways text goes out: as UTF-8, and as UTF-8 within a JSON string. Each says how many
// bytes a unit may take, copies sixteen plain units at once, and writes any one unit.
struct ComeUtf8
{
    static constexpr qsizetype bytePerUnita = 4;
    template<typename Ch>
    static qsizetype copiaSemplici(char *o, const Ch *s) { return copiaAscii(o, s); }
    template<typename Ch>
    static bool semplice(Ch c) { return c < 0x80; }
    template<typename Ch>
    static char *unita(const Ch *s, qsizetype n, qsizetype &i, char *o) { return utf8Di(s, n, i, o); }
};

struct ComeJson
{
    static constexpr qsizetype bytePerUnita = 6;
    template<typename Ch>
    static qsizetype copiaSemplici(char *o, const Ch *s) { return copiaSempliciJson(o, s); }
    template<typename Ch>
    static bool semplice(Ch c) { return c < 0x80 && !tabellaJson.speciale[c]; }
    template<typename Ch>
    static char *unita(const Ch *s, qsizetype n, qsizetype &i, char *o) { return jsonDi(s, n, i, o); }
};

} // namespace

template<typename Come, typename Ch>
void Uscita::codifica(const Ch *s, qsizetype n)
{
    for (qsizetype i = 0; i < n;) {
        spazio(Come::bytePerUnita * unitaPerBlocco + oltreBlocco);
        const qsizetype fineBlocco = qMin(n, i + unitaPerBlocco);
        // A local pointer: stores through a char pointer could otherwise change cur itself,
        // which the compiler would then reload for every character.
        char *o = cur;
        while (i < fineBlocco) {
            if (i + unitaVeloci > n) {
                // The end of the text, one by one.
                while (i < fineBlocco)
                    o = Come::unita(s, n, i, o);
                break;
            }
            const qsizetype semplici = Come::copiaSemplici(o, s + i);
            o += semplici;
            i += semplici;
            if (semplici == unitaVeloci)
                continue;
            // The unit the test stopped at, and those after it up to the next plain one.
            do
                o = Come::unita(s, n, i, o);
            while (i < fineBlocco && !Come::semplice(s[i]));
        }
        cur = o;
    }
}

template<typename Ch>
void Uscita::utf8Unita(const Ch *s, qsizetype n)
{
    codifica<ComeUtf8>(s, n);
}

template<typename Ch>
void Uscita::jsonUnita(const Ch *s, qsizetype n)
{
    byte('"');
    codifica<ComeJson>(s, n);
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
