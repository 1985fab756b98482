#pragma once

#include "Domain/Branches/BranchCatalog.h"
#include "Domain/Branches/BranchOperation.h"
#include "Domain/Branches/StartPoint.h"
#include "ViewModels/Blocks/Form.h"
#include "ViewModels/Blocks/NameForm.h"
#include "ViewModels/Branches/BranchList.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <optional>

namespace Orvo::ViewModels {

// One choice of the create-branch dialog's start-point box; options are told apart by identity.
class StartPointOption final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A start point is offered by the create-branch dialog.")
    Q_PROPERTY(QString display READ display CONSTANT FINAL)

public:
    StartPointOption(Domain::StartPoint startPoint, QObject* parent = nullptr);

    const Domain::StartPoint& startPoint() const noexcept { return startPoint_; }
    const QString& display() const noexcept { return startPoint_.display; }

private:
    Domain::StartPoint startPoint_;
};

// The create-branch dialog: the name (checked against the local branches of the catalog it was given), the start
// point (the current HEAD, a requested commit, another branch) and whether to switch to the new branch.
class BranchDraft : public Orvo::ViewModels::NameForm {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The create-branch dialog is offered by the branch picker.")
    Q_PROPERTY(QList<QObject*> startPoints READ startPointObjects NOTIFY startPointsChanged FINAL)
    // What the start-point box shows, one text per start point in their order.
    Q_PROPERTY(QStringList startPointTexts READ startPointTexts NOTIFY startPointsChanged FINAL)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedStartPointChanged FINAL)
    Q_PROPERTY(
        bool switchAfterCreate READ switchAfterCreate WRITE setSwitchAfterCreate NOTIFY switchAfterCreateChanged FINAL)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged FINAL)

public:
    explicit BranchDraft(QObject* parent = nullptr);

    QString name() const override { return name_; }
    void setName(const QString& name) override;
    const QList<StartPointOption*>& startPoints() const noexcept { return startPoints_; }
    QList<QObject*> startPointObjects() const;
    QStringList startPointTexts() const;
    StartPointOption* selectedStartPoint() const noexcept { return selected_; }
    void setSelectedStartPoint(StartPointOption* option);
    int selectedIndex() const;
    void setSelectedIndex(int index);
    bool switchAfterCreate() const noexcept { return switchAfterCreate_; }
    void setSwitchAfterCreate(bool value);
    QString nameError() const override;
    bool isValid() const;
    QString subtitle() const override;

    // Opens afresh for the catalog, the current branch's name and the start point asked for.
    void open(
        const Domain::BranchCatalog& catalog, const std::optional<QString>& currentName, StartPointOption* requested);
    // Takes a new branch list: new start points (keeping the chosen one when it is still offered) and the name
    // checked again.
    void update(const Domain::BranchCatalog& catalog, const std::optional<QString>& currentName);
    Domain::BranchOperation toOperation() const;
    void resetFields() override;

signals:
    void startPointsChanged();
    void selectedStartPointChanged();
    void switchAfterCreateChanged();
    void isValidChanged();

private:
    void announceName();
    void setStartPoints(QList<StartPointOption*> options);

    QString name_;
    QList<StartPointOption*> startPoints_;
    StartPointOption* selected_ = nullptr;
    bool switchAfterCreate_ = true;
    Domain::BranchCatalog catalog_;
    QPointer<StartPointOption> requested_;
};

// The rename-branch dialog for one local branch.
class BranchRenameDraft : public Orvo::ViewModels::NameForm {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The rename-branch dialog is offered by the branch picker.")
    Q_PROPERTY(QString currentName READ currentName NOTIFY branchChanged FINAL)
    Q_PROPERTY(bool isUnchanged READ isUnchanged NOTIFY nameChanged FINAL)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged FINAL)

public:
    explicit BranchRenameDraft(QObject* parent = nullptr);

    const std::optional<BranchRow>& branch() const noexcept { return branch_; }
    QString currentName() const { return branch_ ? branch_->name() : QString(); }
    QString name() const override { return name_; }
    void setName(const QString& name) override;
    bool isUnchanged() const;
    QString nameError() const override;
    bool isValid() const;
    QString subtitle() const override;

    void open(const BranchRow& row, const Domain::BranchCatalog& catalog);
    void update(const Domain::BranchCatalog& catalog);
    void resetFields() override;

signals:
    void branchChanged();
    void isValidChanged();

private:
    std::optional<BranchRow> branch_;
    QString name_;
    Domain::BranchCatalog catalog_;
};

// A dialog that asks for the name of a new branch (going to a commit, keeping detached commits); the names it is
// checked against are read from its owner's catalog at each use.
class BranchNameDraft final : public Orvo::ViewModels::Form {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A branch name dialog is offered by its view model.")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged FINAL)
    Q_PROPERTY(QString nameError READ nameError NOTIFY nameErrorChanged FINAL)
    Q_PROPERTY(bool hasNameError READ hasNameError NOTIFY nameErrorChanged FINAL)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged FINAL)

public:
    using CatalogSource = std::function<const Domain::BranchCatalog&()>;

    explicit BranchNameDraft(CatalogSource catalog, QObject* parent = nullptr);

    const QString& name() const noexcept { return name_; }
    void setName(const QString& name);
    QString nameError() const;
    bool hasNameError() const { return !nameError().isEmpty(); }
    bool isValid() const;

    // Opens with the proposed name (its notifications are raised even when it was proposed before).
    void open(const QString& name);
    // The local names may have changed.
    void revalidate();
    void resetFields() override;

signals:
    void nameChanged();
    void nameErrorChanged();
    void isValidChanged();

private:
    CatalogSource catalog_;
    QString name_;
};

} // namespace Orvo::ViewModels
