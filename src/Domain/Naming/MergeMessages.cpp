#include "Domain/Naming/MergeMessages.h"

#include "Domain/Common/TextEnds.h"

#include <QList>

#include <climits>

namespace Orvo::Domain::MergeMessages {

namespace {

// The space after the comment prefix belongs to these texts and not to the prefix: in "#
// Conflicts:" the prefix is "#".
constexpr QStringView conflictHeading = u" Conflicts:";
constexpr QStringView scissors = u" ------------------------ >8 ------------------------";
constexpr QStringView combinationStart = u" This is a combination of ";
constexpr QStringView combinationEnd = u" commits.";
constexpr QStringView firstKept = u" This is the 1st commit message:";
constexpr QStringView firstSkipped = u" The 1st commit message will be skipped:";
constexpr QStringView keptStart = u" This is the commit message #";
constexpr QStringView keptEnd = u":";
constexpr QStringView skippedStart = u" The commit message #";
constexpr QStringView skippedEnd = u" will be skipped:";
constexpr QStringView markers[] = { u" amend!", u" squash!", u" fixup!" };

// The text with the carriage returns that end each line left out: "\r\n", "\r\r\n" ... become "\n". A carriage
// return inside a line is the line's own.
QString withLineFeedEnds(QStringView text)
{
    QString result;
    result.reserve(text.size());
    qsizetype done = 0;
    for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', at + 1)) {
        qsizetype end = at;
        // Stopping at done keeps the search for carriage returns inside the current line.
        while (end > done && text.at(end - 1) == u'\r')
            --end;
        result.append(text.mid(done, end - done)).append(u'\n');
        done = at + 1;
    }
    result.append(text.mid(done));
    return result;
}

// The decimal number between a fixed start and end of a text; leading zeros only when allowed.
std::optional<int> numberBetween(QStringView text, QStringView start, QStringView end, bool leadingZeros)
{
    // The text must be longer than both fixed parts together, which leaves at least one character
    // for front() and keeps start and end from overlapping.
    if (text.size() <= start.size() + end.size() || !text.startsWith(start) || !text.endsWith(end))
        return std::nullopt;
    const QStringView digits = text.mid(start.size(), text.size() - start.size() - end.size());
    if (!leadingZeros && digits.front() == u'0')
        return std::nullopt;
    qint64 value = 0;
    for (const QChar digit : digits) {
        const char16_t unit = digit.unicode();
        if (unit < u'0' || unit > u'9')
            return std::nullopt;
        value = value * 10 + (unit - u'0');
        // Checked after each digit, so value is at most INT_MAX before the next multiplication and
        // cannot overflow 64 bits.
        if (value > INT_MAX)
            return std::nullopt;
    }
    return static_cast<int>(value);
}

// What one line of a folded squash message is, for the comment prefix of that message.
struct LineKind {
    int heading = 0; // the commit message number of a heading, 0 for any other line
    bool kept = false;
    int count = 0; // N of a combination line, 0 for any other line
};

// The numbered forms count only above 1, because message 1 has its own wording. With prefix "#",
// "# This is the commit message #3:" gives heading 3 and kept, while the same line with "#1:" or
// "#03:" is an ordinary one. A combination count may have leading zeros, so "02" reads as 2.
LineKind classify(QStringView line, QStringView prefix)
{
    LineKind kind;
    if (!line.startsWith(prefix))
        return kind;
    const QStringView rest = line.mid(prefix.size());
    if (rest == firstKept) {
        kind.heading = 1;
        kind.kept = true;
    } else if (rest == firstSkipped) {
        kind.heading = 1;
    } else if (const auto kept = numberBetween(rest, keptStart, keptEnd, false); kept && *kept > 1) {
        kind.heading = *kept;
        kind.kept = true;
    } else if (const auto skipped = numberBetween(rest, skippedStart, skippedEnd, false); skipped && *skipped > 1) {
        kind.heading = *skipped;
    } else if (const auto count = numberBetween(rest, combinationStart, combinationEnd, true); count && *count > 1) {
        kind.count = *count;
    }
    return kind;
}

// One open combination nested in a kept message: the heading number expected next, and how many it has.
struct Nesting {
    qint64 current = 1;
    qint64 total = 0;
};

// Moves on to the next heading of the innermost combination; a finished one is dropped.
void advance(QList<Nesting>& stack)
{
    // The stack must not be empty. With a total of 3, current goes from 1 to 2 to 3, and the third
    // call removes the entry.
    const Nesting top = stack.takeLast();
    if (top.current < top.total)
        stack.append(Nesting { top.current + 1, top.total });
}

// Walks the lines of one squash message. It holds a reference to the list and a view of the
// prefix, so both must outlive the object.
class Folding {
public:
    Folding(const QStringList& lines, QStringView prefix)
        : lines_(lines)
        , prefix_(prefix)
    {
        kinds_.reserve(lines.size());
        for (const QString& line : lines)
            kinds_.append(classify(line, prefix));
    }

