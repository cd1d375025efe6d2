#pragma once

#include "inisyntax.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The key=value pairs of one section, in file order; the first occurrence of a key counts.
class IniSection
{
public:
    // Empty when the key is missing. Names match without regard to case.
    QString value(QStringView key) const;
    bool contains(QStringView key) const;
    QStringList keys() const;
    QList<QPair<QString, QString>> pairs() const;
    bool isEmpty() const { return entries.isEmpty(); }

    // A section of these pairs, taken as given (not trimmed or cut); the first occurrence of a
    // key counts, as in a file.
    static IniSection fromPairs(const QList<QPair<QString, QString>> &pairs);

private:
    friend class IniFile;
    struct Entry
    {
        QStringView key;
        QStringView value;
        int line;
    };
    const Entry *find(QStringView key) const;
    // Adds a key unless it is there already: the first occurrence counts.
    void add(QStringView key, QStringView value, int line);

    QString text; // shares the file's text, so the views stay valid in every copy
    QList<Entry> entries;
    inisyntax::NameIndex index;
};

// An INI file read and written by the Windows profile-file rules, on every platform:
// sections and keys keep file order, names match without regard to case, values are trimmed,
// lose enclosing quotes and are cut to 2047 characters, and a missing file, section or key
// reads as empty. QSettings escapes, sorts and folds case differently, hence this class.
//
// Writes are collected and reach the disk together with commit(), through a temporary file
// that replaces the old one, so a file is never left half old, half new.
class IniFile
{
public:
    static constexpr int maxValueLength = 2047;
    // Larger files are not read: a profile is under a kilobyte, the content files a few.
    static constexpr qint64 maxFileSize = 4 * 1024 * 1024;

    // Reads the file; a missing, unreadable, oversized or not regular file (a FIFO, a device)
    // reads as empty, at once.
    explicit IniFile(const QString &path);
    // An empty file object for path: commit() replaces whatever the file held.
    static IniFile replacing(const QString &path);
    // Parses bytes as the content of a file at path (tests, fuzzing).
    static IniFile fromData(const QByteArray &data, const QString &path = QString());

    QString path() const { return filePath; }

    QStringList sectionNames() const;
    QStringList keyNames(QStringView section) const;
    IniSection readSection(QStringView section) const;
    QString readString(QStringView section, QStringView key) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);

    // Writes the collected changes through safewrite::writeFile; false with errorString()
    // "Unable to write to <path>" when any write, flush or sync fails, in which case the old
    // file is left byte for byte as it was.
    bool commit();
    QString errorString() const { return error; }

    // The text as commit() would write it (CR LF line ends), and its encoded bytes.
    QString toText() const;
    QByteArray toData() const;

private:
    struct Section
    {
        QStringView name;
        int lastKeyLine;
        IniSection pairs;
    };

    IniFile() = default;
    void parse(QString content);
    QStringList splitLines() const;
    void setLines(const QStringList &lines);
    const Section *findSection(QStringView name) const;
    static QString oneLine(const QString &text);

    QString filePath;
    QString text;
    QList<Section> sections;
    inisyntax::NameIndex sectionIndex;
    bool dirty = false;
    QString error;
};
