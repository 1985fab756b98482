/*
 * Turns compact SVG path strings into QPainterPath objects and serves them by name. The public
 * lookups all go through vocabulary(), whose first call runs parse over the constant table and
 * keeps the results for the life of the program. Within parse, PathReader splits the text into
 * letters, numbers and flags, and arcTo rewrites elliptical arcs as cubic curves. Malformed text
 * travels upwards as an empty optional from the reader to parse, and the table builder replaces it
 * with an empty path. The built table is the only shared state, and it is constant once made.
 */
#include "Desktop/Controls/IconGeometry.h"

#include <QHash>
#include <QPointF>

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace Orvo::Desktop {

namespace {

// Both views point at string literals, which live as long as the program, so the table can be
// constexpr and owns no text.
struct IconPath {
    QStringView name;
    QStringView data;
};

// The vocabulary, in the order the table is built.
constexpr std::array iconPaths {
    IconPath { u"open", u"M3,7 L9,7 L11,10 L21,10 L19,20 L3,20 Z M3,7 L3,4 L10,4 L12,7 L19,7 L19,10" },
    IconPath { u"commit", u"M3,12 L8,12 M16,12 L21,12 M16,12 A4,4 0 1 1 8,12 A4,4 0 1 1 16,12" },
    IconPath { u"pull", u"M12,3 L12,15 M7,10 L12,15 L17,10 M4,16 L4,21 L20,21 L20,16" },
    IconPath { u"push", u"M12,16 L12,4 M7,9 L12,4 L17,9 M4,16 L4,21 L20,21 L20,16" },
    IconPath { u"fetch", u"M7,3 L7,17 M3,13 L7,17 L11,13 M17,21 L17,7 M13,11 L17,7 L21,11" },
    IconPath { u"refresh", u"M20,8 A9,9 0 1 0 21,15 M20,3 L20,8 L15,8" },
    IconPath { u"close", u"M6,6 L18,18 M18,6 L6,18" },
    IconPath { u"file", u"M5,3 L14,3 L19,8 L19,21 L5,21 Z M14,3 L14,8 L19,8 M8,12 L16,12 M8,16 L14,16" },
    IconPath { u"history", u"M4,8 A9,9 0 1 1 3,15 M4,3 L4,8 L9,8 M12,7 L12,12 L16,14" },
    IconPath { u"search", u"M17,10 A7,7 0 1 1 3,10 A7,7 0 1 1 17,10 M15,15 L21,21" },
    IconPath { u"merge",
        u"M6,21 L6,9 A9,9 0 0 0 15,18 M9,6 A3,3 0 1 1 3,6 A3,3 0 1 1 9,6 M21,18 A3,3 0 1 1 15,18 A3,3 0 1 1 21,18" },
    IconPath { u"arrow", u"M4,12 L20,12 M14,6 L20,12 L14,18" },
    IconPath {
        u"rebase", u"M6,3 L6,21 M6,15 Q6,9 12,9 L17,9 M14,6 L17,9 L14,12 M20,15 A2,2 0 1 1 16,15 A2,2 0 1 1 20,15" },
    IconPath { u"skip", u"M5,5 L13,12 L5,19 Z M17,5 L17,19" },
    IconPath { u"swap", u"M16,3 L20,7 L16,11 M20,7 L4,7 M8,13 L4,17 L8,21 M4,17 L20,17" },
    IconPath { u"info", u"M21,12 A9,9 0 1 1 3,12 A9,9 0 1 1 21,12 M12,11 L12,16 M12,8 L12,8.2" },
    IconPath { u"warning", u"M12,3.5 L21.5,20 L2.5,20 Z M12,10 L12,14 M12,17 L12,17.2" },
    IconPath { u"blocked", u"M21,12 A9,9 0 1 1 3,12 A9,9 0 1 1 21,12 M5.6,5.6 L18.4,18.4" },
    IconPath { u"branch",
        u"M6,7 L6,17 M18,7 L18,10 Q18,13 12,13 Q6,13 6,17 M9,4 A3,3 0 1 1 3,4 A3,3 0 1 1 9,4 M9,20 A3,3 0 1 1 3,20 "
        u"A3,3 0 1 1 9,20 M21,4 A3,3 0 1 1 15,4 A3,3 0 1 1 21,4" },
    IconPath { u"plus", u"M12,5 L12,19 M5,12 L19,12" },
    IconPath { u"minus", u"M5,12 L19,12" },
    IconPath { u"grip", u"M7,8 L17,8 M7,12 L17,12 M7,16 L17,16" },
    IconPath { u"trash", u"M4,7 L20,7 M9,7 L9,4 L15,4 L15,7 M6,7 L7,20 L17,20 L18,7 M10,11 L10,16 M14,11 L14,16" },
    IconPath { u"folder", u"M3,6 L9,6 L11,9 L21,9 L21,19 L3,19 Z" },
    IconPath { u"monitor", u"M3,5 L21,5 L21,16 L3,16 Z M9,20 L15,20 M12,16 L12,20" },
    IconPath { u"cloud", u"M7,18 A4,4 0 1 1 8,10 A5,5 0 0 1 17,11 A3.5,3.5 0 1 1 17,18 Z" },
    IconPath { u"publish",
        u"M8,18 L7,18 A4,4 0 1 1 8,10 A5,5 0 0 1 17,11 A3.5,3.5 0 1 1 17,18 L16,18 M12,21 L12,12 M8.5,15.5 L12,12 "
        u"L15.5,15.5" },
    IconPath { u"globe",
        u"M21,12 A9,9 0 1 1 3,12 A9,9 0 1 1 21,12 M3,12 L21,12 M12,3 Q7.5,7.5 7.5,12 Q7.5,16.5 12,21 M12,3 Q16.5,7.5 "
        u"16.5,12 Q16.5,16.5 12,21" },
    IconPath { u"check", u"M5,12 L10,17 L19,7" },
    IconPath { u"link",
        u"M10,14 A4,4 0 0 0 15.5,14 L18,11.5 A4,4 0 0 0 12.5,6 L11,7.5 M14,10 A4,4 0 0 0 8.5,10 L6,12.5 A4,4 0 0 0 "
        u"11.5,18 L13,16.5" },
    IconPath { u"clock", u"M21,12 A9,9 0 1 1 3,12 A9,9 0 1 1 21,12 M12,7 L12,12 L16,14" },
    IconPath { u"lock", u"M6,11 L18,11 L18,21 L6,21 Z M8,11 L8,7 A4,4 0 0 1 16,7 L16,11" },
    IconPath { u"external", u"M14,4 L20,4 L20,10 M20,4 L11,13 M18,14 L18,20 L4,20 L4,6 L10,6" },
    IconPath { u"back", u"M15,5 L8,12 L15,19" },
    IconPath { u"chevron", u"M6,9 L12,15 L18,9" },
    IconPath { u"book", u"M5,4 L15,4 Q18,4 18,7 L18,20 L5,20 Z M8,8 L15,8 M8,12 L15,12" },
    IconPath { u"github",
        u"M21,12 A9,9 0 1 1 3,12 A9,9 0 1 1 21,12 M9,20 L9,16.5 Q6.5,17 5.5,14.5 M15,20 L15,16.5 Q17.5,15.5 17,11 "
        u"Q17.5,8.5 16,7 Q14.5,7.5 12,7.5 Q9.5,7.5 8,7 Q6.5,8.5 7,11 Q6.5,15.5 9,16.5" },
    IconPath { u"gitlab", u"M4,13 L12,21 L20,13 L17,4 L14,13 L10,13 L7,4 Z" },
    IconPath { u"discard", u"M9,14 L4,9 L9,4 M4,9 L15,9 A5,5 0 0 1 15,19 L10,19" },
    IconPath { u"tag", u"M3,3 L12,3 L21,12 L12,21 L3,12 Z M9,7.5 A1.5,1.5 0 1 1 6,7.5 A1.5,1.5 0 1 1 9,7.5" },
    IconPath { u"cherrypick",
        u"M10,17 A3,3 0 1 1 4,17 A3,3 0 1 1 10,17 M20,15 A3,3 0 1 1 14,15 A3,3 0 1 1 20,15 M7,14 Q8,7 14,4 M17,12 "
        u"Q16,7 14,4 M14,4 Q18,3 20,5" },
    IconPath { u"more",
        u"M6.9,12 A0.9,0.9 0 1 1 5.1,12 A0.9,0.9 0 1 1 6.9,12 M12.9,12 A0.9,0.9 0 1 1 11.1,12 A0.9,0.9 0 1 1 12.9,12 "
        u"M18.9,12 A0.9,0.9 0 1 1 17.1,12 A0.9,0.9 0 1 1 18.9,12" },
    IconPath { u"reset", u"M20,12 L8,12 M12,7 L7,12 L12,17 M4,6 L4,18" },
    IconPath { u"terminal", u"M3,5 L21,5 L21,19 L3,19 Z M7,9 L10,12 L7,15 M12,15 L17,15" },
    IconPath { u"edit", u"M4,20 L4,16 L15,5 L19,9 L8,20 Z M13,7 L17,11" },
    IconPath { u"stash", u"M3,5 L21,5 L21,9 L3,9 Z M4,9 L4,20 L20,20 L20,9 M10,13 L14,13" },
    IconPath { u"settings",
        u"M19.26,10.59 L21.95,10.95 A10,10 0 0 1 21.95,13.05 L19.26,13.41 A7.4,7.4 0 0 1 18.13,16.14 L19.77,18.29 "
        u"A10,10 0 0 1 18.29,19.77 L16.14,18.13 A7.4,7.4 0 0 1 13.41,19.26 L13.05,21.95 A10,10 0 0 1 10.95,21.95 "
        u"L10.59,19.26 A7.4,7.4 0 0 1 7.86,18.13 L5.71,19.77 A10,10 0 0 1 4.23,18.29 L5.87,16.14 A7.4,7.4 0 0 1 "
        u"4.74,13.41 L2.05,13.05 A10,10 0 0 1 2.05,10.95 L4.74,10.59 A7.4,7.4 0 0 1 5.87,7.86 L4.23,5.71 A10,10 0 0 1 "
        u"5.71,4.23 L7.86,5.87 A7.4,7.4 0 0 1 10.59,4.74 L10.95,2.05 A10,10 0 0 1 13.05,2.05 L13.41,4.74 A7.4,7.4 0 0 "
        u"1 16.14,5.87 L18.29,4.23 A10,10 0 0 1 19.77,5.71 L18.13,7.86 A7.4,7.4 0 0 1 19.26,10.59 Z M15.4,12 A3.4,3.4 "
        u"0 1 1 8.6,12 A3.4,3.4 0 1 1 15.4,12" },
};

// Reads path data: commands, numbers and flags separated by white space or commas.
class PathReader {
public:
    explicit PathReader(QStringView data)
        : data_(data)
    {
    }

    bool atEnd()
    {
        // Skipping first lets trailing blanks count as the end; otherwise parse would look for a
        // command there and reject the data.
        skipSeparators();
        return position_ >= data_.size();
    }

    // The next command letter, when one comes next.
    std::optional<QChar> command()
    {
        skipSeparators();
        // Any letter is accepted and consumed here; parse decides whether it is a command it
        // knows.
        if (position_ < data_.size() && data_[position_].isLetter())
            return data_[position_++];
        return std::nullopt;
    }

    bool atNumber()
    {
        skipSeparators();
        if (position_ >= data_.size())
            return false;
        // This only peeks at one character, so a lone sign passes here and is refused later by
        // number().
        const QChar next = data_[position_];
        return next.isDigit() || next == u'-' || next == u'+' || next == u'.';
    }

    // A number: an optional sign, digits with an optional fraction, an optional exponent; at least one digit.
    std::optional<double> number()
    {
        skipSeparators();
        const qsizetype start = position_;
        if (position_ < data_.size() && (data_[position_] == u'-' || data_[position_] == u'+'))
            ++position_;
        // The two digit counts are kept apart so that both "5." and ".5" are numbers while "." is
        // not. A second point or a sign ends the number: "1.5.5" reads as 1.5 and .5, and "10-5"
        // as 10 and -5.
        const qsizetype digitsBefore = digits();
        qsizetype digitsAfter = 0;
        if (position_ < data_.size() && data_[position_] == u'.') {
            ++position_;
            digitsAfter = digits();
        }
        if (digitsBefore + digitsAfter == 0) {
            position_ = start;
            return std::nullopt;
        }
        if (position_ < data_.size() && (data_[position_] == u'e' || data_[position_] == u'E')) {
            const qsizetype exponent = position_++;
            if (position_ < data_.size() && (data_[position_] == u'-' || data_[position_] == u'+'))
                ++position_;
            // An e without digits after it is not an exponent, so the position goes back to the
            // letter and the number ends before it: "2e" yields 2 and leaves the e to be read as a
            // command.
            if (digits() == 0)
                position_ = exponent;
        }
        bool ok = false;
        const double value = data_.sliced(start, position_ - start).toDouble(&ok);
        // A value too large for a double, such as 1e999, is refused here, which keeps infinities
        // out of the path.
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        return value;
    }

    // Separators are skipped before each number, so "3,7", "3 7" and "3-7" all make a pair. A
    // missing second number gives none without rewinding past the first; parse gives up at that
    // point, so the lost position does not matter.
    std::optional<QPointF> point()
    {
        const std::optional<double> x = number();
        if (!x)
            return std::nullopt;
        const std::optional<double> y = number();
        if (!y)
            return std::nullopt;
        return QPointF(*x, *y);
    }

    // An arc flag: a single 0 or 1.
    std::optional<bool> flag()
    {
        skipSeparators();
        // Taking a single character matters where flags are packed together: "0110,5" is the flags
        // 0 and 1 followed by the point 10,5, which number() would swallow as 110 after the first
        // digit.
        if (position_ < data_.size() && (data_[position_] == u'0' || data_[position_] == u'1'))
            return data_[position_++] == u'1';
        return std::nullopt;
    }

private:
    void skipSeparators()
    {
        while (position_ < data_.size() && (data_[position_].isSpace() || data_[position_] == u','))
            ++position_;
    }

    qsizetype digits()
    {
        const qsizetype start = position_;
        while (position_ < data_.size() && data_[position_].isDigit())
            ++position_;
        return position_ - start;
    }

    // The reader holds a view and no copy, so the text must outlive it. The position only grows,
    // except where number() rewinds.
    QStringView data_;
    qsizetype position_ = 0;
};

// The signed angle from one vector to another, in radians.
double angleBetween(QPointF from, QPointF to)
{
    // The cross product over the dot product gives a result from -pi to pi, whatever the lengths
    // of the vectors. From (1,0) to (0,1) it is pi/2, which is clockwise on screen because y grows
    // downwards.
    return std::atan2(from.x() * to.y() - from.y() * to.x(), from.x() * to.x() + from.y() * to.y());
}

// An elliptical arc of the SVG path language from the path's current point, as cubic curves of at most a quarter
// turn each: the end points and flags become a centre, radii and angles, then the angle range is split.
void arcTo(QPainterPath& path, double rx, double ry, double rotationDegrees, bool large, bool sweep, QPointF to)
{
    const QPointF from = path.currentPosition();
    // An arc back to its own start has no defined centre and draws nothing. That is why the
    // circles in the table are two half arcs, such as 21,12 to 3,12 and back.
    if (from == to)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    // A zero radius means a straight line in SVG, and leaving here also keeps the divisions by rx
    // and ry below valid.
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return;
    }
    const double phi = rotationDegrees * std::numbers::pi / 180;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double halfX = (from.x() - to.x()) / 2;
    const double halfY = (from.y() - to.y()) / 2;
    // Half the chord is turned into the ellipse's own axes with the chord's midpoint as origin.
    // The start is then (x1, y1) and the end is (-x1, -y1).
    const double x1 = cosPhi * halfX + sinPhi * halfY;
    const double y1 = -sinPhi * halfX + cosPhi * halfY;
    // Radii too small for the two points grow until the arc reaches.
    const double reach = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Radii of 1 between points 10 apart on the x axis give a reach of 25, so both grow by 5 to
    // span the chord exactly. This must happen before the centre is worked out, which uses the
    // enlarged radii.
    if (reach > 1) {
        rx *= std::sqrt(reach);
        ry *= std::sqrt(reach);
    }
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // When the radii just span the chord the numerator is 0 in theory but may round to slightly
    // below it; the clamp keeps the square root from giving NaN.
    double factor = denominator > 0 ? std::sqrt(std::max(0.0, numerator / denominator)) : 0;
    // Two ellipses of these radii pass through both points, one centre on either side of the
    // chord. The sign picks the one whose arc matches the pair of flags.
    if (large == sweep)
        factor = -factor;
    const double centreX1 = factor * rx * y1 / ry;
    const double centreY1 = -factor * ry * x1 / rx;
    const double centreX = cosPhi * centreX1 - sinPhi * centreY1 + (from.x() + to.x()) / 2;
    const double centreY = sinPhi * centreX1 + cosPhi * centreY1 + (from.y() + to.y()) / 2;
    const QPointF startVector((x1 - centreX1) / rx, (y1 - centreY1) / ry);
    const QPointF endVector((-x1 - centreX1) / rx, (-y1 - centreY1) / ry);
    const double start = angleBetween(QPointF(1, 0), startVector);
    double turn = angleBetween(startVector, endVector);
    // The measured angle is the short way round, while sweep demands a direction: positive when
    // set, negative when not. With sweep set, -pi/2 becomes 3 pi/2, the long way round.
    if (!sweep && turn > 0)
        turn -= 2 * std::numbers::pi;
    else if (sweep && turn < 0)
        turn += 2 * std::numbers::pi;

    const auto pointAt = [&](double angle) {
        return QPointF(centreX + rx * std::cos(angle) * cosPhi - ry * std::sin(angle) * sinPhi,
            centreY + rx * std::cos(angle) * sinPhi + ry * std::sin(angle) * cosPhi);
    };
    // The derivative of pointAt by angle, left unnormalised so that multiplying by the handle
    // gives the control point's distance directly.
    const auto tangentAt = [&](double angle) {
        return QPointF(-rx * std::sin(angle) * cosPhi - ry * std::cos(angle) * sinPhi,
            -rx * std::sin(angle) * sinPhi + ry * std::cos(angle) * cosPhi);
    };
    // The small subtraction keeps rounding from adding a piece: a half turn divided by pi/2 may
    // come out a hair above 2 and must still give 2 segments. At least one segment keeps the
    // division below valid.
    const int segments = std::max(1, static_cast<int>(std::ceil(std::abs(turn) / (std::numbers::pi / 2) - 1e-9)));
    const double step = turn / segments;
    // The usual handle length for approximating an arc by a cubic, about 0.5523 for a quarter
    // turn. It takes the sign of step, so the control points also lie the right way for a negative
    // turn.
    const double handle = 4.0 / 3.0 * std::tan(step / 4);
    for (int segment = 0; segment < segments; ++segment) {
        const double a1 = start + segment * step;
        const double a2 = a1 + step;
        const QPointF p1 = pointAt(a1);
        // The last piece ends on the requested point itself, not on the computed one, so rounding
        // does not shift where the next command starts.
        const QPointF p2 = segment + 1 == segments ? to : pointAt(a2);
        path.cubicTo(p1 + handle * tangentAt(a1), pointAt(a2) - handle * tangentAt(a2), p2);
    }
}

// The names are kept in a list as well because QHash has no useful order. The fallback is its own
// member so that get can return a reference to it.
struct Vocabulary {
    QHash<QString, QPainterPath> paths;
    QStringList names;
    QPainterPath file;
};

const Vocabulary& vocabulary()
{
    // Initialising a function-local static is thread-safe in C++: when several threads arrive
    // first, one builds the table and the others wait.
    static const Vocabulary built = [] {
        Vocabulary table;
        for (const IconPath& icon : iconPaths) {
            const QString name = icon.name.toString();
            // An entry that fails to parse is stored as an empty path under its name, so contains
            // still reports it and get returns the empty path, not the fallback.
            table.paths.insert(name, IconGeometry::parse(icon.data).value_or(QPainterPath()));
            table.names.append(name);
        }
        table.file = table.paths.value(QStringLiteral("file"));
        return table;
    }();
    return built;
}

} // namespace

