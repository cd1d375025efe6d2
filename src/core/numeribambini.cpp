#include "numeribambini.h"

#include "confronto.h"

#include <QCryptographicHash>

#include <cstring>

namespace classe {

NumeriBambini::Voce &NumeriBambini::posto(quint64 a, quint32 b)
{
    // The digest is evenly spread: its low bits are the place, the next free one on a clash.
    const size_t maschera = voci.size() - 1;
    for (size_t i = size_t(a) & maschera;; i = (i + 1) & maschera) {
        Voce &v = voci[i];
        if (v.numeroPiuUno == 0 || (v.a == a && v.b == b))
            return v;
    }
}

void NumeriBambini::ingrandisci()
{
    std::vector<Voce> vecchie(voci.size() * 2);
    vecchie.swap(voci);
    for (const Voce &v : vecchie) {
        if (v.numeroPiuUno != 0)
            posto(v.a, v.b) = v;
    }
}

int NumeriBambini::numero(const cSoggetto &soggetto)
{
    const QString chiave = confronto::chiaveBambino(soggetto);
    QCryptographicHash sha(QCryptographicHash::Sha256);
    sha.addData(QByteArrayView(reinterpret_cast<const char *>(chiave.utf16()), chiave.size() * 2));
    const QByteArrayView digest = sha.resultView();
    quint64 a;
    quint32 b;
    std::memcpy(&a, digest.data(), sizeof a);
    std::memcpy(&b, digest.data() + sizeof a, sizeof b);
    Voce *v = &posto(a, b);
    if (v->numeroPiuUno != 0)
        return int(v->numeroPiuUno - 1);
    if (size_t(conteggio + 1) * 5 > voci.size() * 4) {
        ingrandisci();
        v = &posto(a, b);
    }
    *v = {a, b, quint32(++conteggio)};
    return conteggio - 1;
}

} // namespace classe
