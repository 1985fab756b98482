#pragma once

// Repositories with Git LFS files and submodules, and the transfers as synchronisation builds them.

#include "Infrastructure/Git/Sync/GitTransport.h"
#include "Infrastructure/Git/Sync/LfsTransfer.h"
#include "Infrastructure/Git/Sync/SubmoduleTransfer.h"
#include "Infrastructure/Git/Sync/SyncTestSupport.h"
#include "Infrastructure/Git/Sync/UnpushedSubmodules.h"
#include "Support/TestRepository.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace Orvo::Tests {

// Git LFS's filters in the repository's own configuration, without its hooks: nothing moves LFS content on a push
// unless the code under test moves it.
inline void useLfs(const TestRepository& repository)
{
    repository.git(
        { QStringLiteral("lfs"), QStringLiteral("install"), QStringLiteral("--local"), QStringLiteral("--skip-repo") });
}

// The content of an LFS file that is different for every seed, large enough not to be mistaken for a pointer.
inline QByteArray lfsContent(int seed, int size = 4096)
{
    QByteArray content;
    while (content.size() < size)
        content += "lfs content " + QByteArray::number(seed) + " line " + QByteArray::number(content.size()) + '\n';
    return content.left(size);
}

// The object id Git LFS gives a content: its SHA-256.
inline QString lfsOid(const QByteArray& content)
{
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
}

// Where an LFS object folder keeps a content.
inline QString lfsObjectPath(const QString& gitDir, const QByteArray& content)
{
    const QString oid = lfsOid(content);
    return QDir(gitDir).filePath(QStringLiteral("lfs/objects/") + oid.left(2) + u'/' + oid.mid(2, 2) + u'/' + oid);
}

// The files below a folder (none when it is missing).
inline QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

// No object of the repository is missing or broken, every ref resolves and its status reads.
inline testing::AssertionResult readsBackWholeAfterTransfer(const TestRepository& repository)
{
    const GitOutput fsck = repository.tryGit(
        { QStringLiteral("fsck"), QStringLiteral("--no-dangling"), QStringLiteral("--no-progress") });
    if (fsck.exitCode != 0 || !fsck.standardOutput.isEmpty())
        return testing::AssertionFailure()
            << "fsck: " << fsck.standardOutput.toStdString() << fsck.standardError.toStdString();
    const GitOutput status = repository.tryGit({ QStringLiteral("status"), QStringLiteral("--porcelain=v2") });
    if (status.exitCode != 0)
        return testing::AssertionFailure() << "status: " << status.standardError.toStdString();
    return testing::AssertionSuccess();
}

inline std::shared_ptr<const Infrastructure::GitTransport> transport(
    std::shared_ptr<const Infrastructure::GitProcessRunner> runner = processRunner())
{
    return std::make_shared<const Infrastructure::GitTransport>(std::move(runner), nullptr, std::nullopt);
}

inline Infrastructure::LfsTransfer lfsTransfer(
    std::shared_ptr<const Infrastructure::GitProcessRunner> runner = processRunner())
{
    return Infrastructure::LfsTransfer(
        transport(runner), Infrastructure::PresetGitRunner(runner, Infrastructure::LocalGitPreset::fsmonitorOff()));
}

inline Infrastructure::SubmoduleTransfer submoduleTransfer(
    std::shared_ptr<const Infrastructure::GitProcessRunner> runner = processRunner())
{
    return Infrastructure::SubmoduleTransfer(std::move(runner), std::nullopt);
}

inline Infrastructure::UnpushedSubmodules unpushedSubmodules(
    std::shared_ptr<const Infrastructure::GitProcessRunner> runner = processRunner())
{
    return Infrastructure::UnpushedSubmodules(
        Infrastructure::PresetGitRunner(std::move(runner), Infrastructure::LocalGitPreset::fsmonitorOff()));
}

// A bare remote whose main holds LFS files, pushed with their LFS content by git-lfs itself.
struct LfsRemote {
    LfsRemote()
    {
        useLfs(author);
        author.write(QStringLiteral(".gitattributes"), "*.bin filter=lfs diff=lfs merge=lfs -text\n");
        author.write(QStringLiteral("plain.txt"), "plain\n");
        author.commitAll(QStringLiteral("attributes"));
        author.git({ QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"), bare.root() });
        author.git(
            { QStringLiteral("push"), QStringLiteral("--quiet"), QStringLiteral("origin"), QStringLiteral("main") });
    }

    // Commits LFS files on the author's main and pushes them, content included; returns the commit.
    QString publish(const QList<QByteArray>& contents, const QString& prefix = QStringLiteral("data"))
    {
        for (qsizetype n = 0; n < contents.size(); ++n)
            author.write(prefix + QString::number(n) + QStringLiteral(".bin"), contents.at(n));
        const QString commit = author.commitAll(QStringLiteral("lfs files"));
        author.git(
            { QStringLiteral("push"), QStringLiteral("--quiet"), QStringLiteral("origin"), QStringLiteral("main") });
        author.git({ QStringLiteral("lfs"), QStringLiteral("push"), QStringLiteral("origin"), QStringLiteral("main") });
        return commit;
    }

    TestRepository bare = TestRepository::bare();
    TestRepository author;
};

// A bare remote of a library, a superproject that records it as submodule "sub" and the superproject's bare
// remote. File addresses are allowed in the superproject's configuration, as a user who works with local
// submodules sets them.
struct SubmoduleSetup {
    SubmoduleSetup()
    {
        library.commitFile(QStringLiteral("lib.txt"), "library\n", QStringLiteral("library"));
        library.git(
            { QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"), libraryRemote.root() });
        library.git(
            { QStringLiteral("push"), QStringLiteral("--quiet"), QStringLiteral("origin"), QStringLiteral("main") });
        super.git({ QStringLiteral("config"), QStringLiteral("protocol.file.allow"), QStringLiteral("always") });
        super.git({ QStringLiteral("-c"), QStringLiteral("protocol.file.allow=always"), QStringLiteral("submodule"),
            QStringLiteral("add"), QStringLiteral("--quiet"), libraryRemote.root(), QStringLiteral("sub") });
        super.commitFile(QStringLiteral("top.txt"), "top\n", QStringLiteral("with submodule"));
        super.git({ QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"), superRemote.root() });
        super.git(
            { QStringLiteral("push"), QStringLiteral("--quiet"), QStringLiteral("origin"), QStringLiteral("main") });
    }

    // A clone of the superproject's remote whose submodule is neither initialised nor cloned.
    TestRepository freshClone() const
    {
        TestRepository clone;
        clone.git({ QStringLiteral("config"), QStringLiteral("protocol.file.allow"), QStringLiteral("always") });
        clone.git({ QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"), superRemote.root() });
        clone.git({ QStringLiteral("fetch"), QStringLiteral("--quiet"), QStringLiteral("origin") });
        clone.git({ QStringLiteral("reset"), QStringLiteral("--quiet"), QStringLiteral("--hard"),
            QStringLiteral("origin/main") });
        return clone;
    }

    TestRepository libraryRemote = TestRepository::bare();
    TestRepository library;
    TestRepository superRemote = TestRepository::bare();
    TestRepository super;
};

} // namespace Orvo::Tests
