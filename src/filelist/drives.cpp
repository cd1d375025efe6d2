#include "drives.h"

#include <QDir>
#include <QSet>

namespace drives {

bool isUserVolume(const QString &rootPath, const QByteArray &fileSystemType)
{
    // Kernel and container plumbing, RAM disks and read-only package images (snaps): never a place for profiles.
    static const QSet<QByteArray> pseudoTypes = {
        "autofs",   "binfmt_misc", "bpf",     "cgroup",  "cgroup2",    "configfs", "debugfs", "devfs",
        "devpts",   "devtmpfs",    "efivarfs", "fusectl", "hugetlbfs", "mqueue",   "nsfs",    "overlay",
        "proc",     "pstore",      "ramfs",   "rootfs",  "rpc_pipefs", "securityfs", "selinuxfs", "squashfs",
        "sysfs",    "tmpfs",       "tracefs",
    };
    if (pseudoTypes.contains(fileSystemType.toLower()))
        return false;

    const QString root = QDir::cleanPath(rootPath);
    const auto under = [&root](const char *prefix) { return rootContains(QLatin1String(prefix), root); };
    // Removable media are mounted under /run/media by some desktops, the rest of /run is runtime state.
    if (under("/run/media"))
        return true;
    for (const char *system : {"/proc", "/sys", "/dev", "/run", "/var/run", "/var/lock", "/var/lib", "/snap",
                               "/boot", "/System/Volumes", "/private/var/vm"}) {
        if (under(system))
            return false;
    }
    return root.startsWith(QLatin1Char('/')) && root != QLatin1String("/");
}

bool rootContains(const QString &root, const QString &path)
{
    if (path.compare(root, pathCase()) == 0)
        return true;
    return path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'), pathCase());
}

} // namespace drives
