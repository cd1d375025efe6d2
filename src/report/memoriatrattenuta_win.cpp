#include "memoriatrattenuta.h"

#include <cstdlib>

namespace report {

// Large pages on Windows need a privilege that a teacher's account does not hold.
MemoriaTrattenuta memoriaTrattenuta(qsizetype n)
{
    return MemoriaTrattenuta(static_cast<char *>(std::malloc(size_t(n))));
}

} // namespace report