const QPainterPath& IconGeometry::get(QStringView name)
{
    const Vocabulary& table = vocabulary();
    // The temporary key is needed just for the search; the reference returned below points into
    // the static table and stays valid after the call.
    const auto found = table.paths.constFind(name.toString());
    return found != table.paths.cend() ? *found : table.file;
}

bool IconGeometry::contains(QStringView name)
{
    // An unknown name gets a path from get all the same, so this is how a caller tells a real
    // match from the fallback.
    return vocabulary().paths.contains(name.toString());
}

QStringList IconGeometry::names()
{
    return vocabulary().names;
}

std::optional<QPainterPath> IconGeometry::parse(QStringView data)
{
    PathReader reader(data);
    QPainterPath path;
    QPointF figureStart;
    // The command whose arguments come next: the null character before the first and after a Z.
    QChar current;
    bool drawn = false;
    while (!reader.atEnd()) {
        // Numbers without a letter repeat the previous command, so "L1,1 2,2" draws two lines.
        // Numbers before the first letter, or a character that can start neither, make the data
        // malformed.
        if (const std::optional<QChar> letter = reader.command())
            current = *letter;
        else if (current.isNull() || !reader.atNumber())
            return std::nullopt;
        const QChar command = current.toUpper();
        const bool relative = current.isLower();
        // The origin is read once, before the command draws, so every point of a relative Q or C
        // is measured from where the command began and not from its control points.
        const QPointF origin = relative ? path.currentPosition() : QPointF();
        const auto offset = [&](QPointF point) { return relative ? point + origin : point; };
        if (command == u'Z') {
            path.closeSubpath();
            // closeSubpath leaves QPainterPath's current point at 0,0, whereas SVG continues from
            // the start of the closed figure. With the move, "M3,7 L9,7 Z l1,0" goes on from 3,7
            // to 4,7.
            path.moveTo(figureStart);
            // Z takes no arguments: numbers after it need a command of their own.
            current = QChar();
            continue;
        }
        if (command == u'M' || command == u'L') {
            const std::optional<QPointF> point = reader.point();
            if (!point)
                return std::nullopt;
            if (command == u'M') {
                path.moveTo(offset(*point));
                // Reading the position back from the path gives absolute coordinates for a
                // relative move too, which is what Z needs later.
                figureStart = path.currentPosition();
                // Further pairs after a move are lines.
                current = relative ? QChar(u'l') : QChar(u'L');
            } else {
                path.lineTo(offset(*point));
                drawn = true;
            }
        } else if (command == u'H' || command == u'V') {
            const std::optional<double> value = reader.number();
            if (!value)
                return std::nullopt;
            // Starting from the current point keeps the other coordinate: "M3,12 h5" ends at 8,12.
            QPointF point = path.currentPosition();
            if (command == u'H')
                point.setX(relative ? point.x() + *value : *value);
            else
                point.setY(relative ? point.y() + *value : *value);
            path.lineTo(point);
            drawn = true;
        } else if (command == u'Q') {
            const std::optional<QPointF> control = reader.point();
            // Later arguments are read only if the earlier ones succeeded, so checking the last
            // one covers the whole command.
            const std::optional<QPointF> end = control ? reader.point() : std::nullopt;
            if (!end)
                return std::nullopt;
            path.quadTo(offset(*control), offset(*end));
            drawn = true;
        } else if (command == u'C') {
            const std::optional<QPointF> first = reader.point();
            const std::optional<QPointF> second = first ? reader.point() : std::nullopt;
            const std::optional<QPointF> end = second ? reader.point() : std::nullopt;
            if (!end)
                return std::nullopt;
            path.cubicTo(offset(*first), offset(*second), offset(*end));
            drawn = true;
        } else if (command == u'A') {
            const std::optional<double> rx = reader.number();
            const std::optional<double> ry = rx ? reader.number() : std::nullopt;
            const std::optional<double> rotation = ry ? reader.number() : std::nullopt;
            // The flags go through flag() and not number(), and the radii and rotation are sizes,
            // so the relative offset applies to the end point alone.
            const std::optional<bool> large = rotation ? reader.flag() : std::nullopt;
            const std::optional<bool> sweep = large ? reader.flag() : std::nullopt;
            const std::optional<QPointF> end = sweep ? reader.point() : std::nullopt;
            if (!end)
                return std::nullopt;
            arcTo(path, *rx, *ry, *rotation, *large, *sweep, offset(*end));
            drawn = true;
        } else {
            // Other letters, including the smooth curves S and T of SVG, reject the whole string
            // and not just their own part.
            return std::nullopt;
        }
    }
    // Moves and closes do not count as drawing, so "M3,3" or "M3,3 Z" gives none, as empty text
    // does.
    if (!drawn)
        return std::nullopt;
    return path;
}

} // namespace Orvo::Desktop
