#pragma once

#include "Domain/Merge/MergeChoice.h"
#include "Domain/Merge/MergePreview.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

class RemotesModel;
class Repository;
class RepositoryWriter;
class StatusBarState;

// The road of one merge the user confirmed: download the incoming Git LFS content when the incoming branch is a
// remote one, switch to the receiving branch when it is not the current one, merge exactly the previewed commit,
// push the receiving branch to its upstream when asked, and switch back. Each step is one write through the
// repository writer, awaited before the next; a step that fails ends the road with its result. The status line
// ends as one sentence per step that ran. A cancelled road starts no further merge or push: it only goes back to
// the branch it came from. Keeps nothing between runs. UI thread only.
class MergeFlow final : public QObject {
    Q_OBJECT

public:
    using WriteTask = QCoro::Task<std::optional<Domain::GitWriteResult>>;

    static inline const QString lfsNotDownloaded
        = QStringLiteral("Git LFS could not download the content of the files this merge brings in, so nothing was "
                         "merged. Git LFS's details are below.");

    // The repository owns the flow, its writer and the remotes model, and outlives all three.
    MergeFlow(Repository& repository, RemotesModel& remotes, std::shared_ptr<StatusBarState> statusBar,
        QObject* parent = nullptr);

    // The merge's result with its message replaced by the combined line, or the result of the step that stopped
    // the road; none when nothing could start (an incomplete choice, an unread preview, a refused write). The token
    // stops the road between steps; the write running when it is cancelled is the writer's to cancel.
    WriteTask runAsync(
        std::optional<Domain::MergeChoice> choice, Domain::MergePreview preview, Domain::CancellationToken token = {});
    // Switches to the local branch of that name.
    WriteTask switchAsync(QString branch);
    // "Back on <branch>." or why not.
    QCoro::Task<QString> switchBackAsync(QString branch);
    // Pushes the current branch to its upstream; the sentence that says how that went.
    QCoro::Task<QString> pushAsync(QString branch);

private:
    Repository& repository_;
    RepositoryWriter& writer_;
    RemotesModel& remotes_;
    std::shared_ptr<StatusBarState> statusBar_;
};

} // namespace Orvo::Application
