#include "inisyntax.h"

namespace inisyntax {

bool sameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    // Names are nearly always ASCII: compare those inline, leave the rest to Qt's case folding.
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80)
            return a.mid(i).compare(b.mid(i), Qt::CaseInsensitive) == 0;
        if (x >= u'A' && x <= u'Z')
            x += 32;
        if (y >= u'A' && y <= u'Z')
            y += 32;
        if (x != y)
            return false;
    }
    return true;
}

QString foldedName(QStringView name)
{
    // The same simple folding, code point by code point, that the case-insensitive comparison uses.
    QString key;
    key.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c < 0x80) {
            key += QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, name[i + 1].unicode()));
            key += QChar(QChar::highSurrogate(folded));
            key += QChar(QChar::lowSurrogate(folded));
            ++i;
        } else {
            key += QChar(QChar::toCaseFolded(char32_t(c)));
        }
    }
    return key;
}

} // namespace inisyntax
