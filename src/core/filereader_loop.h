#pragma once

// The read loop of FileReader, the same on every system; only its two implementations include it.
#include "filereader.h"

// One byte more than the size asks for the end of file in the same call. readSome(into, count)
// reads at most count bytes: the number read, 0 at the end of the file, -1 on an error.
template <typename ReadSome>
FileReader::Result FileReader::readWhole(qint64 size, ReadSome readSome)
{
    if (size > limit)
        return TooLarge;
    Result result = Ok;
    qint64 wanted = size + 1;
    while (result == Ok) {
        if (wanted > limit + 1)
            wanted = limit + 1;
        if (buffer.size() < wanted)
            buffer.resize(qMax<qint64>(wanted, 4096));
        const qint64 n = readSome(buffer.data() + length, wanted - length);
        if (n < 0) {
            result = ReadError;
            break;
        }
        length += n;
        if (n == 0)
            break;
        if (length < size)
            continue; // a short read before the known end (a network file system): read on
        if (length < wanted)
            break; // the known end and less than asked for: the end of the file
        if (length > limit)
            result = TooLarge;
        // The file grew since its size was taken: ask for more.
        wanted = length * 2;
    }
    if (result != Ok)
        length = 0;
    return result;
}
