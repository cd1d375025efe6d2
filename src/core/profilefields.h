#pragma once

// The fields of a profile file and how each is read, written once for the two ways a profile
// is read: from an IniFile section (UTF-16 text) and straight from the file's bytes.
#include "eta.h"
#include "inisyntax.h"
#include "note.h"
#include "record.h"
#include "textcodec.h"

#include <QDate>

#include <algorithm>
#include <climits>
#include <cstring>

namespace profilefields {

using inisyntax::Span;

enum Field { Cognome, Nome, Data, Anni, Mesi, Area1, Profilo = Area1 + cVelmora::numAree, Nascita, NumFields };

// The keys, in lower case, by field.
inline constexpr char16_t keyNames[NumFields][8] = {
    u"cognome", u"nome", u"data", u"anni", u"mesi", u"area1", u"area2", u"area3", u"area4", u"area5", u"area6",
    u"profilo", u"nascita",
};

// The notes are kept in sections of their own after the profile's, one per scored area, named
// as the area's key, under this key.
inline constexpr char16_t noteKey[] = u"note";

template<typename Ch>
struct Fields
{
    Span<Ch> value[NumFields]; // empty when the key is missing
    Span<Ch> note[cVelmora::numAreeValutate];
};

template<typename Ch>
bool isDigit(Ch c)
{
    return c >= Ch('0') && c <= Ch('9');
}

// A whole number: ASCII blanks around it, an optional sign, then digits only, within 32 bits.
// Anything else after the digits (a NUL, a word) makes it no number.
template<typename Ch>
bool wholeNumber(Span<Ch> s, int &value)
{
    const auto blank = [](Ch c) { return c == Ch(' ') || (c >= Ch('\t') && c <= Ch('\r')); };
    qsizetype i = 0;
    qsizetype n = s.size;
    while (i < n && blank(s.data[i]))
        ++i;
    while (n > i && blank(s.data[n - 1]))
        --n;
    bool negative = false;
    if (i < n && (s.data[i] == Ch('+') || s.data[i] == Ch('-'))) {
        negative = s.data[i] == Ch('-');
        ++i;
    }
    if (i == n)
        return false;
    qint64 v = 0;
    for (; i < n; ++i) {
        if (!isDigit(s.data[i]))
            return false;
        v = v * 10 + (s.data[i] - Ch('0'));
        if (v > qint64(INT_MAX) + 1)
            return false;
    }
    v = negative ? -v : v;
    if (v > INT_MAX)
        return false;
    value = int(v);
    return true;
}

// The years an assessment's date may have. Outside them a date is a slip of the keyboard (0026
// for 2026, 9999), which would sort and show wrongly in the class table and the comparison.
inline constexpr int firstYear = 1900;
inline constexpr int lastYear = 2100;

enum class DateReading { Ok, NotADate, OutOfRange };

// "d[d]-m[m]-yyyy", with "-" or "/" between the parts, digits only: always day, month, year,
// whatever the system's locale, since every date the program writes or presets is "dd-mm-yyyy".
// out is set only for a date from firstYear to lastYear.
template<typename Ch>
DateReading readDate(Span<Ch> s, QDate &out)
{
    int parts[3] = {};
    int count = 0;
    const auto separator = [](Ch c) { return c == Ch('-') || c == Ch('/'); };
    if (s.size == 10 && separator(s.data[2]) && separator(s.data[5])) {
        // "dd-mm-yyyy", as the program writes every date: the parts where they stand. Anything
        // else in a digit's place makes no date, as it does part by part below.
        int d[8];
        constexpr int at[8] = {0, 1, 3, 4, 6, 7, 8, 9};
        for (int j = 0; j < 8; ++j) {
            if (!isDigit(s.data[at[j]]))
                return DateReading::NotADate;
            d[j] = int(s.data[at[j]] - Ch('0'));
        }
        parts[0] = d[0] * 10 + d[1];
        parts[1] = d[2] * 10 + d[3];
        parts[2] = d[4] * 1000 + d[5] * 100 + d[6] * 10 + d[7];
        count = 3;
    } else {
        qsizetype start = 0;
        for (qsizetype i = 0; i <= s.size; ++i) {
            if (i < s.size && !separator(s.data[i]))
                continue;
            const qsizetype length = i - start;
            if (count == 3 || length == 0 || (count < 2 ? length > 2 : length != 4))
                return DateReading::NotADate;
            int v = 0;
            for (qsizetype j = start; j < i; ++j) {
                if (!isDigit(s.data[j]))
                    return DateReading::NotADate;
                v = v * 10 + (s.data[j] - Ch('0'));
            }
            parts[count++] = v;
            start = i + 1;
        }
    }
    const QDate d(parts[2], parts[1], parts[0]);
    if (count != 3 || !d.isValid())
        return DateReading::NotADate;
    // The year as written: a valid date has it, and asking the date for it costs a conversion.
    if (parts[2] < firstYear || parts[2] > lastYear)
        return DateReading::OutOfRange;
    out = d;
    return DateReading::Ok;
}

template<typename Ch>
bool date(Span<Ch> s, QDate &out)
{
    return readDate(s, out) == DateReading::Ok;
}

// Whether all eight bytes of a word are scores, from "A" (65) to "_" (95). Below 0x80, adding
// 0x3F reaches bit 7 exactly from 65 up, and adding 0x20 stays below it exactly up to 95; no
// byte carries into the next.
inline bool scoreBytes(quint64 word)
{
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 high = 0x80 * ones;
    return (word & high) == 0 && ((word + 0x3F * ones) & high) == high && ((word + 0x20 * ones) & high) == 0;
}

// Twelve scores, one character each from "A" (0) to "_" (30); characters after the twelfth
// are ignored.
template<typename Ch>
bool area(Span<Ch> s, cArea &a)
{
    if (s.size < cArea::numVoci)
        return false;
    if constexpr (sizeof(Ch) == 1) {
        // The bytes of a file: eight at a time, the last eight overlapping the first.
        quint64 first, last;
        std::memcpy(&first, s.data, 8);
        std::memcpy(&last, s.data + cArea::numVoci - 8, 8);
        if (!scoreBytes(first) || !scoreBytes(last))
            return false;
        constexpr quint64 base = 65 * 0x0101010101010101ULL;
        first -= base;
        last -= base;
        std::memcpy(a.valori, &first, 8);
        std::memcpy(a.valori + cArea::numVoci - 8, &last, 8);
    } else {
        for (int i = 0; i < cArea::numVoci; ++i) {
            const Ch c = s.data[i];
            if (c < Ch(65) || c > Ch(95))
                return false;
            a.valori[i] = static_cast<quint8>(c - 65);
        }
    }
    a.calcolaTotale();
    a.calcolaMedia();
    return true;
}

inline QString text(Span<unsigned char> s)
{
    return TextCodec::fromWindows1252(reinterpret_cast<const char *>(s.data), s.size);
}

inline QString text(Span<char16_t> s)
{
    return QString(reinterpret_cast<const QChar *>(s.data), s.size);
}

// The same into the record's own string, whose memory serves the next profile read into it.
inline void text(Span<unsigned char> s, QString &into)
{
    TextCodec::fromWindows1252(reinterpret_cast<const char *>(s.data), s.size, into);
}

inline void text(Span<char16_t> s, QString &into)
{
    into.resize(s.size);
    if (s.size > 0)
        std::copy_n(s.data, s.size, reinterpret_cast<char16_t *>(into.data()));
}

enum class Reading { Valid, Invalid, DateOutOfRange };

// Fills the record in the order of the checks, so a refused file may leave part of it behind,
// as callers expect.
template<typename Ch>
Reading apply(const Fields<Ch> &f, cVelmora &r)
{
    text(f.value[Cognome], r.soggetto.cognome);
    text(f.value[Nome], r.soggetto.nome);
    int anni = 0;
    int mesi = 0;
    if (!wholeNumber(f.value[Anni], anni) || !wholeNumber(f.value[Mesi], mesi) || anni != 3)
        return Reading::Invalid;
    // Months are stored in 16 bits, as the record holds them.
    r.soggetto.impostaEta(static_cast<qint16>(anni), static_cast<qint16>(mesi));
    switch (readDate(f.value[Data], r.data)) {
    case DateReading::Ok: break;
    case DateReading::NotADate: return Reading::Invalid;
    case DateReading::OutOfRange: return Reading::DateOutOfRange;
    }
    for (int k = 0; k < cVelmora::numAree; ++k) {
        if (!area(f.value[Area1 + k], r.aree[k]))
            return Reading::Invalid;
        if (k < cVelmora::numAreeValutate && !f.note[k].isEmpty())
            r.aree[k].note = note::letta(text(f.note[k]));
        else
            r.aree[k].note.clear();
    }
    // With a date of birth the file's months are those the rules used for the real age: a date
    // that is none, an age the program does not admit or months that do not belong to it make
    // the file one the program did not write.
    r.soggetto.nascita = QDate();
    if (!f.value[Nascita].isEmpty()) {
        QDate nascita;
        if (!date(f.value[Nascita], nascita))
            return Reading::Invalid;
        const eta::Eta e = eta::reale(nascita, r.data);
        if (!eta::ammessa(e) || eta::mesiRegole(e) != mesi)
            return Reading::Invalid;
        r.soggetto.nascita = nascita;
    }
    text(f.value[Profilo], r.profilo);
    return r.profilo.isEmpty() ? Reading::Invalid : Reading::Valid;
}

} // namespace profilefields
