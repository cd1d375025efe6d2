#include "report.h"

#include "classe.h"
#include "content.h"
#include "elenco.h"
#include "eta.h"
#include "filereader.h"
#include "inifile.h"
#include "motivoerrore.h"
#include "nomeinerrore.h"
#include "profilereader.h"
#include "regole.h"

#include <QFile>
#include <QFileDevice>

#include <cstring>

#ifdef Q_OS_UNIX
#include "accantonamento.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <fcntl.h>
#include <io.h>
#endif

namespace report {

namespace {

const char *const usageLine = "uso: velmora-report [--json | --csv] [--anonimo] [--files-from ELENCO [-0]] [--] [FILE...]\n"
                              "     velmora-report --version | --help\n"
                              "ELENCO: un nome di file per riga, o separati da NUL con -0; - per lo standard input\n";
// Only --help explains the options at length; a wrong command line gets the lines above.
const char *const helpLines =
    "--anonimo: cognome e file di ogni bambino diventano \"Bambino 1\", \"Bambino 2\"..., il nome resta vuoto\n"
    "     nell'ordine di lettura; i profili dello stesso bambino (cognome e nome uguali, senza\n"
    "     badare a maiuscole e spazi ai lati) hanno lo stesso numero, quello della prima volta\n";

} // namespace

// ---- Destinations ----

DestinazioneDispositivo::DestinazioneDispositivo(QIODevice &dispositivo)
    : dispositivo(dispositivo), inizio(dispositivo.isSequential() ? -1 : dispositivo.pos())
{
}

bool DestinazioneDispositivo::scrivi(const char *dati, qsizetype n)
{
    while (n > 0) {
        const qint64 scritti = dispositivo.write(dati, n);
        if (scritti <= 0) {
            errore = dispositivo.errorString();
            return false;
        }
        dati += scritti;
        n -= scritti;
    }
    return true;
}

bool DestinazioneDispositivo::ritira()
{
    auto *file = qobject_cast<QFileDevice *>(&dispositivo);
    return file && inizio >= 0 && file->resize(inizio) && file->seek(inizio);
}

bool DestinazioneDispositivo::chiudi()
{
    auto *file = qobject_cast<QFileDevice *>(&dispositivo);
    if (file && !file->flush()) {
        errore = file->errorString();
        return false;
    }
    return true;
}

#ifdef Q_OS_UNIX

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

#else

namespace {

// The file comes first among the bases, so it exists when the destination takes it.
struct FileStandard
{
    FileStandard()
    {
        // In binary: the C library's text mode would write every LF as CR LF, and the CSV's
        // CR LF as CR CR LF.
        _setmode(1, _O_BINARY);
        file.open(1, QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    QFile file;
};

class DestinazioneStandard : private FileStandard, public DestinazioneDispositivo
{
public:
    DestinazioneStandard() : DestinazioneDispositivo(file) {}
};

} // namespace

std::unique_ptr<Destinazione> uscitaStandard()
{
    return std::make_unique<DestinazioneStandard>();
}

#endif

// ---- The output buffer ----

Uscita::Uscita(Destinazione &destinazione, qsizetype capacita)
    : destinazione(destinazione), memoria(new char[size_t(qMax(capacita, capacitaMinima))])
{
    inizio = memoria.get();
    cur = inizio;
    fine = inizio + qMax(capacita, capacitaMinima);
}

bool Uscita::svuota()
{
    if (!haErrore && cur > inizio) {
        haVersato = true;
        if (!destinazione.scrivi(inizio, cur - inizio))
            haErrore = true;
    }
    // After an error the bytes are dropped: the caller stops at the next check.
    cur = inizio;
    return !haErrore;
}

bool Uscita::annulla()
{
    cur = inizio;
    return !haVersato || destinazione.ritira();
}

bool Uscita::chiudi()
{
    if (!svuota())
        return false;
    if (!destinazione.chiudi())
        haErrore = true;
    return !haErrore;
}

void Uscita::bytes(const char *dati, qsizetype n)
{
    while (n > 0) {
        spazio(1);
        const qsizetype parte = qMin(n, qsizetype(fine - cur));
        std::memcpy(cur, dati, size_t(parte));
        cur += parte;
        dati += parte;
        n -= parte;
    }
}

void Uscita::latin1(const char *testo)
{
    bytes(testo, qsizetype(std::strlen(testo)));
}

void Uscita::interoLungo(qint64 v)
{
    char cifre[24];
    char *p = cifre + sizeof cifre;
    // Negated as unsigned, so the most negative value does not overflow.
    quint64 u = v < 0 ? 0 - quint64(v) : quint64(v);
    do {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (v < 0)
        *--p = '-';
    const qsizetype n = cifre + sizeof cifre - p;
    spazio(n);
    std::memcpy(cur, p, size_t(n));
    cur += n;
}

void Uscita::data(const QDate &d)
{
    spazio(10);
    int parti[3];
    d.getDate(&parti[0], &parti[1], &parti[2]);
    const int cifre[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            *cur++ = '-';
        // Years are 1 to 9999 in a profile; the parts are written with a fixed width.
        int v = parti[i];
        for (int c = cifre[i] - 1; c >= 0; --c) {
            cur[c] = char('0' + v % 10);
            v /= 10;
        }
        cur += cifre[i];
    }
}

namespace {

// Encodes the unit at s[i] (with the next one for a surrogate pair) as UTF-8, at most 4 bytes;
// a lone surrogate becomes "?", as QString::toUtf8() writes it. Ch is char16_t for UTF-16 text
// or unsigned char for Latin-1.
template<typename Ch>
inline char *utf8Di(const Ch *s, qsizetype n, qsizetype &i, char *out)
{
    const char16_t c = s[i++];
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c >= 0xD800 && c <= 0xDFFF) {
        if (c <= 0xDBFF && i < n && s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
            const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(s[i++]) - 0xDC00);
            *out++ = char(0xF0 | (u >> 18));
            *out++ = char(0x80 | ((u >> 12) & 0x3F));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else {
            *out++ = '?';
        }
    } else {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// Units per check of the space left: each takes at most 6 bytes ("\u001f"), a pair 4.
constexpr qsizetype unitaPerBlocco = 256;
static_assert(6 * unitaPerBlocco <= Uscita::capacitaMinima, "a block must fit the smallest buffer");

// The ASCII characters a JSON string cannot hold as they are.
struct TabellaJson
{
    bool speciale[128] = {};
    constexpr TabellaJson()
    {
        for (int c = 0; c < 0x20; ++c)
            speciale[c] = true;
        speciale[int('"')] = true;
        speciale[int('\\')] = true;
    }
};
constexpr TabellaJson tabellaJson;

// Several units at a time in one 64-bit word, a unit in each lane (four UTF-16 units or eight
// bytes): most of a report's text is plain ASCII, copied a word per test.
template<typename Ch>
struct Parola
{
    static constexpr int unita = int(8 / sizeof(Ch));
    static constexpr quint64 uni = sizeof(Ch) == 2 ? 0x0001000100010001ULL : 0x0101010101010101ULL;
    static constexpr quint64 altoBit = (sizeof(Ch) == 2 ? 0x8000 : 0x80) * uni;

    static quint64 carica(const Ch *s)
    {
        quint64 x;
        std::memcpy(&x, s, sizeof x);
        return x;
    }
    static bool soloAscii(quint64 x) { return (x & ((sizeof(Ch) == 2 ? 0xFF80 : 0x80) * uni)) == 0; }
    // Whether some lane is zero (the lanes are below 0x80 here, so no borrow crosses one).
    static bool unZero(quint64 x) { return ((x - uni) & ~x & altoBit) != 0; }
    // ASCII, none a control character, a quote or a backslash: nothing to escape in JSON.
    static bool semplici(quint64 x)
    {
        // Below 0x80, adding 0x60 reaches bit 7 exactly for the lanes from 0x20 up.
        return soloAscii(x) && ((x + 0x60 * uni) & (0x80 * uni)) == 0x80 * uni && !unZero(x ^ ('"' * uni))
            && !unZero(x ^ ('\\' * uni));
    }
    // Written out, with the units in locals: stores through char may alias anything.
    static char *copia(char *o, const Ch *s)
    {
        Ch u[8];
        std::memcpy(u, s, 8);
        o[0] = char(u[0]);
        o[1] = char(u[1]);
        o[2] = char(u[2]);
        o[3] = char(u[3]);
        if constexpr (unita == 8) {
            o[4] = char(u[4]);
            o[5] = char(u[5]);
            o[6] = char(u[6]);
            o[7] = char(u[7]);
        }
        return o + unita;
    }
};

bool ascii(QByteArrayView nome)
{
    for (char c : nome) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

template<typename Ch>
void Uscita::utf8Unita(const Ch *s, qsizetype n)
{
    for (qsizetype i = 0; i < n;) {
        spazio(4 * unitaPerBlocco);
        const qsizetype fineBlocco = qMin(n, i + unitaPerBlocco);
        char *o = cur;
        while (i < fineBlocco) {
            if (i + Parola<Ch>::unita <= fineBlocco && Parola<Ch>::soloAscii(Parola<Ch>::carica(s + i))) {
                o = Parola<Ch>::copia(o, s + i);
                i += Parola<Ch>::unita;
                continue;
            }
            o = utf8Di(s, n, i, o);
        }
        cur = o;
    }
}

template<typename Ch>
void Uscita::jsonUnita(const Ch *s, qsizetype n)
{
    static const char esadecimali[] = "0123456789abcdef";
    byte('"');
    for (qsizetype i = 0; i < n;) {
        spazio(6 * unitaPerBlocco);
        const qsizetype fineBlocco = qMin(n, i + unitaPerBlocco);
        // A local pointer: stores through a char pointer could otherwise change cur itself,
        // which the compiler would then reload for every character.
        char *o = cur;
        while (i < fineBlocco) {
            if (i + Parola<Ch>::unita <= fineBlocco && Parola<Ch>::semplici(Parola<Ch>::carica(s + i))) {
                o = Parola<Ch>::copia(o, s + i);
                i += Parola<Ch>::unita;
                continue;
            }
            const char16_t c = s[i];
            if (c < 0x80 && !tabellaJson.speciale[c]) {
                *o++ = char(c);
                ++i;
                continue;
            }
            if (c >= 0x80) {
                o = utf8Di(s, n, i, o);
                continue;
            }
            ++i;
            *o++ = '\\';
            switch (c) {
            case u'"': *o++ = '"'; break;
            case u'\\': *o++ = '\\'; break;
            case u'\n': *o++ = 'n'; break;
            case u'\r': *o++ = 'r'; break;
            case u'\t': *o++ = 't'; break;
            default:
                *o++ = 'u';
                *o++ = '0';
                *o++ = '0';
                *o++ = esadecimali[c >> 4];
                *o++ = esadecimali[c & 0xF];
            }
        }
        cur = o;
    }
    byte('"');
}

template<typename Ch>
void Uscita::csvUnita(const Ch *s, qsizetype n)
{
    bool virgolette = false;
    for (qsizetype i = 0; i < n && !virgolette; ++i)
        virgolette = s[i] == Ch(';') || s[i] == Ch(',') || s[i] == Ch('\t') || s[i] == Ch('"') || s[i] == Ch('\n')
            || s[i] == Ch('\r');
    const Ch primo = n > 0 ? s[0] : Ch(0);
    const bool apostrofo = primo == Ch('=') || primo == Ch('+') || primo == Ch('-') || primo == Ch('@')
        || primo == Ch('\t') || primo == Ch('\r');
    if (virgolette)
        byte('"');
    if (apostrofo)
        byte('\'');
    if (!virgolette) {
        utf8Unita(s, n);
        return;
    }
    // Quotes inside a quoted field are doubled.
    qsizetype da = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i] == Ch('"')) {
            utf8Unita(s + da, i + 1 - da);
            byte('"');
            da = i + 1;
        }
    }
    utf8Unita(s + da, n - da);
    byte('"');
}

void Uscita::utf8(QStringView testo)
{
    utf8Unita(testo.utf16(), testo.size());
}

void Uscita::jsonTesto(QStringView testo)
{
    jsonUnita(testo.utf16(), testo.size());
}

void Uscita::csvCampo(QStringView testo)
{
    csvUnita(testo.utf16(), testo.size());
}

void Uscita::jsonNome(QByteArrayView nome)
{
    // An ASCII name reads the same under any decoding; only others need displayPath.
    if (ascii(nome))
        jsonUnita(reinterpret_cast<const unsigned char *>(nome.data()), nome.size());
    else
        jsonTesto(FileReader::displayPath(nome.toByteArray()));
}

void Uscita::csvNome(QByteArrayView nome)
{
    if (ascii(nome))
        csvUnita(reinterpret_cast<const unsigned char *>(nome.data()), nome.size());
    else
        csvCampo(FileReader::displayPath(nome.toByteArray()));
}

// ---- The writers ----

namespace {

void chiave(Uscita &u, int codice)
{
    u.letterale("\"p");
    u.intero(codice);
    u.byte('"');
}

void chiavi(Uscita &u, const QStringList &lista)
{
    u.byte('[');
    for (qsizetype i = 0; i < lista.size(); ++i) {
        if (i > 0)
            u.letterale(", ");
        u.jsonTesto(lista.at(i));
    }
    u.byte(']');
}

template<typename T>
void numeri(Uscita &u, const T *valori, int n)
{
    u.byte('[');
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            u.letterale(", ");
        u.intero(valori[i]);
    }
    u.byte(']');
}

// The twelve scores of an area, 72 numbers a profile: written in one piece.
void punteggi(Uscita &u, const quint8 (&valori)[cArea::numVoci])
{
    char testo[cArea::numVoci * 5 + 2];
    char *o = testo;
    *o++ = '[';
    for (int i = 0; i < cArea::numVoci; ++i) {
        if (i > 0) {
            *o++ = ',';
            *o++ = ' ';
        }
        unsigned v = valori[i];
        if (v >= 100) {
            *o++ = char('0' + v / 100);
            v %= 100;
            *o++ = char('0' + v / 10);
        } else if (v >= 10) {
            *o++ = char('0' + v / 10);
        }
        *o++ = char('0' + v % 10);
    }
    *o++ = ']';
    u.bytes(testo, o - testo);
}

} // namespace

void inizioJson(Uscita &u)
{
    u.letterale("{\"versione\": ");
    u.intero(versioneJson);
    u.letterale(", \"profili\": [");
}

void profiloJson(Uscita &u, QByteArrayView nome, const cVelmora &p, bool primo)
{
    if (!primo)
        u.letterale(",\n  ");
    u.letterale("{\"file\": ");
    u.jsonNome(nome);
    u.letterale(", \"cognome\": ");
    u.jsonTesto(p.soggetto.cognome);
    u.letterale(", \"nome\": ");
    u.jsonTesto(p.soggetto.nome);
    u.letterale(", \"data\": \"");
    u.data(p.data);
    u.letterale("\", \"anni\": ");
    u.intero(p.soggetto.anni);
    u.letterale(", \"mesi\": ");
    u.intero(p.soggetto.mesi);
    // With a date of birth, the real age beside the age the rules used.
    if (p.soggetto.nascita.isValid()) {
        u.letterale(", \"nascita\": \"");
        u.data(p.soggetto.nascita);
        u.letterale("\", \"eta\": ");
        u.jsonTesto(eta::testo(eta::reale(p.soggetto.nascita, p.data)));
    }
    u.letterale(", \"aree\": [");
    for (int k = 0; k < cVelmora::numAree; ++k) {
        const cArea &a = p.aree[k];
        if (k > 0)
            u.letterale(", ");
        u.letterale("{\"valori\": ");
        punteggi(u, a.valori);
        u.letterale(", \"totale\": ");
        u.intero(a.totale);
        u.letterale(", \"media\": ");
        u.intero(a.media);
        u.byte('}');
    }
    u.letterale("], \"profilo\": ");
    u.jsonTesto(p.profilo);
    u.letterale(", \"chiaviAree\": [");
    for (int k = 0; k < cVelmora::numAreeValutate; ++k) {
        if (k > 0)
            u.letterale(", ");
        chiave(u, regole::codiciArea[regole::fasciaArea(p.aree[k].totale, p.soggetto.mesi)]);
    }
    u.letterale("], \"chiaviGenerale\": ");
    chiavi(u, regole::chiaviGenerale(p).tutte());
    u.byte('}');
}

void fineJson(Uscita &u, const cVelmora &gruppo)
{
    const regole::Verifica v = regole::calcolaVerifica(gruppo);
    u.letterale("],\n \"verifica\": {\"numProfili\": ");
    u.intero(v.numProfili);
    u.letterale(", \"medie\": ");
    numeri(u, v.medie, cVelmora::numAree);
    u.letterale(", \"scansioni\": ");
    numeri(u, v.scansioni, cVelmora::numScansioni);
    u.letterale(", \"chiaviStatisticaAree\": ");
    chiavi(u, v.chiaviAree);
    u.letterale(", \"chiaviStatisticaScansioni\": ");
    chiavi(u, v.chiaviScansioni);
    u.letterale("}}\n");
}

void inizioCsv(Uscita &u)
{
    // The campi by name, as a teacher reads them; fixed here, so the columns stay the same
    // whatever the catalogue calls them on screen.
    static const char *const aree[cVelmora::numAree] = {"Il sé e l'altro", "Il corpo e il movimento",
                                                         "I discorsi e le parole", "La conoscenza del mondo",
                                                         "Immagini, suoni, colori", "Prerequisiti"};
    u.letterale("\xEF\xBB\xBF" "File;Cognome;Nome;Data;Anni;Mesi");
    for (const char *campo : {"Media - ", "Totale - "}) {
        for (const char *area : aree) {
            u.byte(';');
            u.csvCampo(QString::fromUtf8(campo) + QString::fromUtf8(area));
        }
    }
    // Last, so that the columns before them stay where spreadsheets made earlier expect them.
    u.letterale(";Data di nascita;Et\xC3\xA0 reale\r\n");
}

void profiloCsv(Uscita &u, QByteArrayView nome, const cVelmora &p)
{
    u.csvNome(nome);
    u.byte(';');
    u.csvCampo(p.soggetto.cognome);
    u.byte(';');
    u.csvCampo(p.soggetto.nome);
    u.byte(';');
    u.data(p.data);
    u.byte(';');
    u.intero(p.soggetto.anni);
    u.byte(';');
    u.intero(p.soggetto.mesi);
    for (const cArea &a : p.aree) {
        u.byte(';');
        u.intero(a.media);
    }
    for (const cArea &a : p.aree) {
        u.byte(';');
        u.intero(a.totale);
    }
    // Anni and Mesi are the age the rules used; with a date of birth, the real one too.
    u.byte(';');
    if (p.soggetto.nascita.isValid()) {
        u.data(p.soggetto.nascita);
        u.byte(';');
        u.csvCampo(eta::testo(eta::reale(p.soggetto.nascita, p.data)));
    } else {
        u.byte(';');
    }
    u.letterale("\r\n");
}

void testo(Uscita &u, const cVelmora &gruppo, const QString &percorsoProfili, const QString &percorsoCatalogo)
{
    const regole::Verifica v = regole::calcolaVerifica(gruppo);
    const IniSection catalogo = IniFile(percorsoCatalogo).readSection(u"frmMain");
    const IniFile profili(percorsoProfili);
    const auto frasi = [&](const QString &sezione, const QStringList &chiavi) {
        for (const QString &chiave : chiavi) {
            const QString t = profili.readString(sezione, chiave);
            u.letterale("  ");
            if (t.isEmpty()) {
                u.byte('[');
                u.utf8(chiave);
                u.byte(']');
            } else {
                u.utf8(t);
            }
            u.byte('\n');
        }
    };

    u.letterale("VERIFICA DEGLI OBIETTIVI DIDATTICI\nProfili esaminati: ");
    u.intero(v.numProfili);
    u.letterale("\n\nMedia delle aree\n");
    for (int k = 0; k < cVelmora::numAree; ++k) {
        const QString nome = catalogo.value(QStringLiteral("lblArea%1").arg(k + 1));
        u.letterale("  ");
        if (nome.isEmpty()) {
            u.letterale("Area ");
            u.intero(k + 1);
        } else {
            u.utf8(nome);
        }
        u.latin1(nome.endsWith(u':') ? " " : ": ");
        u.intero(v.medie[k]);
        u.byte('\n');
    }
    u.letterale("\nNumero di punteggi per fascia\n");
    for (int b = 0; b < cVelmora::numScansioni; ++b) {
        // The band labels right-aligned in five places: "    0", "  1-5", "26-30".
        const QString etichetta = regole::etichettaScansione(b);
        u.letterale("  ");
        for (qsizetype i = etichetta.size(); i < 5; ++i)
            u.byte(' ');
        u.utf8(etichetta);
        u.letterale(": ");
        u.intero(v.scansioni[b]);
        u.byte('\n');
    }
    u.letterale("\nStatistica delle aree\n");
    frasi(QStringLiteral("statistica aree"), v.chiaviAree);
    u.letterale("\nStatistica dei valori per fascia\n");
    frasi(QStringLiteral("statistica scansioni"), v.chiaviScansioni);
}

Gruppo caricaGruppo(const QStringList &files)
{
    Gruppo gruppo;
    gruppo.accumulatori.azzeraStatistiche();
    LettoreProfili lettore;
    for (const QString &file : files) {
        if (lettore.carica(file, gruppo.accumulatori) == LettoreProfili::Valido)
            gruppo.accumulatori.accumulaStatistiche();
        else
            gruppo.rifiutati.append(file);
    }
    return gruppo;
}

// ---- The command ----

namespace {

const char *motivo(LettoreProfili::Esito esito)
{
    switch (esito) {
    case LettoreProfili::Valido: break;
    case LettoreProfili::NonValido: return "profilo non valido";
    case LettoreProfili::Mancante: return "file inesistente";
    case LettoreProfili::NonRegolare: return "non \xC3\xA8 un file regolare";
    case LettoreProfili::Permesso: return "lettura non permessa";
    case LettoreProfili::TroppoGrande: return "file troppo grande";
    case LettoreProfili::ErroreLettura: return "errore di lettura";
    case LettoreProfili::DataFuoriLimiti: return "data fuori dai limiti (dal 1900 al 2100)";
    }
    return "";
}

void riga(QIODevice &err, const QString &testo, const QString &nome = QString())
{
    QByteArray r = QByteArrayLiteral("velmora-report: ");
    r += testo.toUtf8();
    if (!nome.isNull()) {
        r += ": ";
        r += nome.toUtf8();
    }
    r += '\n';
    err.write(r);
}

void riga(QIODevice &err, const char *testo, const QString &nome = QString())
{
    riga(err, QString::fromUtf8(testo), nome);
}

struct Sorgente
{
    QByteArray valore;
    bool elenco; // a list file rather than a profile
};

} // namespace

int esegui(const QList<QByteArray> &argomenti, const QString &appDir, Destinazione &out, QIODevice &err)
{
    enum class Formato { Testo, Json, Csv } formato = Formato::Testo;
    QList<Sorgente> sorgenti;
    char separatore = '\n';
    bool opzioniFinite = false;
    bool anonimo = false;
    const auto soloRiga = [&out, &err](const char *testo) {
        Uscita u(out, 4096);
        u.latin1(testo);
        if (u.chiudi())
            return 0;
        riga(err, "impossibile scrivere", u.descrizioneErrore());
        return 1;
    };
    for (qsizetype i = 0; i < argomenti.size(); ++i) {
        const QByteArray &a = argomenti.at(i);
        if (opzioniFinite || !a.startsWith('-') || a == "-") {
            sorgenti.append({a, false});
        } else if (a == "--") {
            opzioniFinite = true;
        } else if (a == "--help" || a == "-h") {
            return soloRiga((QByteArray(usageLine) + helpLines).constData());
        } else if (a == "--version") {
            return soloRiga("velmora-report " VELMORA_VERSION "\n");
        } else if ((a == "--json" || a == "--csv") && formato == Formato::Testo) {
            formato = a == "--json" ? Formato::Json : Formato::Csv;
        } else if (a == "--anonimo") {
            anonimo = true;
        } else if (a == "-0" || a == "--null") {
            separatore = '\0';
        } else if (a == "--files-from" && i + 1 < argomenti.size()) {
            sorgenti.append({argomenti.at(++i), true});
        } else if (a.startsWith("--files-from=")) {
            sorgenti.append({a.mid(13), true});
        } else {
            err.write(usageLine);
            return 2;
        }
    }
    if (sorgenti.isEmpty()) {
        err.write(usageLine);
        return 2;
    }

    Uscita u(out);
    cVelmora gruppo;
    gruppo.azzeraStatistiche();
    LettoreProfili lettore;
    qint64 nomi = 0;
    qint64 scritti = 0;
    bool rifiuti = false;
    // One key per child, not per profile: the report still streams.
    classe::NumeriBambini numeri;
    QByteArray pseudonimo;
    const auto rifiuta = [&](const QString &testo, const QString &nome) {
        // The first refusal stops the report: what is held is dropped, and what already went
        // out is taken back where the destination allows it.
        if (!rifiuti && !u.annulla())
            riga(err, "il rapporto gi\xC3\xA0 scritto resta incompleto");
        rifiuti = true;
        riga(err, testo, nome);
    };
    const auto leggiProfilo = [&](const QByteArray &nome) {
        ++nomi;
        const LettoreProfili::Esito esito = lettore.carica(nome, gruppo);
        if (esito != LettoreProfili::Valido) {
            rifiuta(QString::fromUtf8(motivo(esito)), nomeInErrore(nome));
            return;
        }
        gruppo.accumulaStatistiche();
        if (rifiuti)
            return;
        QByteArrayView file = nome;
        // The text form names no child: nothing to replace there.
        if (anonimo && formato != Formato::Testo) {
            pseudonimo = classe::anonimizza(gruppo, numeri.numero(gruppo.soggetto));
            file = pseudonimo;
        }
        if (formato == Formato::Json)
            profiloJson(u, file, gruppo, scritti == 0);
        else if (formato == Formato::Csv)
            profiloCsv(u, file, gruppo);
        ++scritti;
    };

    if (formato == Formato::Json)
        inizioJson(u);
    else if (formato == Formato::Csv)
        inizioCsv(u);
    for (const Sorgente &s : sorgenti) {
        if (!s.elenco) {
            leggiProfilo(s.valore);
        } else {
            Elenco elenco(s.valore, separatore);
            QByteArray nome;
            for (bool avanti = true; avanti && !u.errore();) {
                switch (elenco.prossimo(nome)) {
                case Elenco::Nome: leggiProfilo(nome); break;
                case Elenco::ConNul:
                    // A NUL-separated list read as lines: the system would open the name up to
                    // its first NUL, another file than the one meant.
                    ++nomi;
                    rifiuta(QStringLiteral("il nome contiene un carattere NUL (un elenco separato da NUL "
                                           "si legge con -0)"),
                            nomeInErrore(nome, elenco.lunghezza() > nome.size()));
                    break;
                case Elenco::TroppoLungo:
                    ++nomi;
                    rifiuta(QStringLiteral("nome di file troppo lungo (%1 byte, al massimo %2)")
                                .arg(elenco.lunghezza())
                                .arg(LetturaElenco::nomeMassimo()),
                            nomeInErrore(nome, true));
                    break;
                case Elenco::ErroreLettura:
                    rifiuta(QStringLiteral("impossibile leggere l'elenco"),
                            (s.valore == "-" ? QStringLiteral("standard input") : nomeInErrore(s.valore))
                                + QStringLiteral(": ") + elenco.errore());
                    avanti = false;
                    break;
                case Elenco::Fine: avanti = false; break;
                }
            }
        }
        if (u.errore())
            break;
    }

    if (!u.errore() && !rifiuti) {
        if (nomi == 0) {
            err.write(usageLine);
            return 2;
        }
        switch (formato) {
        case Formato::Json: fineJson(u, gruppo); break;
        case Formato::Csv: break;
        case Formato::Testo:
            testo(u, gruppo, content::percorsoProfili(appDir), appDir + QStringLiteral("prog.ini"));
            break;
        }
        u.chiudi();
    }
    if (u.errore()) {
        // A regular file (a full disk) is cut back to where it was, as after a refusal.
        u.annulla();
        riga(err, "impossibile scrivere il rapporto", u.descrizioneErrore());
        return 1;
    }
    return rifiuti ? 1 : 0;
}

} // namespace report
