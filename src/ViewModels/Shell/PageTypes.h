#pragma once

// The objects the page records name. The records only point at them (the repository's feature set owns them), so
// their declarations are enough here.

namespace Orvo::Application {
class LayoutPreferences;
class Repository;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

class BlameViewModel;
class BranchesViewModel;
class CherryPickViewModel;
class Command;
class CommitViewModel;
class ConflictViewModel;
struct ConflictsPage;
class DiscardViewModel;
class FileActionsViewModel;
class FileStatusViewModel;
class ForcePushViewModel;
class GoToCommitViewModel;
class HistoryViewModel;
class MergeViewModel;
class Navigator;
class PickViewModel;
class RebaseViewModel;
class RecoveryIndexViewModel;
class ResetViewModel;
class ResolutionViewModel;
class RevertViewModel;
class RewriteViewModel;
class StashViewModel;
class TagsViewModel;
class WorkingDiffViewModel;

} // namespace Orvo::ViewModels
