#include "namelist.h"

#include "casefold.h"
#include "filereader.h"

#include <algorithm>
#include <numeric>

namespace {

// Folded character by character and compared by UTF-16 code unit, a shorter name before a
// longer one it begins.
int compareFolded(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    const QChar *x = a.data();
    const QChar *y = b.data();
    for (qsizetype i = 0; i < common; ++i) {
        if (x[i] == y[i])
            continue;
        const char16_t fx = char16_t(foldedCase(x[i].unicode()));
        const char16_t fy = char16_t(foldedCase(y[i].unicode()));
        if (fx != fy)
            return fx < fy ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

QByteArray NameList::nativeName(qsizetype i) const
{
    const quint32 e = quint32(rowEntry(i));
    const auto found = std::lower_bound(natives.begin(), natives.end(), e,
                                        [](const auto &native, quint32 key) { return native.first < key; });
    if (found != natives.end() && found->first == e)
        return found->second;
    return FileReader::nativePath(view(i).toString());
}

void NameList::append(QStringView name, const QByteArray &native)
{
    // Appending unsorts: rows are appended entries again until the next sort.
    order.clear();
    if (!native.isEmpty())
        natives.emplace_back(quint32(ends.size()), native);
    chars.append(name);
    ends.append(quint32(chars.size()));
}

void NameList::sort()
{
    order.resize(ends.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [this](quint32 a, quint32 b) {
        const QStringView x = entry(a);
        const QStringView y = entry(b);
        if (const int folded = compareFolded(x, y))
            return folded < 0;
        if (const int exact = x.compare(y))
            return exact < 0;
        // Two names the same as shown (undecodable bytes shown alike): the order they were read in.
        return a < b;
    });
}
