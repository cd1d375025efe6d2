#pragma once

#include <QString>

class QLineEdit;

// A score field as a screen reader hears it: a spin button named by its item, whose value is
// said whole each time it changes (arrows, typing, pasting) and whose description is the band
// the score falls in, the same bands its colour shows.
namespace scorefield {

struct Bands
{
    QString none;   // an empty field: a spin button is read as 0 all the same
    QString low;    // 0 to 9, below the warning's 10
    QString middle; // 10 to 20
    QString high;   // 21 to 30
};

void attach(QLineEdit *edit, const Bands &bands);
// The band of the score a field holds; for an empty field, that it holds none.
QString band(const QLineEdit *edit);

} // namespace scorefield
