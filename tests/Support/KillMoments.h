#pragma once

#include <QtGlobal>

#include <algorithm>
#include <random>

namespace Orvo::Tests {

// When kill number `index` (from 0) of `count` lands in a window `length` long: at a random point of the index-th
// of `count` equal slices of the window. Together the kills of a loop reach every part of the window, each slice
// once, where as many independent random moments would crowd some parts and leave others out by chance.
template <typename Random> qint64 momentInSlice(Random& random, int index, int count, qint64 length)
{
    const qint64 from = length * index / count;
    const qint64 to = std::max(from, length * (index + 1) / count);
    return std::uniform_int_distribution<qint64>(from, to)(random);
}

} // namespace Orvo::Tests
