#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// Gives a test a settings file of its own in folder (folder/Velmora/velmora.ini): on Linux
// through XDG_CONFIG_HOME, on Windows through APPDATA.
inline void isolateSettings(const QString &folder)
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    qputenv("APPDATA", QDir::toNativeSeparators(folder).toUtf8());
}
