#include "paginazione.h"

#include <algorithm>

namespace paginazione {

QList<Fascia> fasce(int altezza, int spazio, QList<int> tagli)
{
    std::sort(tagli.begin(), tagli.end());
    spazio = std::max(1, spazio);
    QList<Fascia> out;
    int alto = 0;
    do {
        int basso = alto + spazio;
        if (basso >= altezza) {
            basso = altezza;
        } else {
            // The last place to end that fits on this page and leaves something on it.
            const auto dopo = std::upper_bound(tagli.cbegin(), tagli.cend(), basso);
            if (dopo != tagli.cbegin() && *(dopo - 1) > alto)
                basso = *(dopo - 1);
        }
        out.append({alto, std::max(basso, alto)});
        alto = basso;
    } while (alto < altezza);
    return out;
}

} // namespace paginazione
