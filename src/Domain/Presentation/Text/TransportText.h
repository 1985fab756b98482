#pragma once

#include <QString>
#include <QStringList>

namespace Orvo::Domain::TransportText {

// A fetch refused because the remote's tags differ from local tags of the same names while the remote's
// tagOpt is --tags. One name takes the singular sentence, any other count the plural.
QString tagsWouldBeClobbered(const QStringList& tags);
// A push refused because the branch records submodule commits that none of their remotes has.
QString submodulesNotPushed(const QStringList& submodules);

} // namespace Orvo::Domain::TransportText
