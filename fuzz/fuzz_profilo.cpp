// Feeds arbitrary bytes to the INI reader, the two profile readers and the report writers, and
// checks what must hold for any input:
//   - an accepted profile is consistent, and a written value never adds or removes a section;
//   - LettoreProfili::leggi answers as IniFile + caricaProfilo, field by field;
//   - an accepted profile, saved and read back, keeps what saving cannot change;
//   - the report's JSON is valid JSON holding the profile's values, and every CSV row has the
//     header's number of fields.
#include "inifile.h"
#include "inisyntax.h"
#include "note.h"
#include "profilereader.h"
#include "record.h"
#include "report.h"

#include <QBuffer>
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Aborting makes the fuzzer keep the input as a crash, with the failed rule named on stderr.
void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "failed check: %s\n", what);
        std::abort();
    }
}

// Compares every field either reader fills: subject, date, profile text, birth, and per area the
// note, each score, total and mean; it stops at the first difference.
bool sameFields(const cVelmora &a, const cVelmora &b)
{
    if (a.soggetto.cognome != b.soggetto.cognome || a.soggetto.nome != b.soggetto.nome || a.data != b.data
        || a.soggetto.anni != b.soggetto.anni || a.soggetto.mesi != b.soggetto.mesi || a.profilo != b.profilo
        || a.soggetto.nascita != b.soggetto.nascita)
        return false;
    for (int k = 0; k < cVelmora::numAree; ++k) {
        if (a.aree[k].note != b.aree[k].note)
            return false;
        for (int i = 0; i < cArea::numVoci; ++i) {
            if (a.aree[k].valori[i] != b.aree[k].valori[i])
                return false;
        }
        if (a.aree[k].totale != b.aree[k].totale || a.aree[k].media != b.aree[k].media)
            return false;
    }
    return true;
}

// Rules an accepted profile must keep whatever bytes it came from.
void checkConsistent(const cVelmora &r)
{
    check(r.soggetto.anni == 3, "anni");
    check(!r.profilo.isEmpty() && r.profilo.size() <= IniFile::maxValueLength, "profilo length");
    check(r.data.isValid(), "data");
    for (const cArea &a : r.aree) {
        int sum = 0;
        // Scores are quint8, so only the upper bound needs checking.
        for (quint8 v : a.valori) {
            check(v <= 30, "score range");
            sum += v;
        }
        // The mean is the integer quotient over twelve: a sum of 100 gives 8.
        check(a.totale == sum && a.media == sum / 12, "totals");
    }
    // Statistics are gathered on a copy so r stays as read; one profile accumulated must give
    // scansioni counts adding up to 60.
    cVelmora g = r;
    g.azzeraStatistiche();
    g.accumulaStatistiche();
    int counted = 0;
    for (qint32 b : g.scansioni)
        counted += b;
    check(counted == 60, "band counts");
}

// A value of up to 512 input bytes, taken as Latin-1 so every byte becomes one character, is
// written under key fuzz in the first section of a copy; reparsing the written data must give the
// same sections in the same order. A file with no section has nothing to check.
void checkWriteKeepsSections(const IniFile &ini, const QByteArray &bytes)
{
    const QStringList sections = ini.sectionNames();
    if (sections.isEmpty())
        return;
    IniFile copy = ini;
    const QString value = QString::fromLatin1(bytes.left(512));
    copy.writeString(sections.first(), QStringLiteral("fuzz"), value);
    const IniFile back = IniFile::fromData(copy.toData());
    check(back.sectionNames() == sections, "sections after a write");
}

// A text survives saving unchanged unless the file format must change it: line breaks become
// blanks, blanks at the ends are trimmed away on reading (a value read from inside quotes may
// have them), and enclosing quotes are dropped on reading.
bool survivesSaving(const QString &t)
{
    for (QChar c : t) {
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    }
    // A name such as " Anna" fails here, since the reader trims the blank.
    if (!t.isEmpty() && (inisyntax::isBlank(t.front().unicode()) || inisyntax::isBlank(t.back().unicode())))
        return false;
    // "'x'" fails, as its quotes would be dropped on reading; a lone leading quote, as in "\"a",
    // passes.
    if (t.size() >= 2 && (t.front() == u'"' || t.front() == u'\'') && t.back() == t.front())
        return false;
    return true;
}

