#pragma once

#include "Application/Live/Loader.h"
#include "Application/Ports/Workspace/IHistoryWorkspace.h"
#include "Domain/Naming/GitIdentity.h"

#include <QList>
#include <QObject>

#include <memory>

namespace Orvo::Application {

class Repository;

// The people the commit composer offers as co-authors: the authors of the repository's history, ranked, without
// the user's own identity. Snapshots do not reload the list; the co-author picker reloads it each time it opens.
// UI thread only.
class CoAuthorsModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(Orvo::Application::LoaderBase* authors READ authorsLoader CONSTANT FINAL)

public:
    // Without a workspace nothing is ever read.
    CoAuthorsModel(Repository& repository, std::shared_ptr<IHistoryWorkspace> workspace, QObject* parent = nullptr);
    ~CoAuthorsModel() override;

    Loader<QList<Domain::GitIdentity>>& authors() noexcept { return authors_; }
    LoaderBase* authorsLoader() noexcept { return &authors_; }

private:
    Loader<QList<Domain::GitIdentity>> authors_;
};

} // namespace Orvo::Application
