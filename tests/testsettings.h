#pragma once

#include <QFile>
#include <QSettings>
#include <QString>

// Gives a test a settings file of its own in folder (folder/Velmora/velmora.ini): on Linux
// through XDG_CONFIG_HOME; Windows keeps it in the user's AppData, which no variable moves.
inline void isolateSettings(const QString &folder)
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}
