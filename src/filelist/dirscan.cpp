#include "dirscan.h"

#include "casefold.h"

bool matchesWildcard(QStringView name, QStringView pattern)
{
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
