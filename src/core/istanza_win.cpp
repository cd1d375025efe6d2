#include "istanza.h"

#include <QStandardPaths>

QString IstanzaUnica::cartellaUtente()
{
    // The user's local temporary folder (AppData\Local\Temp): never a roaming one.
    const QString temp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return temp.isEmpty() ? QString() : temp + QStringLiteral("/velmora-istanza");
}
