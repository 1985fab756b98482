#pragma once

#include "Domain/Accounts/AccountProvider.h"
#include "Domain/Branches/BranchInfo.h"
#include "Domain/Status/RepositoryRemote.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

namespace Orvo::Domain {

// The web page where a pull request (GitHub) or merge request (GitLab) for a branch is opened.
struct PullRequestPage {
    // Web hosts of the public services, and their second SSH host names.
    static inline const QString gitHubHost = QStringLiteral("github.com");
    static inline const QString gitHubSshHost = QStringLiteral("ssh.github.com");
    static inline const QString gitLabHost = QStringLiteral("gitlab.com");
    static inline const QString gitLabSshHost = QStringLiteral("altssh.gitlab.com");

    // Where a remote address's project lives on the web.
    struct Project {
        bool found = false;
        QString host;
        // "https://" + host + a non-default https port + "/" + the project path.
        QString webBase;

        bool operator==(const Project& other) const = default;
    };

    AccountProvider provider = AccountProvider::GitHub;
    QUrl address;

    // The page for a local branch's upstream on its remote; none without upstream, remote, project or provider.
    static std::optional<PullRequestPage> forBranch(const BranchInfo& branch, const QList<RepositoryRemote>& remotes);
    static std::optional<AccountProvider> providerOf(QStringView address);
    static std::optional<AccountProvider> providerAt(QStringView host);
    static Project project(QStringView address);

    QString toString() const;

    bool operator==(const PullRequestPage& other) const = default;
};

} // namespace Orvo::Domain
