// The floor of velmora-report: each name of a NUL-separated list opened, read to the end into one
// buffer and closed; nothing written but the byte count. Built twice: alone, and linked with Qt
// Core (READLOOP_QT), so that the second adds only what loading that library costs any program
// that uses it.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#ifdef READLOOP_QT
#include <QtGlobal>
#endif

int main(int argc, char **argv)
{
    static char buffer[65536];
    if (argc != 2)
        return 2;
    FILE *list = std::fopen(argv[1], "rb");
    if (!list)
        return 2;
    char *name = nullptr;
    size_t capacity = 0;
    long long total = 0;
    while (getdelim(&name, &capacity, '\0', list) > 0) {
        const int fd = open(name, O_RDONLY);
        if (fd < 0)
            continue;
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0)
            total += n;
        close(fd);
    }
    std::free(name);
    std::fclose(list);
#ifdef READLOOP_QT
    // A call into the library, so that the linker keeps it.
    std::printf("%lld (Qt %s)\n", total, qVersion());
#else
    std::printf("%lld\n", total);
#endif
    return 0;
}
