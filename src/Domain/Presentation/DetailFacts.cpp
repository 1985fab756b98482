/*
 * Wraps the facts, in order, as QVariants, the form in which QML reads the facts property.
 */
#include "Domain/Presentation/DetailFacts.h"

#include <QVariant>

namespace Orvo::Domain {

QVariantList DetailColumn::factsValue() const
{
    QVariantList values;
    values.reserve(facts.size());
    for (const DetailFact& fact : facts)
        values.append(QVariant::fromValue(fact));
    return values;
}

} // namespace Orvo::Domain
