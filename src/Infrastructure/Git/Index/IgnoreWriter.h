#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QByteArray>
#include <QString>

#include <chrono>

namespace Orvo::Infrastructure {

// Appends a pattern as a line of the repository's top-level .gitignore (in the file's own line endings, never
// twice) and asks git whether the file is ignored now. Refuses a .gitignore that is a link, or that lies behind
// one, and a pattern that holds a line break or a NUL character. The appended line stays even when git still lists
// the file; the sentence then says so. Once the line is written, git is asked on a token of its own, so that a
// stop cannot hide what was written. Stateless after construction.
class IgnoreWriter {
public:
    static constexpr std::chrono::milliseconds verificationLimit { std::chrono::seconds(15) };

    explicit IgnoreWriter(WriteCommandRunner runner);

    Domain::GitWriteResult ignore(const Domain::IgnoreRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;

private:
    WriteCommandRunner runner_;
};

} // namespace Orvo::Infrastructure
