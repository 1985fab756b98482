#include "Application/Updates/UpdateModel.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <algorithm>

namespace Orvo::Application {

namespace {

// The version the update service is asked about: the text before its build data.
QString releasePart(const QString& version)
{
    const qsizetype plus = version.indexOf(u'+');
    return plus < 0 ? version : version.left(plus);
}

bool isDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A release version read for ordering: its dotted numbers and what follows a "-" (a pre-release such as "rc.1").
struct Release {
    QList<qulonglong> numbers;
    QStringList preRelease;
};

// None for a version that is not dotted numbers, with or without a pre-release after "-".
std::optional<Release> releaseOf(QStringView version)
{
    const qsizetype dash = version.indexOf(u'-');
    const QStringView core = dash < 0 ? version : version.left(dash);
    Release release;
    for (const QStringView number : core.split(u'.')) {
        bool ok = false;
        const qulonglong value = number.toULongLong(&ok);
        if (!isDigits(number) || !ok)
            return std::nullopt;
        release.numbers.append(value);
    }
    if (dash >= 0) {
        release.preRelease = version.mid(dash + 1).toString().split(u'.');
        if (std::any_of(release.preRelease.cbegin(), release.preRelease.cend(),
                [](const QString& part) { return part.isEmpty(); }))
            return std::nullopt;
    }
    return release;
}

// One pre-release part against another: numbers by value and before words, words in character order.
int comparePart(const QString& left, const QString& right)
{
    bool leftFits = false;
    bool rightFits = false;
    const qulonglong leftNumber = left.toULongLong(&leftFits);
    const qulonglong rightNumber = right.toULongLong(&rightFits);
    const bool leftIsNumber = isDigits(left) && leftFits;
    const bool rightIsNumber = isDigits(right) && rightFits;
    if (leftIsNumber && rightIsNumber)
        return leftNumber < rightNumber ? -1 : leftNumber > rightNumber ? 1 : 0;
    if (leftIsNumber != rightIsNumber)
        return leftIsNumber ? -1 : 1;
    return QString::compare(left, right, Qt::CaseSensitive);
}

// Below zero, zero or above zero as the left release comes before, with or after the right one: number by number
// (a missing number counts as 0), then a release before any of its pre-releases, then the pre-releases part by part.
int compare(const Release& left, const Release& right)
{
    for (qsizetype index = 0; index < std::max(left.numbers.size(), right.numbers.size()); ++index) {
        const qulonglong a = left.numbers.value(index);
        const qulonglong b = right.numbers.value(index);
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (left.preRelease.isEmpty() || right.preRelease.isEmpty())
        return left.preRelease.isEmpty() == right.preRelease.isEmpty() ? 0 : left.preRelease.isEmpty() ? 1 : -1;
    for (qsizetype index = 0; index < std::min(left.preRelease.size(), right.preRelease.size()); ++index)
        if (const int order = comparePart(left.preRelease[index], right.preRelease[index]); order != 0)
            return order;
    if (left.preRelease.size() == right.preRelease.size())
        return 0;
    return left.preRelease.size() < right.preRelease.size() ? -1 : 1;
}

// An offered update whose version is not newer than the running one (both readable as releases) is no update: the
// running Orvo is as new as the service's latest, and its download would take the user back.
std::optional<Domain::UpdateOffer> withoutDowngrade(std::optional<Domain::UpdateOffer> offer, const QString& running)
{
    if (!offer || !offer->isAvailable)
        return offer;
    const std::optional<Release> offered = releaseOf(offer->latestVersion.trimmed());
    const std::optional<Release> current = releaseOf(running);
    if (!offered || !current || compare(*offered, *current) > 0)
        return offer;
    return Domain::UpdateOffer { .latestVersion = offer->latestVersion };
}

// Whatever the checker ends with: its answer, or none when it failed by throwing.
QCoro::Task<std::optional<Domain::UpdateOffer>> answerOf(std::shared_ptr<IUpdateChecker> checker, QString version)
{
    try {
        QCoro::Task<std::optional<Domain::UpdateOffer>> checking
            = checker->checkAsync(std::move(version), Domain::CancellationToken());
        co_return co_await std::move(checking);
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace

UpdateModel::UpdateModel(std::shared_ptr<IUpdateChecker> checker, QString version, QObject* parent)
    : QObject(parent)
    , checker_(std::move(checker))
    , version_(std::move(version))
{
}

QString UpdateModel::status() const
{
    switch (state_) {
    case UpdateState::Checking: return QStringLiteral("Checking for updates…");
    case UpdateState::UpToDate: return QStringLiteral("Orvo is up to date.");
    case UpdateState::Available:
        return QStringLiteral("There is a new update! Version ") + (offer_ ? offer_->latestVersion : QString());
    case UpdateState::Failed: return QStringLiteral("Could not check for updates.");
    case UpdateState::NotChecked: break;
    }
    return QString();
}

QCoro::Task<> UpdateModel::checkAsync()
{
    if (!canCheck())
        co_return;
    setState(UpdateState::Checking);
    const QPointer<UpdateModel> self(this);
    const QString running = releasePart(version_);
    QCoro::Task<std::optional<Domain::UpdateOffer>> asking = answerOf(checker_, running);
    std::optional<Domain::UpdateOffer> answer = co_await std::move(asking);
    if (!self)
        co_return;
    offer_ = withoutDowngrade(std::move(answer), running);
    if (!offer_)
        setState(UpdateState::Failed);
    else
        setState(offer_->isAvailable ? UpdateState::Available : UpdateState::UpToDate);
}

void UpdateModel::setState(UpdateState state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged();
    emit statusChanged();
    emit hasStatusChanged();
    emit canCheckChanged();
    emit offersDownloadChanged();
}

} // namespace Orvo::Application
