/*
 * Turns the output of a refused or interrupted branch command into the message the user sees. The
 * output is matched against a phrase table, and for the two sentences about files in the way the
 * names git listed are added. On top of that, unchanged() builds the whole result, and
 * afterPutBack() uses it only when the working files are back as they were found. The full output
 * stays in the details of a rejection, so a shortened list loses nothing.
 */
#include "Infrastructure/Git/Branches/BranchFailureText.h"

#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Infrastructure/Git/Diagnostics/GitFailureText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"

#include <QStringList>

#include <algorithm>

namespace Orvo::Infrastructure::BranchFailureText {

using Domain::GitWriteOutcome;
using Domain::GitWriteResult;

namespace {

// The table and explain() share this one text: explain() recognises the case by comparing
// sentences, so a separately worded copy would lose the file list.
const QString& untrackedInTheWay()
{
    static const QString text = QStringLiteral(
        "Git kept the current branch: untracked files listed below would be overwritten by the branch's own. Move or "
        "remove them, or stash them with \"Include untracked files\", then switch again.");
    return text;
}

const QString& localChangesInTheWay()
{
    static const QString text = QStringLiteral("Git kept the current branch: your local changes to the listed files "
                                               "would be overwritten. Commit or stash them, then switch again.");
    return text;
}

// The most files named under a sentence; the rest are counted and stay in the details.
constexpr qsizetype namedAtMost = 10;

// The first phrase contains "would be overwritten", which the row for local changes also lists, so
// the more specific untracked rows stand ahead of it. Keep that order when adding rows.
const GitFailureTable& failures()
{
    const QString& untracked = untrackedInTheWay();
    static const GitFailureTable table {
        { .phrases = { QStringLiteral("untracked working tree files would be overwritten") }, .sentence = untracked },
        { .phrases = { QStringLiteral("would lose untracked files") }, .sentence = untracked },
        { .phrases = { QStringLiteral("would be overwritten"), QStringLiteral("commit your changes or stash them") },
            .sentence = localChangesInTheWay() },
        { .phrases = { QStringLiteral("used by worktree") },
            .sentence = QStringLiteral("Git kept the current branch: the branch you chose is checked out in another "
                                       "worktree. Switch that worktree to another branch or remove it, then switch "
                                       "again.") },
        { .phrases = { QStringLiteral("already exists") },
            .sentence
            = QStringLiteral("A branch with this name already exists. Choose another name or switch to it.") },
        { .phrases = { QStringLiteral("index.lock") },
            .sentence = QStringLiteral("The Git index is locked. If a Git program is still running, wait for it to "
                                       "finish; if none is, an interrupted one left index.lock in the repository's Git "
                                       "folder: remove that file, then try again.") },
    };
    return table;
}

// The files git lists, one a line after a tab, under its lines that end with ":": those of the untracked lists, or
// those of the others.
QStringList listedFiles(const QString& output, bool untracked)
{
    // For "The following untracked working tree files would be overwritten by checkout:", then a
    // tab and "a.txt", then "Please move or remove them", the heading opens the list, "a.txt" is
    // taken without its tab, and the last line closes the list. With untracked false the same
    // heading does not open it and the result is empty.
    QStringList files;
    bool inList = false;
    for (const QStringView line : QStringView(output).split(u'\n')) {
        if (line.startsWith(u'\t')) {
            if (inList)
                files.append(line.mid(1).toString());
            continue;
        }
        // Each line without a leading tab decides afresh, so output holding both kinds of list
        // gives only the files of the kind asked for.
        inList = line.endsWith(u':') && line.contains(u"untracked", Qt::CaseInsensitive) == untracked;
    }
    return files;
}

// The sentence, then the files it speaks of, one a line.
QString withListedFiles(const QString& sentence, const QStringList& files)
{
    if (files.isEmpty())
        return sentence;
    QString text = sentence;
    // The smaller of the two counts is taken because first() must not be asked for more entries
    // than the list has.
    for (const QString& file : files.first(std::min(files.size(), namedAtMost)))
        text += u'\n' + file;
    // With 12 files, ten are named and the last line reads "and 2 more (see Details)"; with
    // exactly ten there is no such line.
    if (files.size() > namedAtMost)
        text += QStringLiteral("\nand %1 more (see Details)").arg(files.size() - namedAtMost);
    return text;
}

} // namespace

QString explain(const GitResult& result)
{
    const QString output = GitOutputText::details(result);
    // Works on the redacted details text, the same text that unchanged() attaches, so sentence and
    // details agree. Output that matches no row gets the general sentence.
    const QString sentence = GitFailureText::classify(
        output, failures(), QStringLiteral("Git could not complete the branch operation. Review the details below."));
    if (sentence == untrackedInTheWay())
        return withListedFiles(sentence, listedFiles(output, true));
    if (sentence == localChangesInTheWay())
        return withListedFiles(sentence, listedFiles(output, false));
    return sentence;
}

bool cutShort(const std::optional<GitResult>& result, const std::exception_ptr& failure)
{
    // Wider than the test in unchanged(): a result that ended by a signal counts here, while there
    // it is still explained from its output.
    return failure != nullptr || !result || result->endedBySignal();
}

GitWriteResult unchanged(
    const std::optional<GitResult>& result, const std::exception_ptr& failure, const QString& message)
{
    // Tested first because the result is dereferenced below; a failure takes precedence even when
    // a result is present.
    if (failure || !result)
        return GitWriteResult { .outcome = GitWriteOutcome::Cancelled, .message = message };
    return GitWriteResult::rejected(explain(*result), GitOutputText::details(*result));
}

GitWriteResult afterPutBack(const WorkingFiles::PutBack& putBack, const std::optional<GitResult>& result,
    const std::exception_ptr& failure, const QString& message, GitWriteResult otherwise)
{
    // Only a working tree that reads as it was found allows the claim that nothing changed;
    // otherwise the caller's prepared answer is used.
    GitWriteResult answer = putBack.asFound() ? unchanged(result, failure, message) : std::move(otherwise);
    const QString said = WorkingFiles::describe(putBack, Domain::WriteOutcomeText::workingFilesLeft());
    // The put-back report goes ahead of git's output, where it is seen first. Blank details are
    // replaced rather than joined, which avoids a dangling line break.
    if (!said.isEmpty())
        answer.details = answer.details.trimmed().isEmpty() ? said : said + u'\n' + answer.details;
    return answer;
}

} // namespace Orvo::Infrastructure::BranchFailureText