// The profile is serialised with toData and never committed.
void checkRoundTrip(const cVelmora &r)
{
    IniFile ini = IniFile::replacing(QString());
    r.salvaProfilo(ini);
    const QByteArray saved = ini.toData();
    cVelmora viaIni;
    const IniFile back = IniFile::fromData(saved);
    // Both readers must agree on the saved bytes even when saving altered the texts; full equality
    // with r is checked only once every text and note is one saving leaves unchanged.
    const bool validIni = viaIni.caricaProfilo(&back);
    cVelmora viaBytes;
    const bool validBytes = LettoreProfili::leggi(saved, viaBytes);
    check(validIni == validBytes, "readers agree on a saved profile");
    if (validIni)
        check(sameFields(viaIni, viaBytes), "readers read the same saved fields");

    if (!survivesSaving(r.soggetto.cognome) || !survivesSaving(r.soggetto.nome) || !survivesSaving(r.profilo))
        return;
    // A note is saved as the program keeps it: without surrounding blanks, at most 1,000 characters.
    for (const cArea &a : r.aree) {
        if (a.note != note::normalizzata(a.note))
            return;
    }
    check(validIni, "a saved profile reads back");
    check(sameFields(r, viaIni), "a saved profile reads back the same");
}

// A strict JSON syntax check (RFC 8259): UTF-8 text, no raw control characters in strings,
// only the defined escapes, numbers without leading zeros, nothing after the value.
class JsonChecker
{
public:
    // Bytes are read as unsigned char so tests against 0x80 and above work.
    explicit JsonChecker(const QByteArray &text)
        : p(reinterpret_cast<const unsigned char *>(text.constData())), end(p + text.size())
    {
    }

    // The whole text must be one value with only blanks around it: "{} x" fails at the last test.
    bool valid()
    {
        blanks();
        if (!value(0))
            return false;
        blanks();
        return p == end;
    }

private:
    void blanks()
    {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
            ++p;
    }
    // On a mismatch p is left inside the word; the false result ends the parse, so that does not
    // matter.
    bool literal(const char *word)
    {
        for (; *word; ++word, ++p) {
            if (p == end || *p != static_cast<unsigned char>(*word))
                return false;
        }
        return true;
    }
    // Nesting deeper than 64 levels is rejected, which bounds the recursion; any other first byte
    // goes to number, which rejects what does not start with '-' or a digit.
    bool value(int depth)
    {
        if (p == end || depth > 64)
            return false;
        switch (*p) {
        case '{': return object(depth);
        case '[': return array(depth);
        case '"': return string();
        case 't': return literal("true");
        case 'f': return literal("false");
        case 'n': return literal("null");
        default: return number();
        }
    }
    // A key must be a string, so "{\"a\":1,}" fails when the loop meets '}' after the comma.
    bool object(int depth)
    {
        ++p;
        blanks();
        if (p < end && *p == '}')
            return ++p, true;
        for (;;) {
            blanks();
            if (p == end || *p != '"' || !string())
                return false;
            blanks();
            if (p == end || *p++ != ':')
                return false;
            blanks();
            if (!value(depth + 1))
                return false;
            blanks();
            if (p == end)
                return false;
            if (*p == '}')
                return ++p, true;
            if (*p++ != ',')
                return false;
        }
    }
    // "[1,]" fails: the ']' after the comma reaches number, which finds no digit.
    bool array(int depth)
    {
        ++p;
        blanks();
        if (p < end && *p == ']')
            return ++p, true;
        for (;;) {
            blanks();
            if (!value(depth + 1))
                return false;
            blanks();
            if (p == end)
                return false;
            if (*p == ']')
                return ++p, true;
            if (*p++ != ',')
                return false;
        }
    }
    bool digits()
    {
        const unsigned char *from = p;
        while (p < end && *p >= '0' && *p <= '9')
            ++p;
        return p > from;
    }
    bool number()
    {
        if (p < end && *p == '-')
            ++p;
        // A leading 0 takes no more digits: in "01" the number ends after 0, and the caller then
        // finds '1' where a comma, a bracket or the end must be.
        if (p < end && *p == '0')
            ++p;
        else if (!digits())
            return false;
        if (p < end && *p == '.') {
            ++p;
            // "1." and "1e" fail here and below, as a fraction or exponent needs at least one
            // digit.
            if (!digits())
                return false;
        }
        if (p < end && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p < end && (*p == '+' || *p == '-'))
                ++p;
            if (!digits())
                return false;
        }
        return true;
    }
    static bool hex(unsigned char c)
    {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }
    // One UTF-8 sequence of two to four bytes: no overlong form, no surrogate, at most U+10FFFF.
    bool utf8()
    {
        const unsigned char c = *p;
        int more;
        char32_t u;
        // Lead bytes 0xC0 and 0xC1 are left out because any sequence they start is overlong.
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            u = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            u = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            u = c & 0x07;
        } else {
            return false;
        }
        // The lead byte and all its continuation bytes must lie before end.
        if (end - p <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            u = (u << 6) | (p[i] & 0x3F);
        }
        // E0 80 80 gives 0, overlong; ED A0 80 gives 0xD800, a surrogate; F4 90 80 80 gives
        // 0x110000, past the limit.
        if ((more == 2 && u < 0x800) || (more == 3 && u < 0x10000) || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
            return false;
        p += more + 1;
        return true;
    }
    bool string()
    {
        ++p;
        while (p < end) {
            const unsigned char c = *p;
            if (c == '"')
                return ++p, true;
            if (c < 0x20)
                return false;
            if (c >= 0x80) {
                if (!utf8())
                    return false;
                continue;
            }
            ++p;
            if (c != '\\')
                continue;
            if (p == end)
                return false;
            const unsigned char e = *p++;
            if (e == 'u') {
                for (int i = 0; i < 4; ++i, ++p) {
                    if (p == end || !hex(*p))
                        return false;
                }
            } else if (!std::strchr("\"\\/bfnrt", e) || e == 0) {
                return false;
            }
        }
        // The text ended before the closing quote.
        return false;
    }

    const unsigned char *p;
    const unsigned char *end;
};

