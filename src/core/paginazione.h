#pragma once

#include <QList>

// Splits a tall picture into the bands that fit a page each, ending a band only where nothing
// is cut in two where it can.
namespace paginazione {

struct Fascia
{
    int alto = 0;  // first row of the band
    int basso = 0; // first row after it
    bool operator==(const Fascia &o) const { return alto == o.alto && basso == o.basso; }
};

// Bands covering rows 0 to altezza, each at most spazio rows tall. A band ends at the last
// place in tagli that fits; where none does, it ends where the page does. At least one band.
QList<Fascia> fasce(int altezza, int spazio, QList<int> tagli);

} // namespace paginazione
