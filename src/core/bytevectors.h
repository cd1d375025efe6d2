#pragma once

// Sixteen bytes, or sixteen UTF-16 units in two halves, at a time with GCC's and Clang's vector
// types: a few SSE2 instructions on the x86-64 the program is built for. The files and texts it
// reads and writes are mostly plain ASCII, which these test a run at a time.
#include <QtAlgorithms>
#include <QtGlobal>

#include <cstring>

namespace bytevectors {

constexpr qsizetype lanes = 16;
typedef quint8 Bytes16 __attribute__((vector_size(16)));
typedef quint8 Bytes8 __attribute__((vector_size(8)));
typedef quint16 Units8 __attribute__((vector_size(16)));
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the first lane is in the lowest bits");

inline Bytes16 load(const unsigned char *p)
{
    Bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline Units8 load(const char16_t *p)
{
    Units8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// How many lanes come before the first one set in the 64-bit words of comparisons' results, at
// bitsPerLane bits a lane; all sixteen when none is.
template<int bitsPerLane, int count>
inline qsizetype firstSet(const quint64 (&words)[count])
{
    static_assert(count == 2 || count == 4, "one result or two");
    const quint64 any = count == 2 ? words[0] | words[1] : words[0] | words[1] | words[2] | words[3];
    if (any == 0)
        return lanes;
    int i = 0;
    while (words[i] == 0)
        ++i;
    return i * (64 / bitsPerLane) + qCountTrailingZeroBits(words[i]) / bitsPerLane;
}

// Of sixteen byte lanes.
template<typename V>
inline qsizetype firstSet(V result)
{
    static_assert(sizeof(V) == 16, "sixteen byte lanes");
    quint64 words[2];
    std::memcpy(words, &result, sizeof words);
    return firstSet<8>(words);
}

// Of sixteen unit lanes, eight in each result.
template<typename V>
inline qsizetype firstSet(V first, V second)
{
    static_assert(sizeof(V) == 16, "eight lanes of two bytes each");
    quint64 words[4];
    std::memcpy(words, &first, 16);
    std::memcpy(words + 2, &second, 16);
    return firstSet<16>(words);
}

} // namespace bytevectors
