#pragma once

#include "Application/Live/LoaderBase.h"
#include "Application/Live/Repository.h"
#include "ViewModels/Blocks/ValueRows.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Conflicts/ConflictRows.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The conflicted file the conflict list selected, part by part: context lines, and each conflict block with the
// user's side and the other side next to each other, and the three block choices (take yours, take the other, take
// both). "Yours" always means the column shown as yours: in a rebase that is git's theirs stage. A choice names
// the content it was read from, so a file changed since is refused. UI thread only.
class ConflictViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The conflict blocks are offered by their page.")
    // The reading of the shown file: busy flag, message and value.
    Q_PROPERTY(Orvo::Application::LoaderBase* document READ document CONSTANT FINAL)
    // The parts of the shown file: each row a ConflictPartRow.
    Q_PROPERTY(Orvo::ViewModels::ValueRows* parts READ partRows CONSTANT FINAL)
    // Why no blocks are shown (no block left, incomplete markers), or the empty text.
    Q_PROPERTY(QString viewMessage READ viewMessage NOTIFY partsChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* takeYoursCommand READ takeYoursCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* takeOtherCommand READ takeOtherCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* takeBothCommand READ takeBothCommand CONSTANT FINAL)

public:
    // The repository outlives the view model.
    explicit ConflictViewModel(Application::Repository& repository, QObject* parent = nullptr);
    ~ConflictViewModel() override;

    Application::LoaderBase* document() const;
    const QList<ConflictPartRow>& parts() const noexcept { return parts_->rows(); }
    ValueRows* partRows() const noexcept { return parts_; }
    const QString& viewMessage() const noexcept { return viewMessage_; }

    // Each takes the ConflictPartRow of its block.
    AsyncCommand* takeYoursCommand();
    AsyncCommand* takeOtherCommand();
    AsyncCommand* takeBothCommand();

signals:
    void partsChanged();

private:
    enum class Take { Yours, Other, Both };

    void arrange();
    AsyncCommand* takeCommand(Take take);

    QPointer<Application::Repository> repository_;
    ValueRowsOf<ConflictPartRow>* parts_;
    QString viewMessage_;
    AsyncCommand* takeYoursCommand_ = nullptr;
    AsyncCommand* takeOtherCommand_ = nullptr;
    AsyncCommand* takeBothCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
