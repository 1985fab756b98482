#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QString>

namespace Orvo::Infrastructure {

// Counts the files of a revision's tree whose "filter" attribute is "lfs". Holds only its runner.
class LfsTreeInspector {
public:
    explicit LfsTreeInspector(PresetGitRunner runner);

    // Lists the tree with "ls-tree -r -z --full-tree" and asks "check-attr --source=<revision>" about its
    // paths. git's failures throw GitCommandException.
    int countLfs(const QString& root, const QString& revision, const Domain::CancellationToken& token) const;

private:
    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
