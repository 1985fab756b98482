// The probe's merge commands through the built executable over a merge git left stopped on conflicts outside Orvo:
// the state line, the merge page, the abort question opened and kept, one file resolved through a scripted merge
// tool and the other by an edit marked as resolved, the typed message, and the merge commit the finish makes, read
// back with git.

#include "Desktop/Diagnostics/UiProbeDriver.h"
#include "Support/TestRepository.h"
#include "ViewModels/Merge/MergeRig.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

TEST(UiProbeMerge, DrivesAMergeMadeOutsideToItsMergeCommit)
{
    TestRepository repository;
    conflictingMerge(repository);
    // Outside the repository, in a folder of the test's own.
    const QTemporaryDir tools;
    const QString tool
        = makeExecutable(tools.filePath(u"scripted-tool"_s), "#!/bin/sh\nprintf 'resolved by the tool\\n' > \"$1\"\n");
    repository.git({ u"config"_s, u"merge.tool"_s, u"scripted"_s });
    repository.git({ u"config"_s, u"mergetool.scripted.cmd"_s, u"\""_s + tool + u"\" \"$MERGED\""_s });
    repository.git({ u"config"_s, u"mergetool.keepBackup"_s, u"false"_s });
    UiProbeDriver probe;
    ASSERT_EQ(probe.ask(u"ping"_s), u"ORVO_DISPATCH_ACK"_s);
    ASSERT_TRUE(probe.ask(u"open "_s + repository.root()).startsWith(u"ORVO_OPEN 1 "_s));

    EXPECT_EQ(probe.ask(u"merge-state"_s), u"ORVO_MERGE 1 2 0 0 0"_s);
    EXPECT_EQ(probe.ask(u"merge-view"_s), u"ORVO_MERGE_VIEW"_s);
    EXPECT_EQ(probe.ask(u"merge-layout"_s), u"ORVO_MERGE_LAYOUT 1"_s);
    EXPECT_EQ(probe.ask(u"merge-action finish"_s), u"ORVO_MERGE_DISABLED"_s);
    EXPECT_EQ(probe.ask(u"merge-action abort"_s), u"ORVO_MERGE_ACTION_OK"_s);
    EXPECT_EQ(probe.ask(u"merge-state"_s), u"ORVO_MERGE 1 2 0 0 1"_s);
    EXPECT_EQ(probe.ask(u"merge-action keep"_s), u"ORVO_MERGE_ACTION_OK"_s);
    EXPECT_EQ(probe.ask(u"merge-state"_s), u"ORVO_MERGE 1 2 0 0 0"_s);

    // a.txt, the first conflict, through the merge tool and then marked as resolved; then b.txt, selected next, by
    // an edit.
    EXPECT_EQ(probe.ask(u"merge-action tool"_s),
        u"ORVO_MERGE_RESULT The tool returned. Review the working file, then explicitly stage its resolution."_s);
    EXPECT_EQ(repository.read(u"a.txt"_s), "resolved by the tool\n");
    EXPECT_EQ(probe.ask(u"merge-state"_s), u"ORVO_MERGE 1 2 0 0 0"_s);
    EXPECT_EQ(probe.ask(u"merge-action stage"_s), u"ORVO_MERGE_RESULT a.txt is resolved and staged."_s);
    EXPECT_EQ(probe.ask(u"merge-state"_s), u"ORVO_MERGE 1 1 0 0 0"_s);
    repository.write(u"b.txt"_s, "b by hand\n");
    EXPECT_TRUE(probe.ask(u"refresh"_s).startsWith(u"ORVO_REFRESH"_s));
    EXPECT_EQ(probe.ask(u"merge-action stage"_s), u"ORVO_MERGE_RESULT b.txt is resolved and staged."_s);
    EXPECT_EQ(probe.ask(u"merge-state"_s), u"ORVO_MERGE 1 0 1 0 0"_s);

    EXPECT_EQ(
        probe.ask(u"merge-message "_s + probeBase64("Merge feature, both files settled")), u"ORVO_MERGE_MESSAGE_OK"_s);
    EXPECT_EQ(probe.ask(u"merge-start finish"_s), u"ORVO_MERGE_STARTED"_s);
    EXPECT_EQ(probe.next().value_or(QString()), u"ORVO_MERGE_FINISHED"_s);
    const QString head = repository.head();
    EXPECT_TRUE(probe.ask(u"write-state"_s).endsWith(u" "_s + head)) << probe.lines().join(u'\n').toStdString();
    EXPECT_EQ(probe.ask(u"merge-state"_s), u"ORVO_MERGE 0 0 0 0 0"_s);

    EXPECT_EQ(repository.git({ u"log"_s, u"-1"_s, u"--format=%B"_s }).text(), u"Merge feature, both files settled"_s);
    EXPECT_EQ(repository.git({ u"rev-list"_s, u"--count"_s, u"--merges"_s, u"HEAD"_s }).text(), u"1"_s);
    EXPECT_EQ(repository.git({ u"show"_s, u"HEAD:a.txt"_s }).standardOutput, "resolved by the tool\n");
    EXPECT_EQ(repository.git({ u"show"_s, u"HEAD:b.txt"_s }).standardOutput, "b by hand\n");
    EXPECT_EQ(repository.git({ u"status"_s, u"--porcelain"_s }).text(), QString());

    QString line = probe.ask(u"quit"_s);
    if (line == u"ORVO_WINDOW_CLOSING ApplicationShutdown True True"_s)
        line = probe.next().value_or(QString());
    EXPECT_EQ(line, u"ORVO_WINDOW_CLOSING ApplicationShutdown True False"_s);
    EXPECT_EQ(probe.exitCode(), 0) << probe.errors().toStdString();
}

} // namespace
} // namespace Orvo::Tests
