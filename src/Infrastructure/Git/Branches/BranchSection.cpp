/*
 * Carries a branch's configuration section along after the branch itself was renamed or removed.
 * It first asks git whether the section holds any key, so that a missing section is not mistaken
 * for a failed write.
 */
#include "Infrastructure/Git/Branches/BranchSection.h"

namespace Orvo::Infrastructure::BranchSection {

QString keyPattern(const QString& section)
{
    static const QString special = QStringLiteral("\\*+?|{[()^$.#");
    QString pattern = QStringLiteral("^");
    for (const QChar c : section) {
        // The section "branch.a+b" becomes "^branch\.a\+b\.", so that its dot and plus match only
        // themselves.
        if (special.contains(c) || c.isSpace())
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern + QStringLiteral("\\.");
}

bool follow(const WriteCommandRunner& runner, const QString& root, const QString& name,
    const std::optional<QString>& newName, const Domain::CancellationToken& token)
{
    const QString section = QStringLiteral("branch.") + name;
    const GitResult keys = runner.run(root,
        { QStringLiteral("config"), QStringLiteral("--local"), QStringLiteral("--name-only"),
            QStringLiteral("--get-regexp"), keyPattern(section) },
        token);
    // Git exits with 1 when no key matches. This has to end as success here, since renaming or
    // removing a missing section fails.
    if (keys.exitCode != 0)
        return true;
    const QStringList arguments = newName
        ? QStringList { QStringLiteral("config"), QStringLiteral("--rename-section"), section,
              QStringLiteral("branch.") + *newName }
        : QStringList { QStringLiteral("config"), QStringLiteral("--remove-section"), section };
    return runner.run(root, arguments, token).exitCode == 0;
}

} // namespace Orvo::Infrastructure::BranchSection
