/*
 * Words two refusals: a fetch that would replace local tags, and a push that records submodule
 * commits others could not get. Both have a sentence for one name and another for several, joined
 * with commas.
 */
#include "Domain/Presentation/Text/TransportText.h"

namespace Orvo::Domain::TransportText {

QString tagsWouldBeClobbered(const QStringList& tags)
{
    // An empty list would take the plural and name nothing, so at least one tag is expected.
    if (tags.size() == 1)
        return QStringLiteral("The remote's tag ") + tags.first()
            + QStringLiteral(" differs from the tag of that name here, and this remote's tagOpt setting --tags makes "
                             "every fetch take all of its tags, so nothing was fetched. Delete the tag here to take "
                             "the remote's, or remove the tagOpt setting.");
    // With --tags git asks for every tag, and it rejects one that differs from a local tag unless
    // forced.
    return QStringLiteral("The remote's tags ") + tags.join(QStringLiteral(", "))
        + QStringLiteral(" differ from the tags of those names here, and this remote's tagOpt setting --tags makes "
                         "every fetch take all of its tags, so nothing was fetched. Delete those tags here to take "
                         "the remote's, or remove the tagOpt setting.");
}

QString submodulesNotPushed(const QStringList& submodules)
{
    // The parent repository records only a submodule's commit id, not its content, so the
    // submodule has to be pushed first.
    if (submodules.size() == 1)
        return QStringLiteral("Push submodule ") + submodules.first()
            + QStringLiteral(" first. This branch records a commit of it that none of its remotes has, so others "
                             "could not fetch that commit.");
    return QStringLiteral("Push submodules ") + submodules.join(QStringLiteral(", "))
        + QStringLiteral(" first. This branch records commits of them that none of their remotes has, so others "
                         "could not fetch those commits.");
}

} // namespace Orvo::Domain::TransportText
