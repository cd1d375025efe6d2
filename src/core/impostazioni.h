#pragma once

#include "inifile.h"

#include <QString>

// The user's own settings file (the folders the lists remember, the screen scale), read as every
// other file of the program is read: a regular file only, of at most maxFileSize bytes, and never
// waiting on a FIFO or a device. A file that cannot be read so (a FIFO, a device or a link to
// one, a folder, a file too large or one the user may not read) gives the defaults and is never
// written: whatever it is stays as it is, and the settings are simply not kept. A file that reads
// but holds no settings (garbage) gives the defaults too, and a write adds them to it.
class Impostazioni
{
public:
    // A settings file holds a few lines; anything larger is not one, and the start never waits
    // on reading it.
    static constexpr qint64 maxFileSize = 64 * 1024;

    explicit Impostazioni(const QString &percorso);

    // Empty when the file, the section or the key is missing.
    QString valore(const QString &sezione, const QString &chiave) const;
    // Writes the value into the file at once, creating its folder when needed; false when nothing
    // was written (the file is not one to write, or the write failed).
    bool imposta(const QString &sezione, const QString &chiave, const QString &valore);

private:
    bool scrivibile = false; // set while ini is read, so declared first
    IniFile ini;
};
