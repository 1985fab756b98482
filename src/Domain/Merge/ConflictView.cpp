/*
 * Turns a read conflict file into either parts to show or one sentence in their place. from()
 * looks at the reading error, then the markers, then whether a block is left, and the first
 * problem found decides the sentence.
 */
#include "Domain/Merge/ConflictView.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Merge/ConflictDocument.h"

namespace Orvo::Domain {

const ConflictView& ConflictView::empty()
{
    // Created on the first call, once even if several threads make it, and shared afterwards.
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
    if (!text.message.isEmpty())
        return ConflictView { .parts = {}, .hash = QString(), .message = text.message };
    const std::optional<ConflictDocument> document = ConflictDocument::parse(text.text, text.markerSize);
    if (!document)
        return ConflictView { .parts = {}, .message = incompleteMarkers() };
    // This view keeps the hash although it has no parts, whereas incomplete markers leave the hash
    // empty.
    if (document->blocks().isEmpty())
        return ConflictView { .parts = {}, .hash = text.hash, .message = noBlockLeft() };
    return ConflictView { .parts = document->parts(), .hash = text.hash, .message = QString() };
}

QString ConflictView::toString() const
{
    return RecordText(QStringLiteral("ConflictView"))
        .add("Parts", parts)
        .add("Hash", hash)
        .add("Message", message)
        .text();
}

} // namespace Orvo::Domain
