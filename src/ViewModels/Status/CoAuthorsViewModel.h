#pragma once

#include "Application/Commit/CoAuthorsModel.h"
#include "Domain/Naming/GitIdentity.h"
#include "ViewModels/Blocks/ValueRows.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Status/IdentityRow.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

// The co-author picker of the commit composer: the people known from the repository's history (read again each
// time the picker opens), the ones the search offers, and the choice of one. UI thread only.
class CoAuthorsViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The co-author picker belongs to the commit composer.")
    Q_PROPERTY(Orvo::Application::LoaderBase* people READ people CONSTANT FINAL)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged FINAL)
    // The offered people as "Name <email>", in order.
    Q_PROPERTY(QStringList choiceTexts READ choiceTexts NOTIFY choicesChanged FINAL)
    // The same people as rows a view shows (identityRows): each row an IdentityRow.
    Q_PROPERTY(Orvo::ViewModels::ValueRows* choiceRows READ choiceRows CONSTANT FINAL)
    Q_PROPERTY(bool isOpen READ isOpen WRITE setIsOpen NOTIFY isOpenChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openCommand READ openCommand CONSTANT FINAL)
    // Takes a person's "Name <email>".
    Q_PROPERTY(Orvo::ViewModels::Command* chooseCommand READ chooseCommand CONSTANT FINAL)

public:
    // The model outlives the view model.
    explicit CoAuthorsViewModel(Application::CoAuthorsModel& model, QObject* parent = nullptr);

    Application::LoaderBase* people() const noexcept { return model_.authorsLoader(); }
    const QString& search() const noexcept { return search_; }
    void setSearch(const QString& search);
    const QList<Domain::GitIdentity>& choices() const noexcept { return choices_; }
    QStringList choiceTexts() const;
    ValueRows* choiceRows() const noexcept { return choiceRows_; }
    bool isOpen() const noexcept { return isOpen_; }
    void setIsOpen(bool open);

    // Empties the search and reads the people again.
    QCoro::Task<> openAsync();
    // Closes the picker and raises chosen.
    void choose(const Domain::GitIdentity& person);

    AsyncCommand* openCommand();
    RelayCommand* chooseCommand();

signals:
    void searchChanged();
    void choicesChanged();
    void isOpenChanged();
    void chosen(const Orvo::Domain::GitIdentity& person);

private:
    void find();

    Application::CoAuthorsModel& model_;
    QString search_;
    QList<Domain::GitIdentity> choices_;
    ValueRowsOf<IdentityRow>* choiceRows_;
    bool isOpen_ = false;
    AsyncCommand* openCommand_ = nullptr;
    RelayCommand* chooseCommand_ = nullptr;
};

// The person a view passed: a GitIdentity, or its "Name <email>" text.
std::optional<Domain::GitIdentity> identityOf(const QVariant& value);

// People as a view shows them: one IdentityRow per person, its "display" ("Name <email>") what the commands take
// back and what tells the rows apart.
ValueRowsOf<IdentityRow>* identityRows(QObject* parent);
QList<IdentityRow> identityRowsOf(const QList<Domain::GitIdentity>& people);

} // namespace Orvo::ViewModels
