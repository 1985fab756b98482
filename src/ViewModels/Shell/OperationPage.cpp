/*
 * Builds the text form of an operation page from the kind's enum key and the type name of the
 * record held, not its contents.
 */
#include "ViewModels/Shell/OperationPage.h"

#include "Domain/Common/RecordText.h"

#include <QMetaEnum>

namespace Orvo::ViewModels {

QString OperationPage::toString() const
{
    return Domain::RecordText(QStringLiteral("OperationPage"))
        .add("Kind", QMetaEnum::fromType<Kind>().valueToKey(static_cast<int>(kind)))
        .add("Page", page.isValid() ? QString::fromLatin1(page.metaType().name()) : QStringLiteral("null"))
        .text();
}

} // namespace Orvo::ViewModels
