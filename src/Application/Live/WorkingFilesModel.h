#pragma once

#include "Domain/Ignore/IgnoreChoice.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;
class StatusBarState;

// The small file actions of the status page: where a working file lives on disk, the notice that a file is not in
// the working tree, and adding an ignore rule. UI thread only.
class WorkingFilesModel final : public QObject {
    Q_OBJECT

public:
    // The repository owns the model and outlives it.
    WorkingFilesModel(Repository& repository, std::shared_ptr<StatusBarState> statusBar, QObject* parent = nullptr);

    // The full local path of the repository file; none without a snapshot or for a path whose bytes do not
    // decode as UTF-8.
    std::optional<QString> pathOf(const Domain::GitPath& path) const;
    // Notice: "<path> is not in the working tree."
    void sayMissing(const Domain::GitPath& path) const;
    // Adds the choice's ignore rule through the repository's writer; none when the writer wrote nothing.
    QCoro::Task<std::optional<Domain::GitWriteResult>> ignoreAsync(Domain::IgnoreChoice choice);

private:
    Repository& repository_;
    std::shared_ptr<StatusBarState> statusBar_;
};

} // namespace Orvo::Application
