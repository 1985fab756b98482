#pragma once

#include "ViewModels/Shell/PageTypes.h"

#include <QString>

#include <memory>

namespace Orvo::ViewModels {

// What the rebase section binds to.
struct RebasePage {
    RebaseViewModel* rebase = nullptr;
    std::shared_ptr<const ConflictsPage> conflicts;
    Application::Repository* repository = nullptr;
    Navigator* navigator = nullptr;

    QString toString() const;
    // The shared conflicts page compares by its members, as the page itself does.
    bool operator==(const RebasePage& other) const;
};

} // namespace Orvo::ViewModels
