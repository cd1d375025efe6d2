#pragma once

#include <QChar>

// Simple case folding of one UTF-16 code unit, as the wildcards and the order of names use it;
// a surrogate stays as it is. ASCII, nearly every character of a file name, without a table.
inline char32_t foldedCase(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char32_t(c + 32) : char32_t(c);
    return QChar::toCaseFolded(char32_t(c));
}
