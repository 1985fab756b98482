#pragma once

#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace Orvo::Desktop {

// The vocabulary of line icons every view draws from: each name stands for a path in a 24 by 24 box that is stroked,
// never filled. The table is parsed once, on first use, from its path data (the SVG path mini-language). UI thread
// or any thread: the table is built once and then only read.
class IconGeometry {
public:
    // The side of the box the paths are drawn in.
    static constexpr double box = 24;

    // The geometry of that name; the "file" geometry for a name the vocabulary does not hold (an empty one included).
    static const QPainterPath& get(QStringView name);
    // Whether the vocabulary holds the name (ordinal comparison).
    static bool contains(QStringView name);
    // Every name, in the table's order.
    static QStringList names();

    // The path of SVG path data made of M, L, H, V, Q, C, A and Z commands (and their relative forms); none when the
    // data is malformed or empty.
    static std::optional<QPainterPath> parse(QStringView data);
};

} // namespace Orvo::Desktop
