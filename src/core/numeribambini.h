#pragma once

#include "record.h"

#include <QtGlobal>

#include <vector>

namespace classe {

// Numbers the children in the order they first appear; profiles of the same child (see
// confronto::chiaveBambino) share a number. A report numbers a group it streams, so what is kept
// per child is small and of fixed size: 96 bits of the key's SHA-256 and the number, 16 bytes in
// an open table at most four fifths full (20 to 40 bytes a child). Two different children share
// a number only if their keys' digests agree in those 96 bits: about one chance in 10^19 for a
// group of 100,000.
class NumeriBambini
{
public:
    NumeriBambini() : voci(64) {}

    // 0 for the first child met, 1 for the next other child...
    int numero(const cSoggetto &soggetto);
    int quanti() const { return conteggio; }

private:
    struct Voce
    {
        quint64 a = 0;
        quint32 b = 0;
        quint32 numeroPiuUno = 0; // 0: a free place
    };
    void ingrandisci();
    // The place of the digest (a, b): its own, or the free one where it goes.
    Voce &posto(quint64 a, quint32 b);

    std::vector<Voce> voci;
    int conteggio = 0;
};

} // namespace classe
