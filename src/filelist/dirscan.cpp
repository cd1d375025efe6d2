#include "dirscan.h"

#include "casefold.h"

#include <algorithm>

namespace {

bool equalFolded(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && foldedCase(a[i].unicode()) != foldedCase(b[i].unicode()))
            return false;
    }
    return true;
}

} // namespace

bool matchesWildcard(QStringView name, QStringView pattern)
{
    // A mask such as "*.sav" only asks how the name ends: one comparison, not one per position.
    if (pattern.startsWith(u'*')) {
        const QStringView ending = pattern.sliced(1);
        if (std::none_of(ending.begin(), ending.end(), [](QChar c) { return c == u'*' || c == u'?'; }))
            return name.size() >= ending.size() && equalFolded(name.last(ending.size()), ending);
    }
    // Iterative matching with one backtrack point: linear for the masks a folder list uses.
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype starP = -1;
    qsizetype starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
                   && (pattern[p] == u'?' || foldedCase(pattern[p].unicode()) == foldedCase(name[n].unicode()))) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

bool matchesAnyWildcard(QStringView name, const QStringList &patterns)
{
    if (patterns.isEmpty())
        return true;
    for (const QString &p : patterns) {
        if (matchesWildcard(name, p))
            return true;
    }
    return false;
}
