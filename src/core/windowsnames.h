#pragma once

#include <QStringView>

// Names that Windows takes for a device rather than a file, whatever folder they are in:
// CON, PRN, AUX, NUL, COM0 … COM9, LPT0 … LPT9 (also with ¹ ² ³), CONIN$ and CONOUT$, with or
// without an extension ("nul.txt", "CON .sav"). Plain text rules, checked on every system: a
// name made on Linux ends up on a Windows machine with the USB stick that holds it.
namespace windowsnames {

// name is one file name, without folders.
bool isDeviceName(QStringView name);

// A path that reaches a device rather than a file on a disk: the device namespaces ("\\.\",
// "\??\", "\\?\" unless a drive, UNC share or volume follows) and any path ending in a device
// name. Either separator.
bool isDevicePath(QStringView path);

} // namespace windowsnames
