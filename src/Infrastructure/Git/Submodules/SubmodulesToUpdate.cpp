/*
 * Works out which submodule paths an update would touch, in two stages. The first needs no status
 * rows: it filters the declared submodules by update mode and deinitialization, decides which are
 * active, and looks up which of those have no ".git" entry yet although the index records them.
 * The second joins that result with the status rows, adding active submodules that have moved. The
 * read overloads run both stages in a row; callers can also run them separately.
 */
#include "Infrastructure/Git/Submodules/SubmodulesToUpdate.h"

#include "Infrastructure/Git/Submodules/SubmodulePaths.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace Orvo::Infrastructure {

namespace {

// The name "libs/a" and the variable "url" give "submodule.libs/a.url".
QString key(const QString& name, const char* variable)
{
    return QStringLiteral("submodule.") + name + u'.' + QLatin1StringView(variable);
}

// Deinitialized with git's deinit: the url is gone from the configuration, the module folder stays.
bool isDeinitialized(const QString& name, const QString& gitDirectory, const GitConfiguration& configuration)
{
    // Both conditions are needed: a submodule that was never initialized has no url either, but no
    // module folder, and must stay a candidate.
    return !configuration.value(key(name, "url"))
        && QFileInfo(QDir(gitDirectory).filePath(QStringLiteral("modules/") + name)).isDir();
}

// Something named ".git" is in the folder: a file, a folder or a link, even a dangling one.
bool hasGitEntry(const QString& root, const QString& path)
{
    const QFileInfo entry(QDir(QDir(root).filePath(path)).filePath(QStringLiteral(".git")));
    // exists() follows links and is false for a dangling one, hence the second test.
    return entry.exists() || entry.isSymLink();
}

} // namespace

QStringList SubmodulesToUpdate::read(const PresetGitRunner& plainRunner, const QString& root,
    const QString& gitDirectory, const QList<Domain::FileStatus>& rows, const GitConfiguration& configuration,
    const Domain::CancellationToken& token)
{
    return read(
        plainRunner, root, gitDirectory, SubmodulePaths::listed(plainRunner, root, token), rows, configuration, token);
}

QStringList SubmodulesToUpdate::read(const PresetGitRunner& plainRunner, const QString& root,
    const QString& gitDirectory, const QList<SubmodulePaths::Submodule>& listed, const QList<Domain::FileStatus>& rows,
    const GitConfiguration& configuration, const Domain::CancellationToken& token)
{
    return of(prepare(plainRunner, root, gitDirectory, listed, configuration, token), rows);
}

SubmodulesToUpdate::Prepared SubmodulesToUpdate::prepare(const PresetGitRunner& plainRunner, const QString& root,
    const QString& gitDirectory, const QList<SubmodulePaths::Submodule>& listed, const GitConfiguration& configuration,
    const Domain::CancellationToken& token)
{
    QList<SubmodulePaths::Submodule> candidates;
    for (const SubmodulePaths::Submodule& submodule : listed) {
        // The repository's configuration wins over ".gitmodules", and "checkout" applies when
        // neither sets a mode. With "rebase" in the configuration and "checkout" in ".gitmodules",
        // the submodule is left out.
        const QString mode = configuration.value(key(submodule.name, "update"))
                                 .value_or(submodule.update.value_or(QStringLiteral("checkout")));
        if (mode == QStringLiteral("checkout") && !isDeinitialized(submodule.name, gitDirectory, configuration))
            candidates.append(submodule);
    }
    if (candidates.isEmpty())
        return {};

    const QStringList activePathspecs = configuration.values(QStringLiteral("submodule.active"));
    QSet<QString> matching;
    bool matched = false;
    QStringList activePaths;
    QSet<QString> active;
    for (const SubmodulePaths::Submodule& candidate : candidates) {
        const QString path = candidate.path.value_or(QString());
        bool isActive = false;
        const QString own = key(candidate.name, "active");
        // The submodule's own "active" flag decides first, then the "submodule.active" pathspecs;
        // with neither set it counts as active. So a flag of false keeps "libs/a" out even when a
        // pathspec "libs" matches it.
        if (configuration.value(own)) {
            isActive = configuration.flag(own);
        } else if (activePathspecs.isEmpty()) {
            isActive = true;
        } else {
            // Git is asked at most once, and only when some candidate depends on the pathspecs.
            // The flag is separate from the set because an empty answer is also an answer and must
            // not start another run.
            if (!matched) {
                const QStringList found = SubmodulePaths::gitlinksOf(plainRunner, root, activePathspecs, false, token);
                matching = QSet<QString>(found.begin(), found.end());
                matched = true;
            }
            isActive = matching.contains(path);
        }
        // Two names may declare the same path; the set keeps it once while the list keeps the
        // order of the declarations.
        if (isActive && !active.contains(path)) {
            active.insert(path);
            activePaths.append(path);
        }
    }

    QStringList unpopulated;
    for (const QString& path : activePaths) {
        if (!hasGitEntry(root, path))
            unpopulated.append(path);
    }
    // ".gitmodules" may declare a path the index does not record, so only those found as gitlinks
    // are kept.
    return Prepared { .active = activePaths,
        .unpopulated = SubmodulePaths::gitlinks(plainRunner, root, unpopulated, token) };
}

QStringList SubmodulesToUpdate::of(const Prepared& prepared, const QList<Domain::FileStatus>& rows)
{
    const QSet<QString> active(prepared.active.begin(), prepared.active.end());
    QSet<QString> result;
    for (const Domain::FileStatus& row : rows) {
        const QString path = row.path.display();
        // Rows need the test against the active paths; the unpopulated ones below were chosen from
        // them already.
        if (row.isSubmoduleMoved && active.contains(path))
            result.insert(path);
    }
    for (const QString& path : prepared.unpopulated)
        result.insert(path);

    // A QSet has no defined order, so sorting is what makes the result the same from call to call.
    QStringList paths(result.begin(), result.end());
    paths.sort();
    return paths;
}

} // namespace Orvo::Infrastructure
