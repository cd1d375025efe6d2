#include "dirscan.h"

#include "filereader.h"

#include <algorithm>
#include <vector>

namespace {

char32_t folded(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? c + 32 : c;
    return QChar::toCaseFolded(char32_t(c));
}

// The key the case-insensitive order compares: the name folded character by character.
QString sortKey(const QString &name)
{
    QString key(name.size(), Qt::Uninitialized);
    QChar *out = key.data();
    for (qsizetype i = 0; i < name.size(); ++i)
        out[i] = QChar(char16_t(folded(name.at(i).unicode())));
    return key;
}

} // namespace

QByteArray DirEntry::nativeName() const
{
    return native.isEmpty() ? FileReader::nativePath(name) : native;
}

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
                   && (pattern[p] == u'?' || folded(pattern[p].unicode()) == folded(name[n].unicode()))) {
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

void sortEntries(QList<DirEntry> &entries)
{
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(size_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i)
        keys.emplace_back(sortKey(entries.at(i).name), i);
    std::sort(keys.begin(), keys.end(), [&entries](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first < b.first;
        return entries.at(a.second).name < entries.at(b.second).name;
    });
    QList<DirEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto &k : keys)
        sorted.append(std::move(entries[k.second]));
    entries = std::move(sorted);
}
