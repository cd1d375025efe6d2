#pragma once

#include <QtGlobal>

#include <cstdlib>
#include <memory>

namespace report {

// Memory for the report's held output: megabytes written once from end to end before any of it
// goes out. Touched a page at a time, 4 MiB means a thousand page faults, and on a virtual
// machine each of those is costly; where the system offers large pages for it, this asks.

// Every platform's memory comes from the C library's allocator.
struct LiberaMemoriaTrattenuta
{
    void operator()(char *p) const { std::free(p); }
};
using MemoriaTrattenuta = std::unique_ptr<char[], LiberaMemoriaTrattenuta>;

// n bytes, or null when the system has none to give.
MemoriaTrattenuta memoriaTrattenuta(qsizetype n);

} // namespace report
