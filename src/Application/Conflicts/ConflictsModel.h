#pragma once

#include "Application/Live/Loader.h"
#include "Application/Ports/Workspace/ILiveRepositoryWorkspace.h"
#include "Domain/Merge/ConflictChoice.h"
#include "Domain/Merge/ConflictPart.h"
#include "Domain/Merge/ConflictSide.h"
#include "Domain/Merge/ConflictView.h"
#include "Domain/Merge/MergeConflict.h"
#include "Domain/Merge/MergeFiles.h"
#include "Domain/Merge/MergeResolved.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Views/Merge/ConflictScope.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>
#include <QObject>

#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;

// Conflict resolution of one open repository: after every applied snapshot the conflicted and resolved files and
// the scope that words them; the conflicted file the user opened, read into blocks; and the resolution writes (a
// side for a whole file or one block, the merge tool or the editor, marking a file resolved, bringing a resolved
// file back into conflict), each built from the writer's current snapshot. The merge, rebase and pick models read
// files() to decide whether their operation can finish, so the root creates this model before them. UI thread only.
class ConflictsModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(Orvo::Application::LoaderBase* content READ contentLoader CONSTANT FINAL)

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;
    using WriteTask = QCoro::Task<std::optional<Domain::GitWriteResult>>;

    // Without a workspace no conflicted file is ever read.
    ConflictsModel(
        Repository& repository, std::shared_ptr<ILiveRepositoryWorkspace> workspace, QObject* parent = nullptr);
    ~ConflictsModel() override;

    // The open conflicts and the files resolved so far; empty lists before the first snapshot.
    const Domain::MergeFiles& files() const noexcept { return files_; }
    // What the file status page says about the operation that owns the conflicts.
    const Domain::ConflictScope& scope() const noexcept { return scope_; }
    // The conflict whose file is open.
    const std::optional<Domain::MergeConflict>& shown() const noexcept { return shown_; }
    // The open file cut into plain text and conflict blocks.
    Loader<Domain::ConflictView>& content() noexcept { return *content_; }
    LoaderBase* contentLoader() noexcept { return content_.get(); }

    // Opens the conflict's file; for the path already open only the conflict record is replaced, nothing is read.
    // The task ends when the read has landed and may be dropped.
    QCoro::Task<> show(std::optional<Domain::MergeConflict> conflict);

    // A block of the shown file, read from content that can still be matched by its hash, in a repository that can
    // resolve now.
    bool canTake(const Domain::ConflictPart& part) const;
    // Resolves one block of the shown file with the choice; the request names the content the user saw.
    WriteTask takeAsync(Domain::ConflictPart part, Domain::ConflictChoice choice);
    // Takes one whole side of the file. A working file that holds the user's own edits is kept as a copy, named in
    // the answer.
    WriteTask useAsync(Domain::GitPath path, Domain::ConflictSide side);
    // Takes the side at once and gives false, except over a working file that holds the user's own edits (blocks
    // taken, text typed: neither a version of the conflict nor the conflicted text git wrote), or one a fresh read
    // cannot tell about: then true, nothing is written, and the caller asks before it calls useAsync. False when the
    // repository cannot resolve now.
    QCoro::Task<bool> requestUseAsync(Domain::MergeConflict conflict, Domain::ConflictSide side);
    // Opens the file in the configured editor, or in the merge tool.
    WriteTask openToolAsync(Domain::GitPath path, bool editor);
    // Marks the file resolved; only when no conflict block is left in it.
    WriteTask stageAsync(Domain::MergeConflict conflict);
    // Puts a resolved file back into conflict; replacesEdits once the user agreed that their edits of the working
    // file are replaced (otherwise the writer keeps a working file edited since beside it).
    WriteTask reopenAsync(Domain::MergeResolved resolved, bool replacesEdits = false);
    // Reopens at once and gives false, except for the user's own edit (a staged hand edit, or a working file edited
    // after the resolution), which would be lost: then true, nothing is written, and the caller asks before it calls
    // reopenAsync. False when the entry cannot be reopened now.
    QCoro::Task<bool> requestReopenAsync(Domain::MergeResolved resolved);

signals:
    void filesChanged();
    void scopeChanged();
    void shownChanged();

private:
    void follow(const Snapshot& snapshot);
    QCoro::Task<> read(std::optional<Domain::MergeConflict> conflict);
    void setShown(std::optional<Domain::MergeConflict> conflict);
    WriteTask takeSideAsync(Domain::GitPath path, Domain::ConflictSide side);

    Repository& repository_;
    std::shared_ptr<ILiveRepositoryWorkspace> workspace_;
    Domain::MergeFiles files_;
    Domain::ConflictScope scope_;
    std::optional<Domain::MergeConflict> shown_;
    std::unique_ptr<Loader<Domain::ConflictView>> content_;
};

} // namespace Orvo::Application
