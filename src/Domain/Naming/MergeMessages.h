#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace Orvo::Domain::MergeMessages {

// Turns a message that git left for a stopped merge, cherry-pick or rebase into the text proposed in the
// message box: without git's commented list of conflicted files (and the scissors block above it), and, for a
// folded squash message, only the kept commit messages without git's headings and without the subjects of
// "fixup!", "squash!" and "amend!" commits. Lines end in "\n" alone: the carriage returns right before a line
// feed go ("\r\n" and "\r\r\n" become "\n"), one inside a line stays; trailing white space goes.
QString clean(QStringView message);

// The lines before git's commented conflict list, or all lines when the last "Conflicts:" heading is not
// followed only by the comment prefix and a tab.
QStringList withoutConflictList(const QStringList& lines);

// The kept messages of a folded squash message (line 0 the combination line, line 1 the first heading); absent
// when the lines are not one.
std::optional<QString> folded(const QStringList& lines);

// Whether a line is the heading of commit message n with comment prefix P, and whether it keeps that message.
struct Heading {
    bool matched = false;
    bool kept = false;
    bool operator==(const Heading& other) const = default;
};
Heading keeps(QStringView line, QStringView prefix, int number);

// N of P + " This is a combination of N commits." when N is a decimal number greater than 1.
std::optional<int> commitCount(QStringView line, QStringView prefix);

// N when line i is a combination line directly followed by a heading of message 1 and an empty line.
std::optional<int> opens(const QStringList& lines, qsizetype index, QStringView prefix);

} // namespace Orvo::Domain::MergeMessages
