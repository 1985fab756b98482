#include "Domain/Status/RepositoryRebase.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Naming/MergeMessages.h"
#include "Domain/Naming/MessageLines.h"
#include "Domain/Paths/GitObjectId.h"

namespace Orvo::Domain {

RepositoryRebase::RepositoryRebase(std::optional<QString> branch, QString onto, std::optional<QString> origHead,
    int linesDone, QList<RebaseCommit> done, QList<RebaseCommit> todo, std::optional<QString> stopped,
    std::optional<QString> message, std::optional<QString> fingerprint, std::optional<QString> limitation,
    std::optional<QString> ontoName, bool stoppedForEdit, bool foldNotCommitted, bool foldPutBack,
    bool foldRepeatsMessage, bool foldPlanChanged)
    : branch_(std::move(branch))
    , onto_(std::move(onto))
    , origHead_(std::move(origHead))
    , linesDone_(linesDone)
    , done_(std::move(done))
    , todo_(std::move(todo))
    , stopped_(std::move(stopped))
    , message_(std::move(message))
    , fingerprint_(std::move(fingerprint))
    , limitation_(std::move(limitation))
    , ontoName_(std::move(ontoName))
    , stoppedForEdit_(stoppedForEdit)
    , foldNotCommitted_(foldNotCommitted)
    , foldPutBack_(foldPutBack)
    , foldRepeatsMessage_(foldRepeatsMessage)
    , foldPlanChanged_(foldPlanChanged)
{
}

RepositoryRebase RepositoryRebase::withBranch(std::optional<QString> value) const
{
    return with<&RepositoryRebase::branch_>(std::move(value));
}
RepositoryRebase RepositoryRebase::withOnto(QString value) const
{
    return with<&RepositoryRebase::onto_>(std::move(value));
}
RepositoryRebase RepositoryRebase::withOrigHead(std::optional<QString> value) const
{
    return with<&RepositoryRebase::origHead_>(std::move(value));
}
RepositoryRebase RepositoryRebase::withLinesDone(int value) const
{
    return with<&RepositoryRebase::linesDone_>(value);
}
RepositoryRebase RepositoryRebase::withDone(QList<RebaseCommit> value) const
{
    return with<&RepositoryRebase::done_>(std::move(value));
}
RepositoryRebase RepositoryRebase::withTodo(QList<RebaseCommit> value) const
{
    return with<&RepositoryRebase::todo_>(std::move(value));
}
RepositoryRebase RepositoryRebase::withStopped(std::optional<QString> value) const
{
    return with<&RepositoryRebase::stopped_>(std::move(value));
}
RepositoryRebase RepositoryRebase::withMessage(std::optional<QString> value) const
{
    return with<&RepositoryRebase::message_>(std::move(value));
}
RepositoryRebase RepositoryRebase::withFingerprint(std::optional<QString> value) const
{
    return with<&RepositoryRebase::fingerprint_>(std::move(value));
}
RepositoryRebase RepositoryRebase::withLimitation(std::optional<QString> value) const
{
    return with<&RepositoryRebase::limitation_>(std::move(value));
}
RepositoryRebase RepositoryRebase::withOntoName(std::optional<QString> value) const
{
    return with<&RepositoryRebase::ontoName_>(std::move(value));
}
RepositoryRebase RepositoryRebase::withStoppedForEdit(bool value) const
{
    return with<&RepositoryRebase::stoppedForEdit_>(value);
}
RepositoryRebase RepositoryRebase::withFoldNotCommitted(bool value) const
{
    return with<&RepositoryRebase::foldNotCommitted_>(value);
}
RepositoryRebase RepositoryRebase::withFoldPutBack(bool value) const
{
    return with<&RepositoryRebase::foldPutBack_>(value);
}
RepositoryRebase RepositoryRebase::withFoldRepeatsMessage(bool value) const
{
    return with<&RepositoryRebase::foldRepeatsMessage_>(value);
}
RepositoryRebase RepositoryRebase::withFoldPlanChanged(bool value) const
{
    return with<&RepositoryRebase::foldPlanChanged_>(value);
}

QString RepositoryRebase::ontoText() const
{
    if (onto_.isEmpty())
        return QStringLiteral("the start of its history");
    if (ontoName_)
        return *ontoName_;
    return GitObjectId::shortId(onto_, 7);
}

std::optional<RebaseCommit> RepositoryRebase::current() const
{
    if (done_.isEmpty())
        return std::nullopt;
    return done_.last();
}

QList<RebaseCommit> RepositoryRebase::waiting() const
{
    if (foldPutBack_ && !foldPlanChanged_ && !todo_.isEmpty())
        return todo_.mid(1);
    return todo_;
}

bool RepositoryRebase::rewords(const QString& message) const
{
    if (!stoppedForEdit_)
        return false;
    QString typed = MessageLines::forGit(message);
    qsizetype end = typed.size();
    while (end > 0 && typed[end - 1].isSpace())
        --end;
    typed.truncate(end);
    return typed != MergeMessages::clean(message_.value_or(QString()));
}

QString RepositoryRebase::toString() const
{
    return RecordText(QStringLiteral("RepositoryRebase"))
        .add("Branch", branch_)
        .add("Onto", onto_)
        .add("OrigHead", origHead_)
        .add("LinesDone", linesDone_)
        .add("Done", done_)
        .add("Todo", todo_)
        .add("Stopped", stopped_)
        .add("Message", message_)
        .add("Fingerprint", fingerprint_)
        .add("Limitation", limitation_)
        .add("OntoName", ontoName_)
        .add("StoppedForEdit", stoppedForEdit_)
        .add("FoldNotCommitted", foldNotCommitted_)
        .add("FoldPutBack", foldPutBack_)
        .add("FoldRepeatsMessage", foldRepeatsMessage_)
        .add("FoldPlanChanged", foldPlanChanged_)
        .add("OntoText", ontoText())
        .add("Current", current())
        .add("Waiting", waiting())
        .add("Step", step())
        .add("Total", total())
        .add("Applied", applied())
        .text();
}

} // namespace Orvo::Domain
