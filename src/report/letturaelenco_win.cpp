// The list of names on Windows: ReadFile on standard input or on a file opened with CreateFileW.
#include "letturaelenco.h"

#include "filereader.h"
#include "motivoerrore.h"
#include "windowsnames.h"
#include "winpath.h"

#include <QString>

#include <windows.h>

#include <cerrno>

namespace report {

namespace {

// The teacher reads the same Italian reasons as on Linux, not the system's text in its own language.
QString windowsError(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return motivoerrore::testo(ENOENT);
    case ERROR_ACCESS_DENIED: return motivoerrore::testo(EACCES);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return motivoerrore::testo(EBUSY);
    case ERROR_FILENAME_EXCED_RANGE: return motivoerrore::testo(ENAMETOOLONG);
    case ERROR_TOO_MANY_OPEN_FILES: return motivoerrore::testo(EMFILE);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return motivoerrore::testo(ENOMEM);
    default: return motivoerrore::testo(EIO);
    }
}

} // namespace

struct LetturaElenco::Sorgente
{
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool own = false;
    // A pipe whose writer has closed it ends the list, as end of file does.
    bool pipe = false;

    ~Sorgente()
    {
        if (own && handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};

LetturaElenco::LetturaElenco(const QByteArray &percorso) : sorgente(std::make_unique<Sorgente>())
{
    Sorgente &s = *sorgente;
    if (percorso == "-") {
        // Standard input, whatever it is: a pipe, a file, or the console a name is typed at.
        s.handle = GetStdHandle(STD_INPUT_HANDLE);
        if (s.handle == INVALID_HANDLE_VALUE || s.handle == nullptr) {
            errore = QStringLiteral("nessuno standard input");
            return;
        }
        s.pipe = GetFileType(s.handle) == FILE_TYPE_PIPE;
        return;
    }
    const QString nome = FileReader::displayPath(percorso);
    // NUL, CON or \\.\… would never end or would wait for the keyboard: refused unopened.
    if (windowsnames::isDevicePath(nome)) {
        errore = nonAmmesso();
        return;
    }
    s.handle = CreateFileW(winpath::forApi(nome).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (s.handle == INVALID_HANDLE_VALUE) {
        errore = windowsError(GetLastError());
        return;
    }
    s.own = true;
    const DWORD type = GetFileType(s.handle);
    if (type == FILE_TYPE_PIPE) {
        s.pipe = true;
        return;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (type != FILE_TYPE_DISK || !GetFileInformationByHandle(s.handle, &info)
        || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        errore = nonAmmesso();
}

LetturaElenco::~LetturaElenco() = default;

qint64 LetturaElenco::leggi(char *dati, qint64 n)
{
    if (!aperta())
        return -1;
    DWORD letti = 0;
    const DWORD chiesti = DWORD(qMin<qint64>(n, 1 << 30));
    if (!ReadFile(sorgente->handle, dati, chiesti, &letti, nullptr)) {
        const DWORD code = GetLastError();
        if (code == ERROR_BROKEN_PIPE || (sorgente->pipe && code == ERROR_NO_DATA))
            return 0;
        errore = windowsError(code);
        return -1;
    }
    return qint64(letti);
}

qsizetype LetturaElenco::nomeMassimo()
{
    // A long path is at most 32,767 UTF-16 units, each at most three bytes of UTF-8.
    return 32767 * 3;
}

} // namespace report
