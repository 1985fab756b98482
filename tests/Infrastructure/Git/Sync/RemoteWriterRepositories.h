#pragma once

// A repository with the remote "origin", its tracking refs and its account choice, the remote requests planned on
// it, and what the remote writer's tests read back.

#include "Domain/Writes/WriteRequests.h"
#include "Support/Files.h"
#include "Support/RoutedWrites.h"
#include "Support/SnapshotReads.h"
#include "Support/TestRepository.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>

namespace Orvo::Tests {

inline const QString originAddress = QStringLiteral("https://example.com/orvo/origin.git");

// The section of a remote's account choice in the configuration, worked out here from its definition.
inline QString accountSectionOf(const QString& remote)
{
    return QStringLiteral("orvo-accounts.")
        + QString::fromLatin1(QCryptographicHash::hash(remote.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// One commit on main, which tracks origin/main; origin at originAddress with `tracking` remote-tracking branches
// (origin/main among them when there is one) and the account choice "external".
inline TestRepository remoteWriterRepository(int tracking)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("first"));
    repository.git({ "remote", "add", "origin", originAddress });
    QByteArray refs;
    for (int branch = 0; branch < tracking; ++branch)
        refs += "create refs/remotes/origin/" + (branch == 0 ? QByteArray("main") : "b" + QByteArray::number(branch))
            + " HEAD\n";
    repository.git({ "update-ref", "--stdin" }, refs);
    repository.git({ "config", "branch.main.remote", "origin" });
    repository.git({ "config", "branch.main.merge", "refs/heads/main" });
    const QString addresses = originAddress + u' ' + originAddress;
    repository.git({ "config",
        accountSectionOf(QStringLiteral("origin")) + QStringLiteral(".choice")
            + QString::fromLatin1(QCryptographicHash::hash(addresses.toUtf8(), QCryptographicHash::Sha256).toHex()),
        "external" });
    return repository;
}

inline Domain::GitWriteRequest addRemote(const TestRepository& repository, const QString& name, const QString& url)
{
    return Domain::RemoteAddRequest { .common = { .expected = plannedOn(repository) }, .name = name, .url = url };
}

inline Domain::GitWriteRequest editRemote(
    const TestRepository& repository, const QString& name, const QString& newName, const std::optional<QString>& url)
{
    return Domain::RemoteEditRequest {
        .common = { .expected = plannedOn(repository) }, .name = name, .newName = newName, .url = url
    };
}

inline Domain::GitWriteRequest removeRemote(const TestRepository& repository, const QString& name)
{
    return Domain::RemoteRemoveRequest { .common = { .expected = plannedOn(repository) }, .name = name };
}

inline QStringList remoteNames(const TestRepository& repository)
{
    return repository.git({ "remote" }).text().split(u'\n', Qt::SkipEmptyParts);
}

// The value git reads for the key, or the empty text.
inline QString configValue(const TestRepository& repository, const QString& key)
{
    return repository.tryGit({ "config", "--get", key }).text();
}

inline int trackingRefs(const TestRepository& repository, const QString& remote)
{
    const QString refs
        = repository.git({ "for-each-ref", "--format=%(refname)", "refs/remotes/" + remote + "/" }).text();
    return static_cast<int>(refs.split(u'\n', Qt::SkipEmptyParts).size());
}

// The account choices kept for the remote's name, one "key value" a line; empty when none is.
inline QString accountChoices(const TestRepository& repository, const QString& remote)
{
    return repository.tryGit({ "config", "--get-regexp", "^" + QRegularExpression::escape(accountSectionOf(remote)) })
        .text();
}

// Git reads the whole configuration file, and every remote it lists has an address.
inline testing::AssertionResult configReadsBackWhole(const TestRepository& repository)
{
    const GitOutput listed = repository.tryGit({ "config", "--local", "--list" });
    if (listed.exitCode != 0)
        return testing::AssertionFailure() << "config: " << listed.standardError.toStdString();
    for (const QString& name : remoteNames(repository)) {
        if (configValue(repository, "remote." + name + ".url").isEmpty())
            return testing::AssertionFailure() << "remote " << name.toStdString() << " has no address";
    }
    return testing::AssertionSuccess();
}

// Every lock file in the git directory, relative to it (git's own auto-maintenance lock aside).
inline QStringList remoteWriterLocks(const TestRepository& repository)
{
    QStringList names;
    QDirIterator files(repository.gitDir(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString name = QDir(repository.gitDir()).relativeFilePath(files.next());
        if (name.endsWith(QStringLiteral(".lock")) && name != QStringLiteral("objects/maintenance.lock"))
            names << name;
    }
    return names;
}

} // namespace Orvo::Tests
