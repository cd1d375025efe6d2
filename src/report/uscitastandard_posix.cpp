// Standard output on POSIX systems: the descriptor itself, written without a C library buffer.
#include "uscita.h"

#include "accantonamento.h"
#include "filereader.h"
#include "motivoerrore.h"
#include "nomeinerrore.h"

#include <QByteArray>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace report {

namespace {

// A POSIX descriptor: every write checked, a short write continued, a non-blocking pipe
// waited on, and a regular file remembered from where this run started, so it can be cut back.
// A file the report would write over (opened with "1<>", not cut by the shell) gets the report
// only once it is whole: until then it goes to an Accantonamento.
class DestinazioneDescrittore : public Destinazione
{
public:
    explicit DestinazioneDescrittore(int fd) : fd(fd)
    {
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            // With O_APPEND (">>") every write goes to the end, whatever the offset says.
            const int flags = ::fcntl(fd, F_GETFL);
            inizio = (flags >= 0 && (flags & O_APPEND)) ? qint64(st.st_size) : qint64(::lseek(fd, 0, SEEK_CUR));
            vecchiaFine = qint64(st.st_size);
            sovrascrive = inizio >= 0 && inizio < vecchiaFine;
            nome = nomeFile(fd);
        }
    }

    bool scrivi(const char *dati, qsizetype n) override
    {
        if (sovrascrive)
            return accantonamento.aggiungi(dati, n)
                || fallito(accantonamento.errore, FileReader::displayPath(Accantonamento::cartella()));
        while (n > 0) {
            const ssize_t scritti = ::write(fd, dati, size_t(n));
            if (scritti < 0) {
                if (errno == EINTR)
                    continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    pollfd p = {fd, POLLOUT, 0};
                    ::poll(&p, 1, -1);
                    continue;
                }
                return fallito(errno);
            }
            dati += scritti;
            n -= scritti;
        }
        return true;
    }

    bool ritira() override
    {
        if (sovrascrive) {
            // Nothing reached the file.
            accantonamento.scarta();
            return true;
        }
        // Also move the offset back: a shell that runs another command into the same file
        // would otherwise leave a hole of zeros.
        return fd >= 0 && inizio >= 0 && ::ftruncate(fd, off_t(inizio)) == 0
            && ::lseek(fd, off_t(inizio), SEEK_SET) >= 0;
    }

    bool chiudi() override
    {
        if (sovrascrive && !accantonamento.versa(fd, inizio, vecchiaFine))
            return fallito(accantonamento.errore);
        // A file system that writes late (NFS) reports its error here. The number is given up
        // either way: the system may hand it to the next file opened.
        const int esito = ::close(fd);
        fd = -1;
        if (esito != 0 && errno != EINTR)
            return fallito(errno);
        return true;
    }

private:
    // The output file's name, where the system tells it (Linux); empty for a pipe or a terminal.
    static QString nomeFile(int fd)
    {
        char collegamento[4096];
        const QByteArray fonte = "/proc/self/fd/" + QByteArray::number(fd);
        const ssize_t n = ::readlink(fonte.constData(), collegamento, sizeof collegamento);
        if (n <= 0 || n == ssize_t(sizeof collegamento) || collegamento[0] != '/')
            return QString();
        return nomeInErrore(QByteArray(collegamento, qsizetype(n)));
    }

    // dove: the file or folder where the write failed; the output by default.
    bool fallito(int codice, const QString &dove = QString())
    {
        const QString file = !dove.isEmpty() ? dove : nome.isEmpty() ? QStringLiteral("standard output") : nome;
        errore = file + QStringLiteral(": ") + motivoerrore::testo(codice);
        return false;
    }

    int fd;
    qint64 inizio = -1;
    qint64 vecchiaFine = -1;
    bool sovrascrive = false;
    Accantonamento accantonamento;
    QString nome;
};

} // namespace

std::unique_ptr<Destinazione> uscitaStandard()
{
    return std::make_unique<DestinazioneDescrittore>(STDOUT_FILENO);
}

} // namespace report
