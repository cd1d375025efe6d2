// On Windows the work area and the display scaling come from the system before Qt starts.
#include "screenscale.h"

#include <windows.h>

#include <shellscalingapi.h>

namespace screenscale {

QSize systemWorkArea()
{
    // Qt makes the process aware of each screen's scaling only as it starts; until then Windows
    // reports sizes already divided by its own factor, and rounded. Asked as an aware thread,
    // the sizes are the screen's own pixels, divided here as Qt will divide them.
    const DPI_AWARENESS_CONTEXT previous = SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const HMONITOR monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info;
    info.cbSize = sizeof info;
    UINT dpiX = 0;
    UINT dpiY = 0;
    const bool known = GetMonitorInfoW(monitor, &info) && GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY) == S_OK;
    if (previous)
        SetThreadDpiAwarenessContext(previous);
    if (!known)
        return {};
    const QSize work(info.rcWork.right - info.rcWork.left, info.rcWork.bottom - info.rcWork.top);
    return desktopPixels(work, dpiX, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
}

} // namespace screenscale
