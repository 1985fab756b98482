/*
 * Derives what a row shows from its two fields, the file and the side, with the wording left to
 * StatusText and the ignore rules to IgnoreChoices. Nothing is cached, so each read reflects the
 * fields as they are now. An ignore choice comes in three forms: an optional for C++ callers, and
 * a label and a QVariant for QML, both built from that optional.
 */
#include "ViewModels/Status/StatusRow.h"

#include "Domain/Ignore/IgnoreChoices.h"
#include "Domain/Presentation/Text/StatusText.h"

#include <QHashFunctions>

namespace Orvo::ViewModels {

namespace {

// Unwraps the optional so that QML receives the choice itself, or an invalid value when there is
// none.
QVariant choiceValue(const std::optional<Domain::IgnoreChoice>& choice)
{
    return choice ? QVariant::fromValue(*choice) : QVariant();
}

} // namespace

QString StatusRow::pathText() const
{
    return file.path.displayEscaped();
}

QString StatusRow::originalPathText() const
{
    return Domain::StatusText::originalPath(file);
}

QString StatusRow::source() const
{
    return fromIndex ? QStringLiteral("Staged · index") : QStringLiteral("Unstaged · working tree");
}

QString StatusRow::code() const
{
    // The side is passed along because one file can have a different state in the index and in the
    // working tree.
    return Domain::StatusText::code(file, fromIndex);
}

QString StatusRow::description() const
{
    return Domain::StatusText::description(file, fromIndex);
}

bool StatusRow::isFile() const
{
    return !file.isSubmodule && !file.isRepositoryOfItsOwn();
}

bool StatusRow::offersIgnore() const
{
    return Domain::IgnoreChoices::offered(file);
}

std::optional<Domain::IgnoreChoice> StatusRow::ignoreFile() const
{
    return Domain::IgnoreChoices::file(file.path);
}

std::optional<Domain::IgnoreChoice> StatusRow::ignoreExtension() const
{
    return Domain::IgnoreChoices::extension(file.path);
}

std::optional<Domain::IgnoreChoice> StatusRow::ignoreFolder() const
{
    return Domain::IgnoreChoices::folder(file.path);
}

QString StatusRow::toString() const
{
    return (fromIndex ? QStringLiteral("staged ") : QStringLiteral("unstaged ")) + file.toString();
}

QString StatusRow::ignoreFileLabel() const
{
    // Held in a local so that the choice is worked out once for both the test and the label.
    const std::optional<Domain::IgnoreChoice> choice = ignoreFile();
    return choice ? choice->label : QString();
}

QString StatusRow::ignoreExtensionLabel() const
{
    const std::optional<Domain::IgnoreChoice> choice = ignoreExtension();
    return choice ? choice->label : QString();
}

QString StatusRow::ignoreFolderLabel() const
{
    const std::optional<Domain::IgnoreChoice> choice = ignoreFolder();
    return choice ? choice->label : QString();
}

QVariant StatusRow::ignoreFileValue() const
{
    return choiceValue(ignoreFile());
}

QVariant StatusRow::ignoreExtensionValue() const
{
    return choiceValue(ignoreExtension());
}

QVariant StatusRow::ignoreFolderValue() const
{
    return choiceValue(ignoreFolder());
}

QVariant StatusRow::fileValue() const
{
    return QVariant::fromValue(file);
}

size_t qHash(const StatusRow& row, size_t seed)
{
    // Must use only fields that operator== compares; otherwise equal rows could hash differently
    // and the QSet in RowSelection would miss them. Leaving fields out is allowed: rows that
    // differ elsewhere share a hash and are told apart by operator==. With fromIndex included, the
    // staged and unstaged rows of one path normally hash apart.
    return qHashMulti(seed, row.file.path, row.fromIndex, row.file.index, row.file.worktree);
}

} // namespace Orvo::ViewModels
