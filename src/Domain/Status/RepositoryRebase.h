#pragma once

#include "Domain/Rebase/RebaseCommit.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// What git's state files say about a running rebase.
class RepositoryRebase {
public:
    RepositoryRebase() = default;
    RepositoryRebase(std::optional<QString> branch, QString onto, std::optional<QString> origHead, int linesDone,
        QList<RebaseCommit> done, QList<RebaseCommit> todo, std::optional<QString> stopped,
        std::optional<QString> message, std::optional<QString> fingerprint, std::optional<QString> limitation,
        std::optional<QString> ontoName = std::nullopt, bool stoppedForEdit = false, bool foldNotCommitted = false,
        bool foldPutBack = false, bool foldRepeatsMessage = false, bool foldPlanChanged = false);

    // The branch being rebased.
    const std::optional<QString>& branch() const noexcept { return branch_; }
    // Object id of the new base; the empty text when the rebase replays onto the start of history.
    const QString& onto() const noexcept { return onto_; }
    // The branch's commit before the rebase.
    const std::optional<QString>& origHead() const noexcept { return origHead_; }
    // Number of done lines git reports.
    int linesDone() const noexcept { return linesDone_; }
    // Steps already applied, in order.
    const QList<RebaseCommit>& done() const noexcept { return done_; }
    // Steps still to apply, in order.
    const QList<RebaseCommit>& todo() const noexcept { return todo_; }
    // The commit the rebase stopped at.
    const std::optional<QString>& stopped() const noexcept { return stopped_; }
    // Message of the stopped step.
    const std::optional<QString>& message() const noexcept { return message_; }
    // Fingerprint of git's rebase state files.
    const std::optional<QString>& fingerprint() const noexcept { return fingerprint_; }
    // Why this rebase cannot be continued here; the empty text when it can.
    const std::optional<QString>& limitation() const noexcept { return limitation_; }
    // Branch or remote-tracking branch that points at the new base.
    const std::optional<QString>& ontoName() const noexcept { return ontoName_; }
    // Stopped so that the user edits the stopped commit or its message.
    bool stoppedForEdit() const noexcept { return stoppedForEdit_; }
    // State of a fixup or squash fold.
    bool foldNotCommitted() const noexcept { return foldNotCommitted_; }
    bool foldPutBack() const noexcept { return foldPutBack_; }
    bool foldRepeatsMessage() const noexcept { return foldRepeatsMessage_; }
    bool foldPlanChanged() const noexcept { return foldPlanChanged_; }

    RepositoryRebase withBranch(std::optional<QString> value) const;
    RepositoryRebase withOnto(QString value) const;
    RepositoryRebase withOrigHead(std::optional<QString> value) const;
    RepositoryRebase withLinesDone(int value) const;
    RepositoryRebase withDone(QList<RebaseCommit> value) const;
    RepositoryRebase withTodo(QList<RebaseCommit> value) const;
    RepositoryRebase withStopped(std::optional<QString> value) const;
    RepositoryRebase withMessage(std::optional<QString> value) const;
    RepositoryRebase withFingerprint(std::optional<QString> value) const;
    RepositoryRebase withLimitation(std::optional<QString> value) const;
    RepositoryRebase withOntoName(std::optional<QString> value) const;
    RepositoryRebase withStoppedForEdit(bool value) const;
    RepositoryRebase withFoldNotCommitted(bool value) const;
    RepositoryRebase withFoldPutBack(bool value) const;
    RepositoryRebase withFoldRepeatsMessage(bool value) const;
    RepositoryRebase withFoldPlanChanged(bool value) const;

    // "the start of its history", the name of the new base, or its short id.
    QString ontoText() const;
    // The last applied step.
    std::optional<RebaseCommit> current() const;
    // The steps still to come: the todo list without its first entry while a fold was put back
    // unchanged (that entry is the step being worked on).
    QList<RebaseCommit> waiting() const;
    int step() const noexcept { return static_cast<int>(done_.size()); }
    int total() const { return step() + static_cast<int>(waiting().size()); }
    int applied() const noexcept { return step() >= 2 ? step() - 1 : 0; }

    // The user changed the stopped step's message: only while stopped for an edit.
    bool rewords(const QString& message) const;

    QString toString() const;

    bool operator==(const RepositoryRebase& other) const = default;

private:
    template <auto Member, typename Value> RepositoryRebase with(Value value) const
    {
        RepositoryRebase copy = *this;
        copy.*Member = std::move(value);
        return copy;
    }

    std::optional<QString> branch_;
    QString onto_;
    std::optional<QString> origHead_;
    int linesDone_ = 0;
    QList<RebaseCommit> done_;
    QList<RebaseCommit> todo_;
    std::optional<QString> stopped_;
    std::optional<QString> message_;
    std::optional<QString> fingerprint_;
    std::optional<QString> limitation_;
    std::optional<QString> ontoName_;
    bool stoppedForEdit_ = false;
    bool foldNotCommitted_ = false;
    bool foldPutBack_ = false;
    bool foldRepeatsMessage_ = false;
    bool foldPlanChanged_ = false;
};

} // namespace Orvo::Domain
