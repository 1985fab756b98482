#pragma once

#include <QString>

namespace Orvo::Domain {

// One step of a rebase's todo list, as git wrote it.
class RebaseCommit {
public:
    RebaseCommit() = default;
    RebaseCommit(QString action, QString id, QString subject)
        : action_(std::move(action))
        , id_(std::move(id))
        , subject_(std::move(subject))
    {
    }

    // The todo verb exactly as written ("pick", "fixup", "s", ...).
    const QString& action() const noexcept { return action_; }
    // The commit id as written in the todo line, possibly abbreviated.
    const QString& id() const noexcept { return id_; }
    // The rest of the line after the id, without a leading "# ".
    const QString& subject() const noexcept { return subject_; }

    RebaseCommit withAction(QString action) const { return RebaseCommit(std::move(action), id_, subject_); }
    RebaseCommit withId(QString id) const { return RebaseCommit(action_, std::move(id), subject_); }
    RebaseCommit withSubject(QString subject) const { return RebaseCommit(action_, id_, std::move(subject)); }

    // The first 7 characters of the id.
    QString shortId() const;

    QString toString() const;

    bool operator==(const RebaseCommit& other) const = default;

private:
    QString action_;
    QString id_;
    QString subject_;
};

} // namespace Orvo::Domain
