#pragma once

// The view models the feature sets name. A set only points at them (its scope owns the per-repository ones), so
// their declarations are enough here; a member whose view model is not built yet stays null.

#include "ViewModels/Shell/PageTypes.h"

namespace Orvo::Application {
class Workbench;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

class AutoFetchViewModel;
class GitSetupViewModel;
class MergeBranchesViewModel;
class MergeDialogViewModel;
class PublishViewModel;
class RebaseBranchViewModel;
class RemoteSettingsViewModel;
class RepositoryCatalogViewModel;
class RepositoryDetailsViewModel;
class SyncViewModel;

} // namespace Orvo::ViewModels
