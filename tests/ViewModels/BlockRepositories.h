#pragma once

// Real repositories and writes the view-model blocks are tried on: tags to delete or create, and a branch whose
// merge stops for conflict resolution.

#include "Application/Live/LiveRig.h"
#include "Application/Live/Repository.h"
#include "Application/Live/TagsModel.h"
#include "Domain/Writes/WriteRequests.h"
#include "Support/TestRepository.h"

#include <QStringList>

#include <optional>
#include <stdexcept>

namespace Orvo::Tests {

// "a.txt" on main with the tags v1.0 and v2.0, and a branch "other" that changes the same line as main's last
// commit, so merging it stops for conflict resolution.
inline TestRepository taggedRepository()
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "base\n", QStringLiteral("Base"));
    repository.git({ "tag", "v1.0" });
    repository.git({ "tag", "v2.0" });
    repository.git({ "switch", "--quiet", "-c", "other" });
    repository.commitFile(QStringLiteral("a.txt"), "theirs\n", QStringLiteral("Theirs"));
    repository.git({ "switch", "--quiet", "main" });
    repository.commitFile(QStringLiteral("a.txt"), "ours\n", QStringLiteral("Ours"));
    return repository;
}

inline QStringList tagsOf(const TestRepository& repository)
{
    const QString listed = repository.git({ "tag", "--list" }).text();
    return listed.isEmpty() ? QStringList {} : listed.split(u'\n');
}

// Merges the branch into the current one through the repository's writer, from the snapshot current then.
inline QCoro::Task<std::optional<Domain::GitWriteResult>> mergeBranchAsync(
    Application::Repository& repository, const TestRepository& folder, QString branch)
{
    const QString head = folder.git({ "rev-parse", branch }).text();
    Application::RepositoryWriter::RequestBuilder build = [branch, head](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::MergeRequest { .common = { .expected = current },
            .fromName = branch,
            .fromHead = head,
            .noFastForward = false,
            .message = QStringLiteral("Merge branch '") + branch + u'\'' });
    };
    return repository.writer().runBuiltAsync(std::move(build));
}

// Makes the writer unable to show what its next writes left, as a session that fails to apply a snapshot would:
// each such write then gives no result.
inline void failApplyingSnapshots(Application::Repository& repository)
{
    repository.writer().setApplySnapshot([](Snapshot) -> QCoro::Task<> {
        throw std::runtime_error("the snapshot could not be applied");
        co_return;
    });
}

} // namespace Orvo::Tests
