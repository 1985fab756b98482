#pragma once

#include "Domain/Errors/OrvoException.h"

namespace Orvo::Domain {

enum class RepositoryError {
    PathUnavailable = 0,
    NotRepository = 1,
    UnsafeDirectory = 2,
    BareRepository = 3,
    GitMissing = 4,
    GitTooOld = 5,
    InvalidGitVersion = 6,
    ReadFailed = 7,
    OutputTooLarge = 8,
    ChangedDuringRead = 9,
};

QString repositoryErrorName(RepositoryError error);

// A repository cannot be opened or read, or the git program is unusable.
// The message is the kind's name; sentences for the user are chosen by kind. The details are
// what git itself said when it refused or failed (already redacted), empty when it said nothing.
class RepositoryException : public OrvoException {
public:
    explicit RepositoryException(RepositoryError kind, QString details = {})
        : OrvoException(repositoryErrorName(kind))
        , kind_(kind)
        , details_(std::move(details))
    {
    }
    RepositoryError kind() const noexcept { return kind_; }
    const QString& details() const noexcept { return details_; }

private:
    RepositoryError kind_;
    QString details_;
};

// A sign-in or provider call failed with a sentence meant for the user.
class AccountException : public OrvoException {
public:
    AccountException(QString message, QString details)
        : OrvoException(std::move(message))
        , details_(std::move(details))
    {
    }
    const QString& details() const noexcept { return details_; }

private:
    QString details_;
};

} // namespace Orvo::Domain
