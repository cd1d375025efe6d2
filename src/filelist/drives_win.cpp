// The drive list on Windows: the drive letters, with the label of each drive that has one.
#include "drives.h"

#include <windows.h>

namespace drives {

Qt::CaseSensitivity pathCase()
{
    return Qt::CaseInsensitive;
}

QList<Drive> list()
{
    QList<Drive> drives;
    wchar_t letters[4 * 26 + 1];
    const DWORD length = GetLogicalDriveStringsW(DWORD(std::size(letters)), letters);
    if (length == 0 || length >= std::size(letters))
        return drives;
    // An empty card reader or CD drive answers "not ready" at once instead of showing the
    // system's box that asks for a disk (which would also wait for the teacher).
    DWORD previousMode = 0;
    const bool modeSet = SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
    // "C:\" NUL "D:\" NUL … NUL, in the order of the letters.
    for (const wchar_t *root = letters; *root; root += wcslen(root) + 1) {
        const UINT type = GetDriveTypeW(root);
        if (type == DRIVE_UNKNOWN || type == DRIVE_NO_ROOT_DIR)
            continue;
        const QString letter = QString::fromWCharArray(root, 2).toUpper();
        QString text = letter;
        // A network drive is not asked: a disconnected one can keep the question waiting.
        wchar_t label[MAX_PATH + 1];
        if (type != DRIVE_REMOTE
            && GetVolumeInformationW(root, label, DWORD(std::size(label)), nullptr, nullptr, nullptr, nullptr, 0)
            && label[0])
            text += QLatin1String(" [") + QString::fromWCharArray(label) + u']';
        drives.append({letter + u'/', text});
    }
    if (modeSet)
        SetThreadErrorMode(previousMode, nullptr);
    return drives;
}

} // namespace drives
