#pragma once

#include "memoriatrattenuta.h"

#include <QByteArrayView>
#include <QDate>
#include <QIODevice>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstring>
#include <memory>

// The report's output: where its bytes go, and the buffer that encodes text, numbers and names
// on their way there.
namespace report {

// Where the report's bytes go.
class Destinazione
{
public:
    virtual ~Destinazione() = default;
    // Writes every byte, or returns false with errore set.
    virtual bool scrivi(const char *dati, qsizetype n) = 0;
    // Takes back what this run wrote, where the destination allows it (a regular file).
    virtual bool ritira() { return false; }
    // The final flush and close; false with errore set when a late write error shows there.
    virtual bool chiudi() { return true; }

    QString errore;
};

// Any QIODevice: a QBuffer in tests, standard output where there is no POSIX descriptor.
class DestinazioneDispositivo : public Destinazione
{
public:
    explicit DestinazioneDispositivo(QIODevice &dispositivo);
    bool scrivi(const char *dati, qsizetype n) override;
    bool ritira() override;
    bool chiudi() override;

private:
    QIODevice &dispositivo;
    qint64 inizio;
};

// Standard output of the process.
std::unique_ptr<Destinazione> uscitaStandard();

// Writers of a few bytes each into memory already made room for (Uscita::riserva): no check
// between them. Each returns where it stopped.
namespace scrittura {

constexpr qsizetype interoMassimo = 20; // "-9223372036854775808"

// A literal: its length is known when compiling, so this is a copy of a few bytes.
template<std::size_t N>
inline char *letterale(char *o, const char (&testo)[N])
{
    std::memcpy(o, testo, N - 1);
    return o + N - 1;
}

char *interoLungo(char *o, qint64 v);
// yyyy-MM-dd (ISO 8601), which a spreadsheet takes for a date and sorts as one: ten bytes.
char *data(char *o, const QDate &d);

// "00" to "99", two digits copied at once.
struct DueCifre
{
    char cifre[100][2] = {};
    constexpr DueCifre()
    {
        for (int v = 0; v < 100; ++v) {
            cifre[v][0] = char('0' + v / 10);
            cifre[v][1] = char('0' + v % 10);
        }
    }
};
inline constexpr DueCifre dueCifre;

inline char *intero(char *o, qint64 v)
{
    // Scores, means and totals, of one digit to three: most numbers of a report.
    if (quint64(v) < 10) {
        *o = char('0' + v);
        return o + 1;
    }
    if (quint64(v) < 100) {
        std::memcpy(o, dueCifre.cifre[v], 2);
        return o + 2;
    }
    if (quint64(v) < 1000) {
        *o = char('0' + v / 100);
        std::memcpy(o + 1, dueCifre.cifre[v % 100], 2);
        return o + 3;
    }
    return interoLungo(o, v);
}

} // namespace scrittura

// The report's bytes on their way out: held in one buffer, written out in large pieces. Until
// the buffer first fills nothing is written, so a small group whose files turn out invalid
// leaves standard output untouched; after that, pieces of pezzoSuccessivo. The first
// pezzoSuccessivo bytes are held in ordinary memory, most reports' whole output; only a report
// that outgrows them moves to the memory of the whole hold.
class Uscita
{
public:
    static constexpr qsizetype capacitaPredefinita = 4 * 1024 * 1024;
    static constexpr qsizetype pezzoSuccessivo = 64 * 1024;
    // Every piece the writers ask room for at once (a block of text, a literal) fits in this.
    static constexpr qsizetype capacitaMinima = 4096;

    explicit Uscita(Destinazione &destinazione, qsizetype capacita = capacitaPredefinita);
    Uscita(const Uscita &) = delete;
    Uscita &operator=(const Uscita &) = delete;

    void byte(char c)
    {
        spazio(1);
        *cur++ = c;
    }
    template<std::size_t N>
    void letterale(const char (&testo)[N])
    {
        spazio(N - 1);
        cur = scrittura::letterale(cur, testo);
    }
    void bytes(const char *dati, qsizetype n)
    {
        if (fine - cur >= n) {
            std::memcpy(cur, dati, size_t(n));
            cur += n;
        } else {
            bytesOltre(dati, n);
        }
    }
    void latin1(const char *testo);
    void intero(qint64 v)
    {
        spazio(scrittura::interoMassimo);
        cur = scrittura::intero(cur, v);
    }
    // UTF-8 of the text, as it is.
    void utf8(QStringView testo);
    // A JSON string: quoted, escaped, UTF-8.
    void jsonTesto(QStringView testo);
    // A CSV field: a leading character a spreadsheet would take for a formula gets an
    // apostrophe; a field holding any separator a spreadsheet may split on (semicolon, comma,
    // tab), a quote or a line break is quoted, its quotes doubled.
    void csvCampo(QStringView testo);
    // A file name as the system holds it, shown as FileReader::displayPath() shows it.
    void jsonNome(QByteArrayView nome);
    void csvNome(QByteArrayView nome);
    void data(const QDate &d)
    {
        spazio(10);
        cur = scrittura::data(cur, d);
    }

    // Room for n bytes (at most capacitaMinima) written with the writers of scrittura from the
    // position returned, then handed back with scritto(): many small pieces, one check.
    char *riserva(qsizetype n)
    {
        spazio(n);
        return cur;
    }
    void scritto(char *fineScritto)
    {
        Q_ASSERT(fineScritto >= cur && fineScritto <= fine);
        cur = fineScritto;
    }

    // Writes out what is held; false after any write error.
    bool svuota();
    // Drops what is held and takes back what was written, where it can; false when part of the
    // report stays at the destination.
    bool annulla();
    bool chiudi();

    // Whether some bytes have already left the buffer.
    bool versato() const { return haVersato; }
    bool errore() const { return haErrore; }
    QString descrizioneErrore() const { return destinazione.errore; }

private:
    // What does not fit the room left: written out piece by piece.
    void bytesOltre(const char *dati, qsizetype n);
    // Text as UTF-8 the way Come says (see uscita.cpp), checking the room left once a block.
    template<typename Come, typename Ch>
    void codifica(const Ch *s, qsizetype n);
    template<typename Ch>
    void utf8Unita(const Ch *s, qsizetype n);
    template<typename Ch>
    void jsonUnita(const Ch *s, qsizetype n);
    template<typename Ch>
    void csvUnita(const Ch *s, qsizetype n);
    void spazio(qsizetype n)
    {
        Q_ASSERT(n <= capacitaMinima);
        if (fine - cur < n)
            piena();
    }
    // The buffer is full: it grows into the whole hold while nothing has gone out, else it is
    // written out.
    void piena();

    Destinazione &destinazione;
    const qsizetype capacitaTrattenuta;
    std::unique_ptr<char[]> memoria;
    MemoriaTrattenuta trattenuta;
    char *inizio;
    char *cur;
    char *fine;
    bool haVersato = false;
    bool haErrore = false;
};

} // namespace report
