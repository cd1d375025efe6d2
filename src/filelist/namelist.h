#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

// The names of a folder's entries, packed: every name in one UTF-16 buffer and one offset per
// name, so that a folder of a hundred thousand profiles costs a few allocations, not two per
// name, and is freed at once. A name also keeps the bytes the file system holds when they are
// not its UTF-8 (a Latin-1 name copied from old media): those bytes are what opens the file.
class NameList
{
public:
    qsizetype size() const { return ends.size(); }
    bool isEmpty() const { return ends.isEmpty(); }

    // Row i, in the order sort() left; the view lasts until the list changes.
    QStringView view(qsizetype i) const { return entry(rowEntry(i)); }
    QString name(qsizetype i) const { return view(i).toString(); }
    QByteArray nativeName(qsizetype i) const;

    // native: empty when the name's UTF-8 is what the file system holds, as for nearly every name.
    void append(QStringView name, const QByteArray &native = QByteArray());
    // Without regard to case, with the case-sensitive order breaking ties so that "a" and "A"
    // always come out the same way.
    void sort();

private:
    qsizetype rowEntry(qsizetype row) const { return order.isEmpty() ? row : qsizetype(order.at(row)); }
    QStringView entry(qsizetype e) const
    {
        const quint32 start = e == 0 ? 0 : ends.at(e - 1);
        return QStringView(chars).sliced(start, ends.at(e) - start);
    }

    QString chars;                                       // the names back to back, as appended
    QList<quint32> ends;                                 // where each appended name ends in chars
    QList<quint32> order;                                // row to appended entry once sorted; empty before
    std::vector<std::pair<quint32, QByteArray>> natives; // appended entry to its bytes, by entry
};
