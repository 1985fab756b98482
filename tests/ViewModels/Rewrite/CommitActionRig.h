#pragma once

// The history's commit actions (revert, cherry-pick, reset, edit commits) as the composition builds them, over the
// head-less shell of the pickers' tests, and the repositories they act on.

#include "Application/Live/HistoryModel.h"
#include "Support/HistoryRows.h"
#include "Support/TestRepository.h"
#include "ViewModels/Shell/PickerRig.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Orvo::Tests {

// A repository on "main": "Base" (base.txt), then one commit per subject, each adding a file of its own (the
// subject in lower case, ".txt"), so that any order of them applies cleanly.
inline TestRepository commitsOnMain(const QStringList& subjects)
{
    TestRepository folder;
    folder.git({ QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main") });
    folder.commitFile(QStringLiteral("base.txt"), "base\n", QStringLiteral("Base"));
    for (const QString& subject : subjects)
        folder.commitFile(subject.toLower() + QStringLiteral(".txt"), subject.toUtf8() + "\n", subject);
    return folder;
}

// Adds `count` commits on top of the branch's tip in one fast-import run: "Commit 1" ... "Commit <count>" (the
// newest last), each adding its own file.
inline void addFileCommits(const TestRepository& repository, const QString& branch, int count)
{
    const QString parent = repository.head();
    QByteArray stream;
    for (int index = 1; index <= count; ++index) {
        const QByteArray number = QByteArray::number(index);
        stream += "commit refs/heads/" + branch.toUtf8() + "\ncommitter Ann <ann@example.com> "
            + QByteArray::number(1700000000 + index) + " +0000\ndata <<END\nCommit " + number + "\nEND\n";
        if (index == 1)
            stream += "from " + parent.toUtf8() + "\n";
        stream += "M 100644 inline file" + number + ".txt\ndata <<END\n" + number + "\nEND\n\n";
    }
    repository.git({ QStringLiteral("fast-import"), QStringLiteral("--quiet") }, stream);
    repository.git({ QStringLiteral("reset"), QStringLiteral("-q"), QStringLiteral("--hard"), branch });
}

// The full messages of the branch's commits after the revision, oldest first, each trimmed.
inline QStringList messagesAfter(const TestRepository& repository, const QString& base)
{
    const QString log = QString::fromUtf8(repository
                                              .git({ QStringLiteral("log"), QStringLiteral("--reverse"),
                                                  QStringLiteral("--format=%B%x00"), base + QStringLiteral("..HEAD") })
                                              .standardOutput);
    QStringList messages;
    for (const QString& message : log.split(QChar(0), Qt::SkipEmptyParts))
        if (!message.trimmed().isEmpty())
            messages.append(message.trimmed());
    return messages;
}

// The subjects of the branch's commits after the revision, oldest first.
inline QStringList subjectsAfter(const TestRepository& repository, const QString& base)
{
    return repository
        .git({ QStringLiteral("log"), QStringLiteral("--reverse"), QStringLiteral("--format=%s"),
            base + QStringLiteral("..HEAD") })
        .text()
        .split(u'\n', Qt::SkipEmptyParts);
}

// The id of the commit whose whole message is the subject (letters, digits and blanks), on the current branch.
inline QString commitNamed(const TestRepository& repository, const QString& subject)
{
    return repository
        .git({ QStringLiteral("log"), QStringLiteral("--format=%H"), QStringLiteral("--grep=^") + subject + u'$',
            QStringLiteral("-n"), QStringLiteral("1") })
        .text();
}

// Selects the commit in the history, as a click on its row does.
inline void choose(PickerRig& rig, const TestRepository& folder, const QString& revision)
{
    rig.repository().history().setSelected(historyRow(folder, revision));
}

} // namespace Orvo::Tests
