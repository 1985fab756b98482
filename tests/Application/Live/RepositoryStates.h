#pragma once

// Real repositories brought into each state git can leave them in: clean, or stopped in a merge, a rebase, a
// cherry-pick, a revert, or with conflicts an applied stash left.

#include "Support/TestRepository.h"

#include <string>

namespace Orvo::Tests {

enum class RepositoryState { Clean, Merging, Rebasing, CherryPicking, Reverting, StashConflicts };

inline std::string stateName(RepositoryState state)
{
    switch (state) {
    case RepositoryState::Clean: return "Clean";
    case RepositoryState::Merging: return "Merging";
    case RepositoryState::Rebasing: return "Rebasing";
    case RepositoryState::CherryPicking: return "CherryPicking";
    case RepositoryState::Reverting: return "Reverting";
    case RepositoryState::StashConflicts: return "StashConflicts";
    }
    return "Unknown";
}

// From a repository with "a.txt" committed on main: git stopped with a conflict in "a.txt" in that state.
inline void bringTo(const TestRepository& repository, RepositoryState state)
{
    const auto divergedBranch = [&] {
        repository.git({ "switch", "-c", "other" });
        repository.commitFile("a.txt", "theirs\n", "Theirs");
        repository.git({ "switch", "main" });
        repository.commitFile("a.txt", "ours\n", "Ours");
    };
    switch (state) {
    case RepositoryState::Clean: return;
    case RepositoryState::Merging:
        divergedBranch();
        repository.tryGit({ "merge", "other" });
        return;
    case RepositoryState::Rebasing:
        divergedBranch();
        repository.tryGit({ "-c", "core.editor=true", "rebase", "other" });
        return;
    case RepositoryState::CherryPicking:
        divergedBranch();
        repository.tryGit({ "cherry-pick", "other" });
        return;
    case RepositoryState::Reverting:
        repository.commitFile("a.txt", "second\n", "Second");
        repository.commitFile("a.txt", "third\n", "Third");
        repository.tryGit({ "revert", "--no-edit", "HEAD~1" });
        return;
    case RepositoryState::StashConflicts:
        repository.write("a.txt", "stashed\n");
        repository.git({ "stash" });
        repository.commitFile("a.txt", "committed\n", "Committed");
        repository.tryGit({ "stash", "apply" });
        return;
    }
}

} // namespace Orvo::Tests
