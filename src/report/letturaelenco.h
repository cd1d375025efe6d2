#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace report {

// Why a list is refused unread: a device (NUL, /dev/zero) would never end.
inline QString nonAmmesso()
{
    return QString::fromUtf8("non \xC3\xA8 un file regolare n\xC3\xA9 una pipe");
}

// The bytes of a list of file names, read in pieces: from a regular file, a pipe or standard
// input. A device is refused at once: /dev/zero would never end.
class LetturaElenco
{
public:
    // percorso: the name as the system holds it; "-" is standard input.
    explicit LetturaElenco(const QByteArray &percorso);
    ~LetturaElenco();
    LetturaElenco(const LetturaElenco &) = delete;
    LetturaElenco &operator=(const LetturaElenco &) = delete;

    // Whether the list could be opened; otherwise errore says why.
    bool aperta() const { return errore.isEmpty(); }
    // Up to n bytes into dati: their number, 0 at the end, -1 on an error (errore set).
    qint64 leggi(char *dati, qint64 n);

    // The longest name the system can open, in bytes: a longer one is refused unread.
    static qsizetype nomeMassimo();

    QString errore;

private:
    struct Sorgente;
    std::unique_ptr<Sorgente> sorgente;
};

} // namespace report
