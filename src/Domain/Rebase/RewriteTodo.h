#pragma once

#include "Domain/Rebase/RebaseCommit.h"
#include "Domain/Rebase/RewriteScript.h"
#include "Domain/Rebase/RewriteStep.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// git's interactive rebase todo format, both ways: the prepared todo and message files of a history rewrite,
// and the todo and "done" files git keeps while a rebase runs. A null text counts as empty wherever a todo or
// a current-fixups text is read.
namespace RewriteTodo {

// One todo line read back. A line without one has every part null.
struct Entry {
    QString verb;
    // The word after the verb when it starts with "-" (such as "-C" after "fixup"); empty otherwise.
    QString option;
    QString id;
    QString subject;

    bool operator==(const Entry& other) const = default;
};

// The todo text and the message files of a plan. Message k (counted from 1) is the file k + ".txt" in the plan
// folder; the todo amends a group's commit with it by an exec line. Throws FormatException when a step's id is
// not a commit id or abbreviation, and ArgumentException when the folder holds a line break or a NUL character.
RewriteScript forPlan(const QList<RewriteStep>& plan, const QString& folder);

// The sequence-editor command that copies the prepared todo file over git's own. Throws ArgumentException when
// the path holds a line break or a NUL character.
QString editor(const QString& todoPath);

// The text in single quotes for a POSIX shell, each single quote in it written as '\''.
QString quoted(const QString& text);

// The text with every control character (U+0000 to U+001F, U+007F to U+009F) replaced by a space.
QString oneLine(const QString& text);

// The commit steps of a todo text.
QList<RebaseCommit> parse(const QString& todo);

// The entries of a todo text that name a commit; exec, label, break and comment lines give none.
QList<Entry> commits(const QString& todo);

// The first entry that is not a drop; an entry with every part null when there is none.
Entry firstReplayed(const QString& todo);

// The next step to replay is a squash (or a fixup with "-C" or "-c") while the commits folded so far (git's
// "current-fixups" text) hold a squash, so the combined message would show that message again.
bool repeatsMessage(const QString& todo, const QString& fixups);

// The next step to replay is a squash or fixup of the commit that the last line of the current-fixups text names.
bool foldsAgain(const QString& todo, const QString& fixups);

// The last line of a todo or "done" text that is neither empty nor a comment, trimmed; the empty text when there
// is none.
QString lastStep(const QString& text);

// A todo and "done" pair with the last step of done put back at the head of the todo, as git puts back a step it
// has to replay; a step git already put back there (the todo starts with it) only leaves done.
struct Replay {
    QString todo;
    QString done;
    // The number of steps left in done.
    int linesDone = 0;

    bool operator==(const Replay& other) const = default;
};
Replay replayLast(const QString& todo, const QString& done);

// Where the message the plan gives a step comes from: the message file of a rewrite's amend line, else the
// commit whose message git keeps for it (the step's own, or for a fold the commit its group starts with).
struct StepMessage {
    QString commit;
    std::optional<QString> file;

    bool operator==(const StepMessage& other) const = default;
};
// For the step git recorded last as done; absent when that step makes no commit of its own (an exec, a break).
std::optional<StepMessage> stepMessage(const QString& done, const QString& todo);

// The message file a rewrite's amend line (an exec line of forPlan) names; absent for any other line.
std::optional<QString> amendMessageFile(const QString& line);

} // namespace RewriteTodo

} // namespace Orvo::Domain
