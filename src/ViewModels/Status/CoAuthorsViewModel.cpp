/*
 * Offers people from the loaded author list that match the search text and announces the one
 * picked. A new search and each new value of the authors loader both lead to find(), which refills
 * the choices, their rows and the change signal together. Opening clears the search and reloads;
 * choosing closes the picker and emits chosen. The free functions at the top turn identities into
 * rows and read them back from a QVariant, and the commit composer uses them too.
 */
#include "ViewModels/Status/CoAuthorsViewModel.h"

#include "Domain/Naming/CoAuthorChoices.h"
#include "ViewModels/Status/IdentityRow.h"

namespace Orvo::ViewModels {

std::optional<Domain::GitIdentity> identityOf(const QVariant& value)
{
    // The type must match exactly: QVariant conversions are not tried, so a variant of another
    // type gives nullopt even if it could convert to a string.
    if (value.metaType() == QMetaType::fromType<Domain::GitIdentity>())
        return value.value<Domain::GitIdentity>();
    if (value.metaType() == QMetaType::fromType<QString>())
        return Domain::GitIdentity::parse(value.toString());
    return std::nullopt;
}

ValueRowsOf<IdentityRow>* identityRows(QObject* parent)
{
    return new ValueRowsOf<IdentityRow>([](const IdentityRow& row) { return row.display(); }, parent);
}

QList<IdentityRow> identityRowsOf(const QList<Domain::GitIdentity>& people)
{
    QList<IdentityRow> rows;
    rows.reserve(people.size());
    for (const Domain::GitIdentity& person : people)
        rows.append(IdentityRow { .person = person });
    return rows;
}

CoAuthorsViewModel::CoAuthorsViewModel(Application::CoAuthorsModel& model, QObject* parent)
    : QObject(parent)
    , model_(model)
    , choiceRows_(identityRows(this))
{
    connect(model_.authorsLoader(), &Application::LoaderBase::valueChanged, this, &CoAuthorsViewModel::find);
    find();
}

void CoAuthorsViewModel::setSearch(const QString& search)
{
    if (search_ == search)
        return;
    search_ = search;
    // The choices are refreshed before searchChanged goes out, so a slot on that signal already
    // reads the list for the new text.
    find();
    emit searchChanged();
}

QStringList CoAuthorsViewModel::choiceTexts() const
{
    QStringList texts;
    texts.reserve(choices_.size());
    for (const Domain::GitIdentity& person : choices_)
        texts.append(person.display());
    return texts;
}

void CoAuthorsViewModel::setIsOpen(bool open)
{
    if (isOpen_ == open)
        return;
    isOpen_ = open;
    emit isOpenChanged();
}

QCoro::Task<> CoAuthorsViewModel::openAsync()
{
    // With the search cleared, people already loaded show unfiltered while the reload runs; the
    // loader's valueChanged then runs find() again.
    setSearch(QString());
    co_await model_.authors().reloadAsync();
}

void CoAuthorsViewModel::choose(const Domain::GitIdentity& person)
{
    setIsOpen(false);
    emit chosen(person);
}

AsyncCommand* CoAuthorsViewModel::openCommand()
{
    if (!openCommand_)
        openCommand_ = new AsyncCommand([this] { return openAsync(); }, {}, AsyncCommand::Overlap::Refused, this);
    return openCommand_;
}

RelayCommand* CoAuthorsViewModel::chooseCommand()
{
    if (!chooseCommand_)
        chooseCommand_ = new RelayCommand(
            [this](const QVariant& parameter) {
                if (const std::optional<Domain::GitIdentity> person = identityOf(parameter))
                    choose(*person);
            },
            [](const QVariant& parameter) { return identityOf(parameter).has_value(); }, this);
    return chooseCommand_;
}

void CoAuthorsViewModel::find()
{
    QList<Domain::GitIdentity> found = Domain::CoAuthorChoices::find(model_.authors().value(), search_);
    // An unchanged result leaves the rows alone, so a reload that brings the same people does not
    // reset the view.
    if (found == choices_)
        return;
    choices_ = std::move(found);
    choiceRows_->setRows(identityRowsOf(choices_));
    emit choicesChanged();
}

} // namespace Orvo::ViewModels
