#include "screenscale.h"

#include "cartelle.h"

#include <algorithm>
#include <cmath>

namespace screenscale {

namespace {

// The main form's designed width, and the bottom edge of its lowest screen (the verification
// screen, 27 + 450): what has to fit once scaled.
constexpr int designWidth = 862;
constexpr int designBottom = 477;
// The window manager's title bar and frame, not known before the window exists.
constexpr int titleBarRoom = 40;

} // namespace

double automatic(const QSize &available)
{
    if (available.width() <= 0 || available.height() <= titleBarRoom)
        return 1;
    const int across = available.width() / designWidth;
    const int down = (available.height() - titleBarRoom) / designBottom;
    const int whole = std::clamp(std::min(across, down), 1, maxFactor);
    if (whole == 1 && available.width() * 2 >= designWidth * 3
        && (available.height() - titleBarRoom) * 2 >= designBottom * 3)
        return 1.5;
    return whole;
}

QSize desktopPixels(const QSize &screenPixels, double dpi, double givenFactor)
{
    double ratio = dpi > 96 ? dpi / 96 : 1;
    if (givenFactor > 0)
        ratio *= givenFactor;
    return QSize(int(screenPixels.width() / ratio), int(screenPixels.height() / ratio));
}

double parse(const QString &text)
{
    QString number = text.trimmed();
    number.replace(u',', u'.');
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || std::isnan(value))
        return 0;
    return std::clamp(value, 1.0, double(maxFactor));
}

double chosen()
{
    const double fromEnvironment = parse(qEnvironmentVariable("VELMORA_SCALA"));
    if (fromEnvironment > 0)
        return fromEnvironment;
    return parse(cartelle::impostazioni().valore(QStringLiteral("schermo"), QStringLiteral("scala")));
}

} // namespace screenscale