// Splits CSV text into rows of fields by the rules the writer follows: ";" between fields,
// CR LF after each row, a field in quotes may hold anything, with its quotes doubled. False when
// the text breaks those rules.
bool csvRows(const QByteArray &text, QList<QList<QByteArray>> &rows)
{
    // Example: a;"b""c" then CR LF gives one row, a and b"c; empty text gives no rows and passes.
    qsizetype i = 0;
    const qsizetype n = text.size();
    QList<QByteArray> row;
    while (i < n) {
        QByteArray field;
        if (text.at(i) == '"') {
            ++i;
            for (;;) {
                if (i == n)
                    return false;
                if (text.at(i) == '"') {
                    if (i + 1 < n && text.at(i + 1) == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text.at(i++);
            }
        } else {
            while (i < n && text.at(i) != ';' && text.at(i) != '\r' && text.at(i) != '\n') {
                // A quote inside an unquoted field breaks the writer's rules.
                if (text.at(i) == '"')
                    return false;
                field += text.at(i++);
            }
        }
        row.append(field);
        if (i < n && text.at(i) == ';') {
            ++i;
            continue;
        }
        // Only CR LF ends a row: a lone LF, or text left after the last field, is rejected. A CR
        // LF inside quotes stays part of the field.
        if (i + 1 < n && text.at(i) == '\r' && text.at(i + 1) == '\n') {
            i += 2;
            rows.append(row);
            row.clear();
            continue;
        }
        return false;
    }
    return row.isEmpty();
}

// The text a spreadsheet shows for a field written from t: the apostrophe the writer puts
// before a would-be formula is part of it.
QString csvShown(const QString &t)
{
    // "=1+1" is shown as "'=1+1".
    if (!t.isEmpty() && QStringLiteral("=+-@\t\r").contains(t.front()))
        return u'\'' + t;
    return t;
}

void checkReport(const cVelmora &r, const QByteArray &name)
{
    // The verification at the end of the JSON is built from this single profile, so it must count
    // exactly one.
    cVelmora gruppo = r;
    gruppo.azzeraStatistiche();
    gruppo.accumulaStatistiche();
    // The raw name bytes become the text the report is expected to show.
    const QString shownName = FileReader::displayPath(name);

    QByteArray json;
    {
        QBuffer buffer(&json);
        buffer.open(QIODevice::WriteOnly);
        report::DestinazioneDispositivo destination(buffer);
        report::Uscita out(destination, report::Uscita::capacitaMinima); // long texts cross its end
        report::inizioJson(out);
        // The profile is written twice, with the flag set and then clear; the checks below read
        // the second entry.
        report::profiloJson(out, name, r, true);
        report::profiloJson(out, name, r, false);
        report::fineJson(out, gruppo);
        check(out.chiudi(), "json written");
    }
    // The strict checker rejects what QJsonDocument might accept; the parse then reads the values
    // back.
    check(JsonChecker(json).valid(), "valid json");
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(json, &error).object();
    check(error.error == QJsonParseError::NoError, "json parses");
    const QJsonArray profili = root.value(QLatin1String("profili")).toArray();
    check(profili.size() == 2, "two profiles");
    const QJsonObject p = profili.at(1).toObject();
    check(p.value(QLatin1String("file")).toString() == shownName, "json file");
    check(p.value(QLatin1String("cognome")).toString() == r.soggetto.cognome, "json cognome");
    check(p.value(QLatin1String("nome")).toString() == r.soggetto.nome, "json nome");
    check(p.value(QLatin1String("profilo")).toString() == r.profilo, "json profilo");
    check(p.value(QLatin1String("data")).toString() == r.data.toString(Qt::ISODate), "json data");
    check(p.value(QLatin1String("mesi")).toInt() == r.soggetto.mesi, "json mesi");
    const QJsonArray aree = p.value(QLatin1String("aree")).toArray();
    check(aree.size() == cVelmora::numAree, "json areas");
    for (int k = 0; k < cVelmora::numAree; ++k) {
        const QJsonObject a = aree.at(k).toObject();
        check(a.value(QLatin1String("totale")).toInt() == r.aree[k].totale, "json totale");
        const QJsonArray valori = a.value(QLatin1String("valori")).toArray();
        check(valori.size() == cArea::numVoci, "json scores");
        for (int i = 0; i < cArea::numVoci; ++i)
            check(valori.at(i).toInt() == r.aree[k].valori[i], "json score");
    }
    check(root.value(QLatin1String("verifica")).toObject().value(QLatin1String("numProfili")).toInt() == 1,
          "json verification");

    QByteArray csv;
    {
        QBuffer buffer(&csv);
        buffer.open(QIODevice::WriteOnly);
        report::DestinazioneDispositivo destination(buffer);
        report::Uscita out(destination, report::Uscita::capacitaMinima);
        report::inizioCsv(out);
        report::profiloCsv(out, name, r);
        report::profiloCsv(out, name, r);
        check(out.chiudi(), "csv written");
    }
    check(csv.startsWith("\xEF\xBB\xBF"), "csv BOM");
    QList<QList<QByteArray>> rows;
    check(csvRows(csv.mid(3), rows), "csv syntax");
    // One header row and the two profile rows, all of the header's width.
    check(rows.size() == 3, "csv rows");
    for (const QList<QByteArray> &row : rows)
        check(row.size() == rows.first().size(), "csv row width");
    // Compared as bytes: QString::fromUtf8 would drop a leading U+FEFF of a field.
    const QList<QByteArray> &row = rows.at(2);
    check(row.at(0) == csvShown(shownName).toUtf8(), "csv file");
    check(row.at(1) == csvShown(r.soggetto.cognome).toUtf8(), "csv cognome");
    check(row.at(2) == csvShown(r.soggetto.nome).toUtf8(), "csv nome");
    // The date is compared in ISO form, which is plain ASCII.
    check(row.at(3) == r.data.toString(Qt::ISODate).toLatin1(), "csv data");
}

} // namespace

// For any input, every section's key names must match its pairs, and no value may pass
// maxValueLength.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const IniFile ini = IniFile::fromData(bytes);
    for (const QString &section : ini.sectionNames()) {
        const IniSection pairs = ini.readSection(section);
        check(ini.keyNames(section) == pairs.keys(), "key names");
        for (const auto &pair : pairs.pairs())
            check(pair.second.size() <= IniFile::maxValueLength, "value length");
    }
    checkWriteKeepsSections(ini, bytes);

    cVelmora viaIni;
    const bool validIni = viaIni.caricaProfilo(&ini);
    cVelmora viaBytes;
    const bool validBytes = LettoreProfili::leggi(bytes, viaBytes);
    check(validIni == validBytes, "readers agree");
    // A rejected input needs only the two readers' agreement; the deeper checks run on accepted
    // profiles.
    if (!validIni)
        return 0;
    check(sameFields(viaIni, viaBytes), "readers read the same fields");
    checkConsistent(viaIni);
    checkRoundTrip(viaIni);
    // The input's first bytes as a file name: names need not be valid text.
    checkReport(viaIni, bytes.left(24));
    return 0;
}