    std::optional<QString> text()
    {
        if (kinds_.at(1).heading != 1)
            return std::nullopt;
        answerRepeats();

        qint64 expected = 1;
        bool keeping = false;
        bool afterHeading = false;
        bool dropping = false;
        QList<Nesting> stack;
        QStringList output;
        for (qsizetype index = 1; index < lines_.size(); ++index) {
            const QString& line = lines_.at(index);
            const LineKind& kind = kinds_.at(index);
            const bool matched = kind.heading == expected;
            // repeats_ is indexed by the line after a heading, hence index + 1.
            const bool real = matched && !repeats_.at(index + 1);
            // A heading not known to be top-level goes to the innermost open combination if that
            // one waits for its number. Ordinary lines have heading 0 and cannot match, as current
            // starts at 1.
            if (!real && !stack.isEmpty() && kind.heading == stack.last().current) {
                if (lacksItsLastHeadings(stack, index))
                    stack.removeLast();
                advance(stack);
                keeping = kind.kept;
                afterHeading = true;
                continue;
            }
            if (matched) {
                keeping = kind.kept;
                afterHeading = true;
                // A real top-level heading ends the embedded text before it, so combinations still
                // open are given up.
                if (real)
                    stack.clear();
                ++expected;
                continue;
            }
            if (keeping) {
                // The embedded combination line itself is left out of the text, and its own
                // headings are expected from 1 on.
                if (const auto count = opens(index)) {
                    stack.append(Nesting { 1, *count });
                    continue;
                }
            }
            // The first non-empty line after a heading is the subject. When it is commented out
            // with a marker, as in "# fixup! Typo", it is dropped together with the lines after
            // it, up to and including the next blank one.
            if (afterHeading && !line.isEmpty()) {
                dropping = startsWithMarker(line);
                afterHeading = false;
            }
            if (dropping) {
                dropping = !line.trimmed().isEmpty();
            } else if (keeping) {
                // An empty line is added only after a non-empty one, so the text never starts with
                // one and a run of them shrinks to one.
                if (!line.isEmpty() || (!output.isEmpty() && !output.last().isEmpty()))
                    output.append(line);
            }
        }
        QString text = output.join(u'\n');
        while (text.endsWith(u'\n'))
            text.chop(1);
        return text;
    }

    // The bounds are tested first because the other conditions read up to two lines ahead.
    std::optional<int> opens(qsizetype index) const
    {
        if (index < 0 || index + 2 >= lines_.size() || kinds_.at(index + 1).heading != 1
            || !lines_.at(index + 2).isEmpty() || kinds_.at(index).count == 0)
            return std::nullopt;
        return kinds_.at(index).count;
    }

private:
    bool startsWithMarker(QStringView line) const
    {
        if (!line.startsWith(prefix_))
            return false;
        const QStringView rest = line.mid(prefix_.size());
        for (const QStringView marker : markers) {
            if (rest.startsWith(marker))
                return true;
        }
        return false;
    }

    // Whether the heading just before each start belongs to embedded text rather than to the top-level
    // sequence. The answer for a start depends only on the heading line before it, and each answer needs
    // only answers for later starts, so they are worked out from the end without recursion.
    void answerRepeats()
    {
        // One slot more than there are lines, because a heading on the last line has its start at
        // lines_.size().
        repeats_.fill(false, lines_.size() + 1);
        for (qsizetype start = lines_.size(); start >= 1; --start) {
            const LineKind& heading = kinds_.at(start - 1);
            if (heading.heading > 0)
                repeats_[start] = repeatsFrom(start, heading.heading, heading.kept);
        }
    }

    // Scans on from a heading for a sign that its numbering was not the top-level one: the same
    // number again or, within kept text, a number from 2 up that was already passed. With kept
    // headings 1, 2, 3, 2, 3 the first 2 is followed by another 2 and gives true; the last 2 is
    // followed only by 3 and gives false.
    bool repeatsFrom(qsizetype start, qint64 number, bool kept) const
    {
        qint64 next = number + 1;
        bool keeping = kept;
        QList<Nesting> stack;
        for (qsizetype index = start; index < lines_.size(); ++index) {
            const LineKind& kind = kinds_.at(index);
            if (!stack.isEmpty() && kind.heading == stack.last().current) {
                keeping = kind.kept;
                // The heading fits the open combination. It counts as the next one of the outer
                // sequence only if its number is also next there and its own answer, already
                // worked out, is not a repeat.
                if (stack.last().current != next || repeats_.at(index + 1))
                    advance(stack);
                else
                    ++next;
            } else if (kind.heading == number) {
                return true;
            } else if (kind.heading != 0 && kind.heading == next) {
                keeping = kind.kept;
                ++next;
            } else if (keeping) {
                if (const auto count = opens(index))
                    stack.append(Nesting { 1, *count });
                else if (kind.heading >= 2 && kind.heading <= next - 1)
                    return true;
            }
        }
        return false;
    }

