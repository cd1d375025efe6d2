#include "impostazioni.h"

#include "filereader.h"
#include "textcodec.h"

#include <QDir>
#include <QFileInfo>

namespace {

IniFile leggi(const QString &percorso, bool &scrivibile)
{
    FileReader reader(Impostazioni::maxFileSize);
    switch (reader.read(FileReader::nativePath(percorso))) {
    case FileReader::Ok:
        break;
    case FileReader::Missing:
        scrivibile = true;
        return IniFile::replacing(percorso);
    default:
        scrivibile = false;
        return IniFile::replacing(percorso);
    }
    scrivibile = true;
    QByteArray bytes = reader.data().toByteArray();
    // Earlier versions kept the file through QSettings, which writes UTF-8 without a byte-order
    // mark: a folder named with an accent must still be found.
    if (!TextCodec::hasByteOrderMark(bytes) && TextCodec::isUtf8(bytes))
        bytes.prepend("\xEF\xBB\xBF");
    return IniFile::fromData(bytes, percorso);
}

} // namespace

Impostazioni::Impostazioni(const QString &percorso) : ini(leggi(percorso, scrivibile)) {}

QString Impostazioni::valore(const QString &sezione, const QString &chiave) const
{
    return ini.readString(sezione, chiave);
}

bool Impostazioni::imposta(const QString &sezione, const QString &chiave, const QString &valore)
{
    if (!scrivibile)
        return false;
    ini.writeString(sezione, chiave, valore);
    QDir().mkpath(QFileInfo(ini.path()).absolutePath());
    return ini.commit();
}
