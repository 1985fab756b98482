#pragma once

// Repositories the merge tests merge in: main and feature, each with a commit of its own (on one file when they
// are to conflict), main published to a real bare remote with its upstream set, HEAD on feature.

#include "Application/Live/LiveRig.h"
#include "Application/Live/Repository.h"
#include "Application/Merge/MergeModel.h"
#include "Domain/Branches/BranchInfo.h"
#include "Domain/Merge/MergeChoice.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <QString>

#include <gtest/gtest.h>

namespace Orvo::Tests {

struct MergeRepositories {
    explicit MergeRepositories(bool conflicting = false)
    {
        using namespace Qt::StringLiterals;
        local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        local.git({ u"remote"_s, u"add"_s, u"origin"_s, bare.root() });
        local.git({ u"push"_s, u"-q"_s, u"-u"_s, u"origin"_s, u"main"_s });
        local.git({ u"switch"_s, u"-q"_s, u"-c"_s, u"feature"_s });
        local.commitFile(conflicting ? u"a.txt"_s : u"b.txt"_s, "feature\n", u"Feature"_s);
        local.git({ u"switch"_s, u"-q"_s, u"main"_s });
        local.commitFile(conflicting ? u"a.txt"_s : u"c.txt"_s, "main\n", u"Main"_s);
        local.git({ u"push"_s, u"-q"_s, u"origin"_s, u"main"_s });
        local.git({ u"switch"_s, u"-q"_s, u"feature"_s });
    }

    // The commit a branch (or any revision) of the local repository is at.
    QString tip(const QString& revision) const { return local.git({ QStringLiteral("rev-parse"), revision }).text(); }

    // The branch HEAD is on; empty when detached.
    QString headBranch() const
    {
        return local
            .tryGit({ QStringLiteral("symbolic-ref"), QStringLiteral("--short"), QStringLiteral("-q"),
                QStringLiteral("HEAD") })
            .text();
    }

    QString remoteMain() const { return bare.git({ QStringLiteral("rev-parse"), QStringLiteral("main") }).text(); }

    // main holds feature's commit.
    bool mainHasFeature() const
    {
        return local
                   .tryGit({ QStringLiteral("merge-base"), QStringLiteral("--is-ancestor"), QStringLiteral("feature"),
                       QStringLiteral("main") })
                   .exitCode
            == 0;
    }

    bool merging() const
    {
        return local
                   .tryGit({ QStringLiteral("rev-parse"), QStringLiteral("-q"), QStringLiteral("--verify"),
                       QStringLiteral("MERGE_HEAD") })
                   .exitCode
            == 0;
    }

    // A local branch as the branch list gives it.
    Domain::BranchInfo localBranch(const QString& name) const
    {
        return { .name = name, .ref = QStringLiteral("refs/heads/") + name, .head = tip(name) };
    }

    // A remote-tracking branch of origin.
    Domain::BranchInfo remoteBranch(const QString& name) const
    {
        const QString ref = QStringLiteral("refs/remotes/origin/") + name;
        return { .name = QStringLiteral("origin/") + name,
            .ref = ref,
            .head = tip(ref),
            .isRemote = true,
            .remote = QStringLiteral("origin"),
            .nameOnRemote = name };
    }

    TestRepository bare = TestRepository::bare();
    TestRepository local;
};

// Reads the preview of the choice through the model and waits until it landed.
inline Domain::MergePreview previewOf(Application::MergeModel& model, const Domain::MergeChoice& choice)
{
    model.readPreview(choice);
    EXPECT_TRUE(awaitCompletion(model.preview().currentLoadAsync()).value);
    return model.preview().value();
}

} // namespace Orvo::Tests
