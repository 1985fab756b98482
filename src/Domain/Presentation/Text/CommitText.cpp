#include "Domain/Presentation/Text/CommitText.h"

#include "Domain/Common/Counted.h"

namespace Orvo::Domain::CommitText {

const QString& filesLimited()
{
    static const QString text = QStringLiteral("Showing up to ") + Counted::grouped(10000)
        + QStringLiteral(" changed files. This commit may contain more files.");
    return text;
}

} // namespace Orvo::Domain::CommitText
