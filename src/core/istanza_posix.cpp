#include "istanza.h"

#include <QStandardPaths>

QString IstanzaUnica::cartellaUtente()
{
    // The runtime folder ($XDG_RUNTIME_DIR) is this user's on this computer only. Two desktop
    // sessions of one user (a local one and a remote one) each have their own Velmora.
    QString sessione = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (sessione.isEmpty())
        sessione = qEnvironmentVariable("DISPLAY");
    for (QChar &c : sessione) {
        if (!c.isLetterOrNumber())
            c = u'_';
    }
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return QString();
    return runtime + QStringLiteral("/velmora") + (sessione.isEmpty() ? QString() : u'-' + sessione);
}
