#include "accantonamento.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace report {

namespace {

bool scriviTutto(int fd, const char *dati, qint64 n, qint64 offset, int &errore)
{
    while (n > 0) {
        const ssize_t scritti = ::pwrite(fd, dati, size_t(n), off_t(offset));
        if (scritti < 0) {
            if (errno == EINTR)
                continue;
            errore = errno;
            return false;
        }
        dati += scritti;
        n -= scritti;
        offset += scritti;
    }
    return true;
}

} // namespace

QByteArray Accantonamento::cartella()
{
    return QFile::encodeName(QDir::tempPath());
}

Accantonamento::~Accantonamento()
{
    scarta();
}

void Accantonamento::scarta()
{
    if (temporaneo >= 0)
        ::close(temporaneo);
    temporaneo = -1;
    dimensione = 0;
}

bool Accantonamento::aggiungi(const char *dati, qsizetype n)
{
    if (temporaneo < 0) {
        // Removed at once: the bytes live only as long as this process holds the file.
        QByteArray modello = cartella() + "/velmora-report-XXXXXX";
        temporaneo = ::mkstemp(modello.data());
        if (temporaneo < 0) {
            errore = errno;
            return false;
        }
        ::unlink(modello.constData());
        ::fcntl(temporaneo, F_SETFD, FD_CLOEXEC);
    }
    if (!scriviTutto(temporaneo, dati, n, dimensione, errore))
        return false;
    dimensione += n;
    return true;
}

bool Accantonamento::copia(int fd, qint64 da, qint64 a, qint64 verso)
{
    char blocco[64 * 1024];
    while (da < a) {
        const ssize_t letti = ::pread(temporaneo, blocco, size_t(qMin<qint64>(a - da, sizeof blocco)), off_t(da));
        if (letti < 0 && errno == EINTR)
            continue;
        if (letti <= 0) {
            errore = letti < 0 ? errno : EIO;
            return false;
        }
        if (!scriviTutto(fd, blocco, letti, verso, errore))
            return false;
        da += letti;
        verso += letti;
    }
    return true;
}

bool Accantonamento::versa(int fd, qint64 inizio, qint64 vecchiaFine)
{
    const qint64 fine = inizio + dimensione;
    if (fine > vecchiaFine && !copia(fd, vecchiaFine - inizio, dimensione, vecchiaFine)) {
        // What went past the old end goes again; the cause said stays the write's.
        while (::ftruncate(fd, off_t(vecchiaFine)) != 0 && errno == EINTR) {
        }
        return false;
    }
    if (!copia(fd, 0, qMin(dimensione, vecchiaFine - inizio), inizio))
        return false;
    ::lseek(fd, off_t(fine), SEEK_SET);
    scarta();
    return true;
}

} // namespace report
