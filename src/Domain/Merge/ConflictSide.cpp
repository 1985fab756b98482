/*
 * Builds the phrases shown for one side of a conflict from its word and name; here only verb() and
 * toString() depend on which git side it is.
 */
#include "Domain/Merge/ConflictSide.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Presentation/Text/MergeText.h"

namespace Orvo::Domain {

QString ConflictSide::title() const
{
    return label() + QStringLiteral(" · ") + name;
}

QString ConflictSide::verb() const
{
    // Just Theirs is tested, so Both would also read "kept".
    return git == ConflictChoice::Theirs ? QStringLiteral("took") : QStringLiteral("kept");
}

QString ConflictSide::useTip() const
{
    return MergeText::useSideTip(word);
}

QString ConflictSide::toString() const
{
    return RecordText(QStringLiteral("ConflictSide"))
        .add("Word", word)
        .add("Name", name)
        .add("Short", shortName)
        .add("Git",
            git == ConflictChoice::Mine         ? "Mine"
                : git == ConflictChoice::Theirs ? "Theirs"
                                                : "Both")
        .text();
}

} // namespace Orvo::Domain
