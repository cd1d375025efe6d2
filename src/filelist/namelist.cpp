#include "namelist.h"

#include "casefold.h"
#include "filereader.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Folded character by character and compared by UTF-16 code unit, a shorter name before a
// longer one it begins.
int compareFolded(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    const char16_t *x = a.utf16();
    const char16_t *y = b.utf16();
    qsizetype i = 0;
    // Equal code units fold alike: what the names have in common is skipped four units at a time.
    for (; i + 4 <= common; i += 4) {
        quint64 wx;
        quint64 wy;
        std::memcpy(&wx, x + i, sizeof wx);
        std::memcpy(&wy, y + i, sizeof wy);
        if (wx != wy)
            break;
    }
    for (; i < common; ++i) {
        if (x[i] == y[i])
            continue;
        const char16_t fx = char16_t(foldedCase(x[i]));
        const char16_t fy = char16_t(foldedCase(y[i]));
        if (fx != fy)
            return fx < fy ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// How many units two names have alike once folded.
qsizetype foldedCommonLength(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < common && (a[i] == b[i] || foldedCase(a[i].unicode()) == foldedCase(b[i].unicode())))
        ++i;
    return i;
}

// The first four folded units, the first in the highest bits, so that the numbers compare as the
// units do; a shorter name is padded with zeros and comes first, as it does unpacked.
quint64 foldedHead(QStringView name)
{
    quint64 head = 0;
    for (qsizetype i = 0; i < 4; ++i)
        head = (head << 16) | (i < name.size() ? char16_t(foldedCase(name[i].unicode())) : 0u);
    return head;
}

} // namespace

QByteArray NameList::nativeName(qsizetype row) const
{
    const quint32 position = rows.at(row);
    const auto found = std::lower_bound(natives.begin(), natives.end(), position,
                                        [](const auto &native, quint32 key) { return native.first < key; });
    if (found != natives.end() && found->first == position)
        return found->second;
    return FileReader::nativePath(view(row).toString());
}

void NameListBuilder::append(QStringView name, const QByteArray &native)
{
    // A name of a folder entry is at most a few hundred units: its length fits in one, and it
    // always fits in a block.
    Q_ASSERT(name.size() < NameList::blockUnits);
    QList<QString> &blocks = list.blocks;
    if (blocks.isEmpty() || blocks.constLast().size() + 1 + name.size() > NameList::blockUnits)
        blocks.append(QString());
    QString &block = blocks.last();
    const qsizetype offset = block.size();
    const auto position = quint32(((blocks.size() - 1) << NameList::blockBits) + offset);
    if (!native.isEmpty())
        list.natives.emplace_back(position, native);
    // One resize and a copy: appending the length and the name apart costs more than the copy.
    block.resize(offset + 1 + name.size());
    QChar *out = block.data() + offset;
    out[0] = QChar(char16_t(name.size()));
    std::copy(name.begin(), name.end(), out + 1);
    ++count;
}

NameList NameListBuilder::sorted()
{
    struct Key
    {
        quint64 head;
        quint32 position;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(count));
    for (qsizetype b = 0; b < list.blocks.size(); ++b) {
        const QString &block = list.blocks.at(b);
        for (qsizetype offset = 0; offset < block.size(); offset += 1 + block.at(offset).unicode())
            keys.push_back({0, quint32((b << NameList::blockBits) + offset)});
    }

    // The folded beginning that every name shares decides nothing: each name's next four folded
    // units, packed into one number, decide nearly every comparison without reading the names.
    const QStringView first = keys.empty() ? QStringView() : list.at(keys.front().position);
    qsizetype shared = first.size();
    for (size_t k = 1; k < keys.size() && shared > 0; ++k)
        shared = std::min(shared, foldedCommonLength(first, list.at(keys[k].position)));
    for (Key &key : keys)
        key.head = foldedHead(list.at(key.position).sliced(shared));

    std::sort(keys.begin(), keys.end(), [this, shared](const Key &a, const Key &b) {
        if (a.head != b.head)
            return a.head < b.head;
        const QStringView x = list.at(a.position);
        const QStringView y = list.at(b.position);
        if (const int folded = compareFolded(x.sliced(shared), y.sliced(shared)))
            return folded < 0;
        if (const int exact = x.compare(y))
            return exact < 0;
        // Two names the same as shown (undecodable bytes shown alike): the order they were read in.
        return a.position < b.position;
    });
    list.rows.resize(qsizetype(keys.size()));
    for (size_t row = 0; row < keys.size(); ++row)
        list.rows[qsizetype(row)] = keys[row].position;
    count = 0;
    return std::exchange(list, NameList());
}
