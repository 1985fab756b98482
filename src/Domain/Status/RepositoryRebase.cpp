/*
 * Derives the texts and step lists of a running rebase from its stored fields. The waiting steps
 * feed the total in the header, so a change to what counts as waiting also changes the progress
 * numbers.
 */
#include "Domain/Status/RepositoryRebase.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Naming/MergeMessages.h"
#include "Domain/Naming/MessageLines.h"
#include "Domain/Paths/GitObjectId.h"

namespace Orvo::Domain {

QString RepositoryRebase::ontoText() const
{
    if (onto.isEmpty())
        return QStringLiteral("the start of its history");
    if (ontoName)
        return *ontoName;
    return GitObjectId::shortId(onto, 7);
}

std::optional<RebaseCommit> RepositoryRebase::current() const
{
    // The check must come first, because last() needs a non-empty list.
    if (done.isEmpty())
        return std::nullopt;
    return done.last();
}

QList<RebaseCommit> RepositoryRebase::waiting() const
{
    if (foldPutBack && !foldPlanChanged && !todo.isEmpty())
        return todo.mid(1);
    return todo;
}

bool RepositoryRebase::rewords(const QString& text) const
{
    if (!stoppedForEdit)
        return false;
    // The typed text gets its line form for git and loses trailing whitespace before it is
    // compared with the cleaned stored message. An absent message compares as empty text.
    QString typed = MessageLines::forGit(text);
    qsizetype end = typed.size();
    while (end > 0 && typed[end - 1].isSpace())
        --end;
    typed.truncate(end);
    return typed != MergeMessages::clean(message.value_or(QString()));
}

QString RepositoryRebase::toString() const
{
    return RecordText(QStringLiteral("RepositoryRebase"))
        .add("Branch", branch)
        .add("Onto", onto)
        .add("OrigHead", origHead)
        .add("LinesDone", linesDone)
        .add("Done", done)
        .add("Todo", todo)
        .add("Stopped", stopped)
        .add("Message", message)
        .add("Fingerprint", fingerprint)
        .add("Limitation", limitation)
        .add("OntoName", ontoName)
        .add("StoppedForEdit", stoppedForEdit)
        .add("FoldNotCommitted", foldNotCommitted)
        .add("FoldPutBack", foldPutBack)
        .add("FoldRepeatsMessage", foldRepeatsMessage)
        .add("FoldPlanChanged", foldPlanChanged)
        .add("OntoText", ontoText())
        .add("Current", current())
        .add("Waiting", waiting())
        .add("Step", step())
        .add("Total", total())
        .add("Applied", applied())
        .text();
}

} // namespace Orvo::Domain
