#pragma once

// The stash list as the stash writer tests read it back.

#include "Support/TestRepository.h"

#include <QStringList>

namespace Orvo::Tests {

// The commit ids of the stash list, newest first.
inline QStringList stashIds(const TestRepository& repository)
{
    const QString text = repository.tryGit({ "stash", "list", "--format=%H" }).text();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

} // namespace Orvo::Tests
