#include "memoriatrattenuta.h"

#include <cstdlib>
#include <sys/mman.h>

namespace report {

MemoriaTrattenuta memoriaTrattenuta(qsizetype n)
{
#ifdef MADV_HUGEPAGE
    // Linux gives large pages to memory that asks for them and is aligned to their size.
    constexpr size_t paginaGrande = 2 * 1024 * 1024;
    if (size_t(n) >= paginaGrande) {
        void *p = nullptr;
        if (::posix_memalign(&p, paginaGrande, size_t(n)) != 0)
            return MemoriaTrattenuta();
        // Only advice: without large pages the memory works the same.
        ::madvise(p, size_t(n), MADV_HUGEPAGE);
        return MemoriaTrattenuta(static_cast<char *>(p));
    }
#endif
    return MemoriaTrattenuta(static_cast<char *>(std::malloc(size_t(n))));
}

} // namespace report
