// The list of names on Windows: ReadFile on standard input or on a file opened with CreateFileW.
#include "letturaelenco.h"

#include "filereader.h"
#include "windowsnames.h"
#include "winpath.h"

#include <QString>

#include <windows.h>

namespace report {

namespace {

QString windowsError(DWORD code)
{
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString message = length ? QString::fromWCharArray(text, int(length)).trimmed()
                             : QStringLiteral("errore %1").arg(code);
    LocalFree(text);
    return message;
}

const QString notFileOrPipe = QString::fromUtf8("non \xC3\xA8 un file regolare n\xC3\xA9 una pipe");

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
        errore = notFileOrPipe;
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
        errore = notFileOrPipe;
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
