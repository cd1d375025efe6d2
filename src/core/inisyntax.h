#pragma once

// The INI rules shared by the general reader (IniFile) and the profile reader, which walks a
// profile's bytes without building an IniFile: both must split, trim and cut exactly alike.
#include "bytevectors.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringView>

#include <cstring>

namespace inisyntax {

constexpr qsizetype maxValueLength = 2047;

// Blanks as QStringView::trimmed() sees them, for a UTF-16 unit or a Windows-1252 byte (whose
// only non-ASCII blank is 0xA0, the no-break space), and ^Z (0x1A), the old end-of-file mark
// that files copied from old media carry at a line's end and that Windows reads as a blank.
inline bool isBlank(char16_t c)
{
    return QChar::isSpace(c) || c == 0x1A;
}

struct ByteBlanks
{
    bool blank[256] = {};
    constexpr ByteBlanks()
    {
        for (int c = 0x09; c <= 0x0D; ++c)
            blank[c] = true;
        blank[0x20] = blank[0xA0] = blank[0x1A] = true;
    }
};
inline constexpr ByteBlanks byteBlanks;

// From a table: every line of a file is trimmed at both ends, and its key and value too.
inline bool isBlank(unsigned char c)
{
    return byteBlanks.blank[c];
}

template<typename Ch>
struct Span
{
    const Ch *data = nullptr;
    qsizetype size = 0;

    bool isEmpty() const { return size == 0; }
    Ch front() const { return data[0]; }
    Ch back() const { return data[size - 1]; }
    Span mid(qsizetype from, qsizetype length) const { return {data + from, length}; }
};

template<typename Ch>
Span<Ch> trimmed(Span<Ch> s)
{
    while (s.size > 0 && isBlank(s.front())) {
        ++s.data;
        --s.size;
    }
    while (s.size > 0 && isBlank(s.back()))
        --s.size;
    return s;
}

inline const unsigned char *find(const unsigned char *from, const unsigned char *end, unsigned char c)
{
    // An empty file has no data pointer at all, which memchr may not be given.
    if (from == end)
        return end;
    const void *found = std::memchr(from, c, size_t(end - from));
    return found ? static_cast<const unsigned char *>(found) : end;
}

inline const char16_t *find(const char16_t *from, const char16_t *end, char16_t c)
{
    const qsizetype i = QStringView(from, end - from).indexOf(QChar(c));
    return i < 0 ? end : from + i;
}

// The first CR or LF from p on, or end: sixteen bytes at a time.
inline const unsigned char *lineEnd(const unsigned char *p, const unsigned char *end)
{
    for (; end - p >= bytevectors::lanes; p += bytevectors::lanes) {
        const bytevectors::Bytes16 v = bytevectors::load(p);
        const qsizetype k = bytevectors::firstSet((v == '\r') | (v == '\n'));
        if (k < bytevectors::lanes)
            return p + k;
    }
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// Lines end at CR LF, LF or CR alone, mixed too: a file may have been edited on any system.
// Calls line(span) for each line, without its end, until it returns false. Bytes are looked at
// once each; in UTF-16 text the next CR and the next LF are each searched for once, from where
// the last one was found: a file of CRs alone is read in linear time too.
template<typename Ch, typename Line>
void forEachLine(const Ch *p, qsizetype n, Line line)
{
    const Ch *const end = p + n;
    if constexpr (sizeof(Ch) == 1) {
        while (p < end) {
            const Ch *stop = lineEnd(p, end);
            if (!line(Span<Ch>{p, stop - p}) || stop == end)
                return;
            p = stop + 1;
            if (*stop == Ch('\r') && p < end && *p == Ch('\n'))
                ++p;
        }
        return;
    }
    const Ch *lf = find(p, end, Ch('\n'));
    const Ch *cr = find(p, end, Ch('\r'));
    while (p < end) {
        if (lf < p)
            lf = find(p, end, Ch('\n'));
        if (cr < p)
            cr = find(p, end, Ch('\r'));
        const Ch *stop = lf < cr ? lf : cr;
        if (!line(Span<Ch>{p, stop - p}) || stop == end)
            return;
        p = stop + 1;
        if (stop == cr && p == lf)
            ++p;
    }
}

// The name in a section's header line (trimmed, starting with "["): up to the line's last "]",
// so a name may hold a "]" itself, or to the end of the line when it has none; trimmed.
template<typename Ch>
Span<Ch> sectionName(Span<Ch> line)
{
    qsizetype close = line.size;
    while (close > 1 && line.data[close - 1] != Ch(']'))
        --close;
    return trimmed(line.mid(1, (close > 1 ? close - 1 : line.size) - 1));
}

// A value as stored: trimmed, enclosing quotes dropped, cut to 2047 units without splitting a
// surrogate pair (an emoji at the cut is left out whole, not cut in half).
template<typename Ch>
Span<Ch> cleanValue(Span<Ch> raw)
{
    Span<Ch> v = trimmed(raw);
    if (v.size >= 2) {
        const Ch first = v.front();
        if ((first == Ch('"') || first == Ch('\'')) && v.back() == first)
            v = v.mid(1, v.size - 2);
    }
    if (v.size > maxValueLength) {
        v.size = maxValueLength;
        if constexpr (sizeof(Ch) == 2) {
            if (QChar::isHighSurrogate(v.data[maxValueLength - 1]))
                --v.size;
        }
    }
    return v;
}

inline Span<char16_t> span(QStringView s)
{
    return {reinterpret_cast<const char16_t *>(s.utf16()), s.size()};
}

inline QStringView view(Span<char16_t> s)
{
    return QStringView(s.data, s.size);
}

inline QStringView trimmed(QStringView s)
{
    return view(trimmed(span(s)));
}

// Whether two names are equal without regard to case. Case folding maps one character to
// one, so names of different length never match.
bool sameName(QStringView a, QStringView b);

// The key under which a name is indexed: equal for exactly the names sameName() finds equal.
QString foldedName(QStringView name);

// Finds a name in a list without regard to case: by scanning while the list is short, through a
// hash of folded names once it is long, so that a file of half a million names (hostile or
// broken) is still read in linear time. The list itself stays with its owner; nameAt(i) gives
// its i-th name.
class NameIndex
{
public:
    template<typename NameAt>
    qsizetype find(QStringView name, qsizetype count, NameAt nameAt) const
    {
        if (!hash.isEmpty())
            return hash.value(foldedName(name), -1);
        for (qsizetype i = 0; i < count; ++i) {
            if (sameName(nameAt(i), name))
                return i;
        }
        return -1;
    }

    // The list has grown to count names, the new one last.
    template<typename NameAt>
    void added(qsizetype count, NameAt nameAt)
    {
        if (count <= linearLimit)
            return;
        if (!hash.isEmpty()) {
            hash.insert(foldedName(nameAt(count - 1)), count - 1);
            return;
        }
        for (qsizetype i = 0; i < count; ++i)
            hash.insert(foldedName(nameAt(i)), i);
    }

    void clear() { hash.clear(); }

private:
    static constexpr qsizetype linearLimit = 16;
    QHash<QString, qsizetype> hash;
};

} // namespace inisyntax
