// Feeds arbitrary bytes to the INI reader and to caricaProfilo, and checks what must hold for
// any input: an accepted profile is consistent, and a written value never adds or removes a section.
#include "inifile.h"
#include "record.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkProfile(const IniFile &ini)
{
    cVelmora r;
    if (!r.caricaProfilo(&ini))
        return;
    check(r.soggetto.anni == 3);
    check(!r.profilo.isEmpty() && r.profilo.size() <= IniFile::maxValueLength);
    for (const cArea &a : r.aree) {
        int sum = 0;
        for (quint8 v : a.valori) {
            check(v <= 30);
            sum += v;
        }
        check(a.totale == sum && a.media == sum / 12);
    }
    r.azzeraStatistiche();
    r.accumulaStatistiche();
    int counted = 0;
    for (qint32 b : r.scansioni)
        counted += b;
    check(counted == 60);
}

void checkWriteKeepsSections(const IniFile &ini, const QByteArray &bytes)
{
    const QStringList sections = ini.sectionNames();
    if (sections.isEmpty())
        return;
    IniFile copy = ini;
    const QString value = QString::fromLatin1(bytes.left(512));
    copy.writeString(sections.first(), QStringLiteral("fuzz"), value);
    const IniFile back = IniFile::fromData(copy.toData());
    check(back.sectionNames() == sections);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const IniFile ini = IniFile::fromData(bytes);
    for (const QString &section : ini.sectionNames()) {
        const IniSection pairs = ini.readSection(section);
        check(ini.keyNames(section) == pairs.keys());
        for (const auto &pair : pairs.pairs())
            check(pair.second.size() <= IniFile::maxValueLength);
    }
    checkProfile(ini);
    checkWriteKeepsSections(ini, bytes);
    return 0;
}
