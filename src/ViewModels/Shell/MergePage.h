#pragma once

#include "ViewModels/Shell/PageTypes.h"

#include <QString>

#include <memory>

namespace Orvo::ViewModels {

// What the merge section binds to; it shares the conflicts page of its repository with the rebase and pick pages.
struct MergePage {
    MergeViewModel* merge = nullptr;
    std::shared_ptr<const ConflictsPage> conflicts;
    CommitViewModel* commit = nullptr;
    Application::Repository* repository = nullptr;
    Navigator* navigator = nullptr;

    QString toString() const;
    // The shared conflicts page compares by its members, as the page itself does.
    bool operator==(const MergePage& other) const;
};

} // namespace Orvo::ViewModels