    // A nested combination inside a nested combination that ends before its last heading: the next heading
    // after this line continues the enclosing one rather than repeating the current number.
    bool lacksItsLastHeadings(const QList<Nesting>& stack, qsizetype index) const
    {
        if (stack.size() < 2)
            return false;
        const Nesting& top = stack.last();
        const Nesting& below = stack.at(stack.size() - 2);
        // Both levels must wait for the same number. Say the enclosing one waits for 2 of 3 and
        // the inner one for 2 of 2: if a 3 follows before another 2, the present heading 2 belongs
        // to the enclosing one, and text() drops the inner entry.
        if (top.current != top.total || top.current != below.current)
            return false;
        const qint64 number = top.current;
        for (qsizetype later = index + 1; later < lines_.size(); ++later) {
            const int heading = kinds_.at(later).heading;
            if (heading == number)
                return false;
            if (heading == number + 1)
                return true;
        }
        return false;
    }

    const QStringList& lines_;
    QStringView prefix_;
    QList<LineKind> kinds_;
    QList<bool> repeats_;
};

} // namespace

QString clean(QStringView message)
{
    QString text = withLineFeedEnds(message);
    // Done before the split: a final line feed would yield an empty last line, and
    // withoutConflictList() would then not recognise the list.
    text.truncate(TextEnds::trimmedEnd(text));
    const QStringList lines = withoutConflictList(text.split(u'\n'));
    // A squash message whose messages are all skipped gives an empty text, which is returned as it
    // is.
    if (auto result = folded(lines))
        return *result;
    QString joined = lines.join(u'\n');
    // Cutting the conflict list can leave the blank line above it at the end, so the end is
    // trimmed again.
    joined.truncate(TextEnds::trimmedEnd(joined));
    return joined;
}

QStringList withoutConflictList(const QStringList& lines)
{
    // Searched from the end, so an earlier "Conflicts:" line in the message itself is not taken
    // for the list.
    qsizetype heading = lines.size() - 1;
    while (heading >= 0 && !lines.at(heading).endsWith(conflictHeading))
        --heading;
    if (heading < 0 || heading == lines.size() - 1)
        return lines;
    const QString prefix = lines.at(heading).chopped(conflictHeading.size());
    const QString listed = prefix + u'\t';
    for (qsizetype index = heading + 1; index < lines.size(); ++index) {
        if (!lines.at(index).startsWith(listed))
            return lines;
    }
    qsizetype cut = heading;
    // The scissors line is looked for exactly four lines above the heading; when it is there, the
    // lines between go as well.
    if (heading >= 4 && lines.at(heading - 4) == prefix + scissors.toString())
        cut = heading - 4;
    return lines.mid(0, cut);
}

std::optional<QString> folded(const QStringList& lines)
{
    if (lines.size() < 2)
        return std::nullopt;
    // Position 0 would mean an empty comment prefix, and then ordinary text could pass for
    // headings. For "# This is a combination of 3 commits." the position is 1 and the prefix "#".
    const qsizetype at = lines.at(0).indexOf(combinationStart);
    if (at <= 0)
        return std::nullopt;
    const QString prefix = lines.at(0).left(at);
    return Folding(lines, prefix).text();
}

Heading keeps(QStringView line, QStringView prefix, int number)
{
    const LineKind kind = classify(line, prefix);
    // Ordinary lines have heading 0, so without the first test a number of 0 would match them.
    if (number < 1 || kind.heading != number)
        return {};
    return Heading { true, kind.kept };
}

std::optional<int> commitCount(QStringView line, QStringView prefix)
{
    const LineKind kind = classify(line, prefix);
    return kind.count > 0 ? std::optional<int>(kind.count) : std::nullopt;
}

std::optional<int> opens(const QStringList& lines, qsizetype index, QStringView prefix)
{
    // The same test as in Folding, but it classifies just the two lines it needs.
    if (index < 0 || index + 2 >= lines.size() || classify(lines.at(index + 1), prefix).heading != 1
        || !lines.at(index + 2).isEmpty())
        return std::nullopt;
    return commitCount(lines.at(index), prefix);
}

} // namespace Orvo::Domain::MergeMessages
