/*
 * Tells whether a merge tool is in a fixed list by exact, case-sensitive comparison, so "VimDiff"
 * does not match.
 */
#include "Domain/Writes/MergeTools.h"

namespace Orvo::Domain::MergeTools {

const QStringList& terminalTools()
{
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const QStringList tools { QStringLiteral("vimdiff"), QStringLiteral("vimdiff1"), QStringLiteral("vimdiff2"),
        QStringLiteral("vimdiff3"), QStringLiteral("nvimdiff"), QStringLiteral("nvimdiff1"),
        QStringLiteral("nvimdiff2"), QStringLiteral("nvimdiff3") };
    return tools;
}

bool needsTerminal(QStringView tool)
{
    for (const QString& name : terminalTools()) {
        if (name == tool)
            return true;
    }
    return false;
}

} // namespace Orvo::Domain::MergeTools
