#include "letturaelenco.h"

#include "motivoerrore.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace report {

namespace {

// A regular file or a pipe; standard input may also be a terminal.
bool ammesso(const struct stat &st, bool standard, int fd)
{
    return S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)
        || (standard && S_ISCHR(st.st_mode) && ::isatty(fd));
}

} // namespace

struct LetturaElenco::Sorgente
{
    int fd = -1;
    bool proprio = false;
};

LetturaElenco::LetturaElenco(const QByteArray &percorso) : sorgente(std::make_unique<Sorgente>())
{
    struct stat st;
    if (percorso == "-") {
        sorgente->fd = STDIN_FILENO;
        if (::fstat(STDIN_FILENO, &st) != 0)
            errore = motivoerrore::testo(errno);
        else if (!ammesso(st, true, STDIN_FILENO))
            errore = nonAmmesso();
        return;
    }
    // The type is looked at before opening, so a device is never opened; opening blocks, as a
    // list may well come from a FIFO whose writer starts later.
    if (::stat(percorso.constData(), &st) != 0) {
        errore = motivoerrore::testo(errno);
        return;
    }
    if (!ammesso(st, false, -1)) {
        errore = nonAmmesso();
        return;
    }
    int fd;
    do
        fd = ::open(percorso.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        errore = motivoerrore::testo(errno);
        return;
    }
    sorgente->fd = fd;
    sorgente->proprio = true;
    // The name may have been swapped for a device meanwhile.
    if (::fstat(fd, &st) != 0 || !ammesso(st, false, fd))
        errore = nonAmmesso();
}

LetturaElenco::~LetturaElenco()
{
    if (sorgente->proprio)
        ::close(sorgente->fd);
}

qint64 LetturaElenco::leggi(char *dati, qint64 n)
{
    if (!aperta())
        return -1;
    ssize_t letti;
    do
        letti = ::read(sorgente->fd, dati, size_t(n));
    while (letti < 0 && errno == EINTR);
    if (letti < 0)
        errore = motivoerrore::testo(errno);
    return qint64(letti);
}

qsizetype LetturaElenco::nomeMassimo()
{
    // PATH_MAX counts the terminating NUL.
    return PATH_MAX - 1;
}

} // namespace report
