#pragma once

#include "ViewModels/Shell/PageTypes.h"

#include <QString>

#include <memory>

namespace Orvo::ViewModels {

// What the cherry-pick and revert section binds to.
struct PickPage {
    PickViewModel* pick = nullptr;
    std::shared_ptr<const ConflictsPage> conflicts;
    Navigator* navigator = nullptr;

    QString toString() const;
    // The shared conflicts page compares by its members, as the page itself does.
    bool operator==(const PickPage& other) const;
};

} // namespace Orvo::ViewModels
