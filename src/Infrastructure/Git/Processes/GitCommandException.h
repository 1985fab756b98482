#pragma once

#include "Domain/Errors/OrvoException.h"

#include <QStringList>

namespace Orvo::Infrastructure {

// Git exited with a code its caller does not accept. Carries the subcommand that ran (empty
// when not known) and git's own standard error, redacted for display by the thrower and cut
// here to a bounded length (empty when git said nothing or it was not kept). The message
// reads "Git failed with exit code <code>."; what git said travels in the standard error.
class GitCommandException : public Domain::OrvoException {
public:
    // The most characters of standard error kept; more than a redacted text holds, so that
    // only text that was not redacted is ever cut.
    static constexpr qsizetype maximumStandardError = 16384;

    explicit GitCommandException(int exitCode, QString subcommand = {}, const QString& standardError = {});

    int exitCode() const noexcept { return exitCode_; }
    const QString& subcommand() const noexcept { return subcommand_; }
    const QString& standardError() const noexcept { return standardError_; }

    // The same from git's raw standard error, which is decoded leniently and redacted.
    static GitCommandException fromOutput(int exitCode, QString subcommand, const QByteArray& standardError);

    // The first argument that is not an option, past any "-c <name=value>" and "-C <folder>"
    // pairs; empty when there is none.
    static QString subcommandOf(const QStringList& arguments);

private:
    int exitCode_;
    QString subcommand_;
    QString standardError_;
};

} // namespace Orvo::Infrastructure
