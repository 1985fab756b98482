/*
 * Wraps the people and fact columns of a domain overview in gadget rows inside QVariantLists, the
 * form in which QML reads them. Each read builds a new list of copies: an OverviewRow gives
 * FactColumnRows, and each of those gives its own FactRows when asked.
 */
#include "ViewModels/Details/OverviewRows.h"

namespace Orvo::ViewModels {

QVariantList FactColumnRow::factsValue() const
{
    QVariantList values;
    values.reserve(facts.size());
    for (const Domain::DetailFact& fact : facts)
        values.append(QVariant::fromValue(FactRow { .fact = fact }));
    return values;
}

QVariantList OverviewRow::peopleValue() const
{
    QVariantList values;
    values.reserve(overview.people.size());
    for (const Domain::ContributorRow& person : overview.people)
        values.append(QVariant::fromValue(PersonRow { .person = person }));
    return values;
}

QVariantList OverviewRow::factColumnsValue() const
{
    QVariantList values;
    values.reserve(overview.factColumns.size());
    for (const QList<Domain::DetailFact>& facts : overview.factColumns)
        values.append(QVariant::fromValue(FactColumnRow { .facts = facts }));
    return values;
}

} // namespace Orvo::ViewModels
