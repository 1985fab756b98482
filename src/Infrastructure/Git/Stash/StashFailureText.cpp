/*
 * Chooses the sentence shown when git refuses a stash operation. explain() reduces the result to
 * its output text and matches that against an ordered table of phrases, with general() as the
 * answer when no row fits. The texts and the table are built on first use and then shared.
 */
#include "Infrastructure/Git/Stash/StashFailureText.h"

#include "Infrastructure/Git/Diagnostics/GitFailureText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure::StashFailureText {

namespace {

const QString& general()
{
    static const QString text = u"Git could not complete the stash operation. Review the details below."_s;
    return text;
}

// Rows in this order: a text with both "Permission denied" and "unable to index file" gets the general sentence.
const GitFailureTable& failureTable()
{
    // The row for untracked files has to stay ahead of the next one: its phrase contains "would be
    // overwritten", so in the other order the advice about local changes would be given for
    // untracked files.
    static const GitFailureTable table {
        { { u"untracked working tree files would be overwritten"_s },
            u"Git kept the working tree: untracked files listed below would be overwritten by files from the stash. "
            u"Move or remove them, then apply again."_s },
        { { u"would be overwritten"_s, u"commit your changes or stash them"_s },
            u"Git kept the working tree: local changes to the listed files would be overwritten. Commit or stash "
            u"them first."_s },
        { { u"already exists"_s }, untrackedAlreadyExist() },
        { { u"index.lock"_s, u"could not write index"_s },
            u"The Git index is locked. If a Git program is still running, wait for it to finish; if none is, an "
            u"interrupted one left index.lock in the repository's Git folder: remove that file, then try again."_s },
        { { u"Permission denied"_s }, general() },
        { { u"unable to index file"_s },
            u"Nothing was stashed: Git cannot keep the untracked file named below in a stash, and stashing would "
            u"delete it. Rename or move the file, or turn off \"Include untracked files\"."_s },
    };
    return table;
}

} // namespace

// Shared between the table and StashWriter::judgeApply, which compares explain()'s answer with
// this text to recognise the case. A separate copy of the sentence in the table could drift apart
// and break that comparison.
const QString& untrackedAlreadyExist()
{
    static const QString text
        = u"Git applied the stash except the untracked files named below, which already exist in the working tree "
          u"and stayed as they are. The stash entry is kept."_s;
    return text;
}

QString explain(const GitResult& result)
{
    // File names in the output can match a phrase as well, such as a listed file called
    // "index.lock". StashWriter::refuseUnindexable therefore clears the standard output of its
    // trial run before it calls this.
    return GitFailureText::classify(GitOutputText::details(result), failureTable(), general());
}

} // namespace Orvo::Infrastructure::StashFailureText
