#include "Domain/Merge/ConflictSide.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Presentation/Text/MergeText.h"

namespace Orvo::Domain {

QString ConflictSide::title() const
{
    return label() + QStringLiteral(" · ") + name_;
}

QString ConflictSide::verb() const
{
    return git_ == ConflictChoice::Theirs ? QStringLiteral("took") : QStringLiteral("kept");
}

QString ConflictSide::useTip() const
{
    return MergeText::useSideTip(word_);
}

QString ConflictSide::toString() const
{
    return RecordText(QStringLiteral("ConflictSide"))
        .add("Word", word_)
        .add("Name", name_)
        .add("Short", short_)
        .add("Git",
            git_ == ConflictChoice::Mine         ? "Mine"
                : git_ == ConflictChoice::Theirs ? "Theirs"
                                                 : "Both")
        .text();
}

} // namespace Orvo::Domain
