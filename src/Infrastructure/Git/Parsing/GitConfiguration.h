#pragma once

#include "Domain/Status/CommitSigning.h"
#include "Infrastructure/Git/Parsing/GitConfigEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Orvo::Infrastructure {

// A transport setting of one remote: the option name (such as "prune") and its value.
struct GitTransportOption {
    QString name;
    QString value;

    bool operator==(const GitTransportOption&) const = default;
};

// Typed questions about a configuration listing. Keys compare exactly (ordinal, case-sensitive),
// so callers ask with lower-case section and variable names, as git prints them.
class GitConfiguration {
public:
    GitConfiguration() = default;
    explicit GitConfiguration(QList<GitConfigEntry> entries);

    // The entries as parsed; values may be absent.
    const QList<GitConfigEntry>& rawEntries() const noexcept { return rawEntries_; }
    // The same entries in the same order, every absent value replaced by the empty text.
    const QList<GitConfigEntry>& normalizedEntries() const noexcept { return normalizedEntries_; }

    // The last value of the key (the last one wins, as in git); empty for a key without a value;
    // absent when no entry has the key.
    std::optional<QString> value(const QString& key) const;
    // Every value of the key, in order.
    QStringList values(const QString& key) const;
    // git's boolean reading of the last value: a key without a value, "true", "yes", "on" (any
    // letter case) and non-zero whole numbers are true; everything else, and a missing key, false.
    bool flag(const QString& key) const;
    // Git LFS is set up: "filter.lfs.process" has a value that is not empty.
    bool lfsInstalled() const;
    // The signing that "commit.gpgsign" switches on, of the kind "gpg.format" names.
    Domain::CommitSigning signing() const;
    // The names of the remotes that have a "remote.<name>.url" key, distinct and sorted ordinally.
    QStringList remoteNames() const;
    // The transport settings of a remote, in configuration order.
    QList<GitTransportOption> transportOptions(const QString& remote) const;

    // The transport option names of a remote, in the order they are looked for.
    static const QStringList& transportOptionNames();

    bool operator==(const GitConfiguration& other) const { return rawEntries_ == other.rawEntries_; }

private:
    QList<GitConfigEntry> rawEntries_;
    QList<GitConfigEntry> normalizedEntries_;
};

} // namespace Orvo::Infrastructure
