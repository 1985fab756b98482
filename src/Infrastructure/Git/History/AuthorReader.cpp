#include "Infrastructure/Git/History/AuthorReader.h"

namespace Orvo::Infrastructure {

AuthorReader::AuthorReader(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

QList<Domain::GitIdentity> AuthorReader::readAuthors(const QString& root, const Domain::CancellationToken& token) const
{
    const GitResult result = runner_.run(root,
        { QStringLiteral("log"), QStringLiteral("-n"), QString::number(commits), QStringLiteral("--no-show-signature"),
            QStringLiteral("--encoding=UTF-8"), QStringLiteral("--format=%aN%x00%aE"), QStringLiteral("HEAD"),
            QStringLiteral("--") },
        token);
    const QString text = QString::fromUtf8(result.standardOutput);
    QList<Domain::GitIdentity> authors;
    for (const QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype nul = line.indexOf(QChar(u'\0'));
        authors.append(nul < 0
                ? Domain::GitIdentity { .name = line.toString(), .email = {} }
                : Domain::GitIdentity { .name = line.first(nul).toString(), .email = line.sliced(nul + 1).toString() });
    }
    return authors;
}

} // namespace Orvo::Infrastructure
