#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

// The names of a folder's entries, sorted and packed: the names behind their lengths in blocks
// of UTF-16 filled one after the other, and one position per row, so that a folder of a hundred
// thousand profiles costs a few dozen allocations, not two per name, and a full block is never
// copied. A name also keeps the bytes the file system holds when they are not its UTF-8 (a
// Latin-1 name copied from old media): those bytes are what opens the file.
class NameList
{
public:
    qsizetype size() const { return rows.size(); }
    bool isEmpty() const { return rows.isEmpty(); }

    // The view lasts as long as the list.
    QStringView view(qsizetype row) const { return at(rows.at(row)); }
    QString name(qsizetype row) const { return view(row).toString(); }
    QByteArray nativeName(qsizetype row) const;

private:
    friend class NameListBuilder;

    // A position: the block's index in the high bits, where the length sits in it in the low ones.
    static constexpr int blockBits = 15;
    static constexpr qsizetype blockUnits = qsizetype(1) << blockBits; // 64 KiB

    QStringView at(quint32 position) const
    {
        const QString &block = blocks.at(position >> blockBits);
        const qsizetype offset = position & (blockUnits - 1);
        return QStringView(block).sliced(offset + 1, block.at(offset).unicode());
    }

    QList<QString> blocks;                               // each name behind its length, as read
    QList<quint32> rows;                                 // the position of each row's name
    std::vector<std::pair<quint32, QByteArray>> natives; // a name's position and its bytes, by position
};

// Gathers the names of a folder as they are read, then sorts them into a NameList.
class NameListBuilder
{
public:
    // native: empty when the name's UTF-8 is what the file system holds, as for nearly every name.
    void append(QStringView name, const QByteArray &native = QByteArray());
    // Without regard to case, with the case-sensitive order breaking ties so that "a" and "A"
    // always come out the same way. Leaves the builder empty.
    NameList sorted();

private:
    NameList list;
    qsizetype count = 0;
};
