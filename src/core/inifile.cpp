#include "inifile.h"

#include "filereader.h"
#include "inisyntax.h"
#include "safewrite.h"
#include "textcodec.h"

using inisyntax::sameName;

namespace {

QStringView cleanValue(QStringView raw)
{
    return inisyntax::view(inisyntax::cleanValue(inisyntax::span(raw)));
}

} // namespace

const IniSection::Entry *IniSection::find(QStringView key) const
{
    const qsizetype i = index.find(key, entries.size(), [this](qsizetype n) { return entries.at(n).key; });
    return i < 0 ? nullptr : &entries.at(i);
}

void IniSection::add(QStringView key, QStringView value, int line)
{
    if (find(key))
        return;
    entries.append({key, value, line});
    index.added(entries.size(), [this](qsizetype n) { return entries.at(n).key; });
}

QString IniSection::value(QStringView key) const
{
    const Entry *entry = find(key);
    return entry ? entry->value.toString() : QString();
}

bool IniSection::contains(QStringView key) const
{
    return find(key) != nullptr;
}

QStringList IniSection::keys() const
{
    QStringList names;
    names.reserve(entries.size());
    for (const Entry &entry : entries)
        names.append(entry.key.toString());
    return names;
}

QList<QPair<QString, QString>> IniSection::pairs() const
{
    QList<QPair<QString, QString>> list;
    list.reserve(entries.size());
    for (const Entry &entry : entries)
        list.append({entry.key.toString(), entry.value.toString()});
    return list;
}

IniSection IniSection::fromPairs(const QList<QPair<QString, QString>> &pairs)
{
    // The views point into one text, built whole before the first view is taken.
    IniSection section;
    for (const auto &pair : pairs)
        section.text += pair.first + pair.second;
    const QStringView all(section.text);
    qsizetype at = 0;
    for (const auto &pair : pairs) {
        const QStringView key = all.mid(at, pair.first.size());
        const QStringView value = all.mid(at + key.size(), pair.second.size());
        at += key.size() + value.size();
        section.add(key, value, -1);
    }
    return section;
}

IniFile::IniFile(const QString &path) : filePath(path)
{
    FileReader reader(maxFileSize);
    if (reader.read(FileReader::nativePath(path)) == FileReader::Ok)
        parse(TextCodec::decodeFile(reader.data()));
}

IniFile IniFile::replacing(const QString &path)
{
    IniFile ini;
    ini.filePath = path;
    return ini;
}

IniFile IniFile::fromData(const QByteArray &data, const QString &path)
{
    IniFile ini;
    ini.filePath = path;
    if (data.size() <= maxFileSize)
        ini.parse(TextCodec::decodeFile(data));
    return ini;
}

// Indexes the text without copying it: names and values are views into the one decoded string,
// which keeps reading a profile close to the cost of reading its bytes.
void IniFile::parse(QString content)
{
    text = std::move(content);
    sections.clear();
    sectionIndex.clear();
    Section *current = nullptr;
    int lineNo = -1;
    const inisyntax::Span<char16_t> all = inisyntax::span(text);
    inisyntax::forEachLine(all.data, all.size, [&](inisyntax::Span<char16_t> raw) {
        ++lineNo;
        const QStringView line = inisyntax::view(inisyntax::trimmed(raw));
        if (line.isEmpty() || line.front() == u';')
            return true;
        if (line.front() == u'[') {
            const QStringView name = inisyntax::view(inisyntax::sectionName(inisyntax::span(line)));
            current = nullptr;
            // A repeated section adds nothing: the first one counts, as for keys.
            if (!findSection(name)) {
                sections.append(Section{name, lineNo, IniSection()});
                current = &sections.last();
                current->pairs.text = text;
                sectionIndex.added(sections.size(), [this](qsizetype n) { return sections.at(n).name; });
            }
            return true;
        }
        if (!current)
            return true;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            return true;
        const QStringView key = inisyntax::trimmed(line.left(eq));
        if (key.isEmpty())
            return true;
        current->lastKeyLine = lineNo;
        current->pairs.add(key, cleanValue(line.mid(eq + 1)), lineNo);
        return true;
    });
}

// The lines as parse() numbers them.
QStringList IniFile::splitLines() const
{
    QStringList lines;
    const inisyntax::Span<char16_t> all = inisyntax::span(text);
    inisyntax::forEachLine(all.data, all.size, [&lines](inisyntax::Span<char16_t> line) {
        lines.append(inisyntax::view(line).toString());
        return true;
    });
    return lines;
}

void IniFile::setLines(const QStringList &lines)
{
    parse(lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n');
}

const IniFile::Section *IniFile::findSection(QStringView name) const
{
    const qsizetype i = sectionIndex.find(name, sections.size(), [this](qsizetype n) { return sections.at(n).name; });
    return i < 0 ? nullptr : &sections.at(i);
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    names.reserve(sections.size());
    for (const Section &section : sections)
        names.append(section.name.toString());
    return names;
}

QStringList IniFile::keyNames(QStringView section) const
{
    const Section *s = findSection(section);
    return s ? s->pairs.keys() : QStringList();
}

IniSection IniFile::readSection(QStringView section) const
{
    const Section *s = findSection(section);
    return s ? s->pairs : IniSection();
}

QString IniFile::readString(QStringView section, QStringView key) const
{
    const Section *s = findSection(section);
    return s ? s->pairs.value(key) : QString();
}

QString IniFile::oneLine(const QString &text)
{
    QString line = text;
    for (QChar &c : line) {
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return line;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // Names are looked up as given (a file may hold odd ones); a new name is made one line.
    const QString sectionName = inisyntax::trimmed(oneLine(section)).toString();
    const QString keyName = inisyntax::trimmed(oneLine(key)).toString();
    const QString newValue = oneLine(value);
    dirty = true;

    QStringList lines = splitLines();
    const Section *s = findSection(inisyntax::trimmed(section));
    if (!s)
        s = findSection(sectionName);
    if (!s) {
        if (!lines.isEmpty() && !inisyntax::trimmed(lines.last()).isEmpty())
            lines.append(QString());
        lines.append(u'[' + sectionName + u']');
        lines.append(keyName + u'=' + newValue);
        setLines(lines);
        return;
    }
    for (const IniSection::Entry &entry : s->pairs.entries) {
        if (sameName(entry.key, inisyntax::trimmed(key)) || sameName(entry.key, keyName)) {
            // Keep the key's spelling in the file; only the value changes.
            lines[entry.line] = entry.key.toString() + u'=' + newValue;
            setLines(lines);
            return;
        }
    }
    lines.insert(s->lastKeyLine + 1, keyName + u'=' + newValue);
    setLines(lines);
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

QString IniFile::toText() const
{
    QString out;
    for (const QString &line : splitLines()) {
        out += line;
        out += QLatin1String("\r\n");
    }
    return out;
}

QByteArray IniFile::toData() const
{
    return TextCodec::encodeFile(toText());
}

bool IniFile::commit()
{
    error.clear();
    if (!dirty)
        return true;
    if (!safewrite::writeFile(filePath, toData())) {
        error = QStringLiteral("Unable to write to %1").arg(filePath);
        return false;
    }
    dirty = false;
    return true;
}
