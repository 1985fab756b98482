#pragma once

#include "ViewModels/Shell/FeatureTypes.h"

namespace Orvo::ViewModels {

// The view models made once per process. The composition root owns them; the record only points at them.
struct ApplicationFeatures {
    Application::Workbench* workbench = nullptr;
    Navigator* navigator = nullptr;
    RepositoryCatalogViewModel* catalog = nullptr;
    AutoFetchViewModel* autoFetch = nullptr;
    GitSetupViewModel* git = nullptr;

    bool operator==(const ApplicationFeatures& other) const = default;
};

} // namespace Orvo::ViewModels
