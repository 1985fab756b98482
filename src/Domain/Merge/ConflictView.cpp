#include "Domain/Merge/ConflictView.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Merge/ConflictDocument.h"

namespace Orvo::Domain {

const ConflictView& ConflictView::empty()
{
    static const ConflictView instance;
    return instance;
}

QString ConflictView::incompleteMarkers()
{
    return QStringLiteral("The conflict markers in this file are incomplete. Open it in the editor, or use a side.");
}

QString ConflictView::noBlockLeft()
{
    return QStringLiteral("No conflict block is left in this file. Mark it as resolved when its content is right.");
}

ConflictView ConflictView::from(const ConflictText& text)
{
    if (!text.message().isEmpty())
        return ConflictView({}, QString(), text.message());
    const std::optional<ConflictDocument> document = ConflictDocument::parse(text.text(), text.markerSize());
    if (!document)
        return ConflictView({}, QString(), incompleteMarkers());
    if (document->blocks().isEmpty())
        return ConflictView({}, text.hash(), noBlockLeft());
    return ConflictView(document->parts(), text.hash(), QString());
}

QString ConflictView::toString() const
{
    return RecordText(QStringLiteral("ConflictView"))
        .add("Parts", parts_)
        .add("Hash", hash_)
        .add("Message", message_)
        .text();
}

} // namespace Orvo::Domain
