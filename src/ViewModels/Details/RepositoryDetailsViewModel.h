#pragma once

#include "Application/Live/LoaderBase.h"
#include "Application/Live/RepositoryDetailsModel.h"
#include "Domain/Presentation/DetailFacts.h"
#include "Domain/Views/RepositoryOverview.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Navigation/IShellHost.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <optional>

namespace Orvo::ViewModels {

// The repository details dialog: the open repository's facts and the people who committed to it, read afresh each
// time the dialog opens; show the folder, copy its path, or search for one person's commits. One per open
// repository; the composition root sets the host and the search. UI thread.
class RepositoryDetailsViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The repository details view model belongs to the open repository.")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged FINAL)
    Q_PROPERTY(Orvo::Application::LoaderBase* details READ details CONSTANT FINAL)
    // An OverviewRow, or null until the details were read.
    Q_PROPERTY(QVariant overview READ overviewValue NOTIFY overviewChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openCommand READ openCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* closeCommand READ closeCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* revealCommand READ revealCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* copyPathCommand READ copyPathCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* showPersonCommand READ showPersonCommand CONSTANT FINAL)

public:
    // Shows a search in the history list.
    using SearchPerson = std::function<void(const QString&)>;

    explicit RepositoryDetailsViewModel(Application::RepositoryDetailsModel& model, QObject* parent = nullptr);

    bool isOpen() const noexcept { return isOpen_; }
    Application::LoaderBase* details() const noexcept { return &model_.details(); }
    std::optional<Domain::RepositoryOverview> overview() const { return model_.overview(); }
    QVariant overviewValue() const;

    void setHostSource(HostSource source) { hostSource_ = std::move(source); }
    void setSearchPerson(SearchPerson search) { searchPerson_ = std::move(search); }

    AsyncCommand* openCommand();
    RelayCommand* closeCommand();
    RelayCommand* revealCommand();
    RelayCommand* copyPathCommand();
    // Takes a PersonRow or a ContributorRow, or the person's e-mail address as text.
    RelayCommand* showPersonCommand();

    // Opens the dialog and reads the details again.
    QCoro::Task<> openAsync();
    // Closes the dialog and forgets what was read, so the next opening starts empty.
    void close();

signals:
    void isOpenChanged();
    void overviewChanged();

private:
    void setIsOpen(bool open);
    QString root() const;
    void showPerson(const QVariant& person);

    Application::RepositoryDetailsModel& model_;
    bool isOpen_ = false;
    HostSource hostSource_;
    SearchPerson searchPerson_;
    AsyncCommand* openCommand_ = nullptr;
    RelayCommand* closeCommand_ = nullptr;
    RelayCommand* revealCommand_ = nullptr;
    RelayCommand* copyPathCommand_ = nullptr;
    RelayCommand* showPersonCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
