#pragma once

// Full reads of real repositories for tests of the infrastructure and the layers above it.

#include "Infrastructure/Git/Status/CliRepositoryReader.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <memory>

namespace Orvo::Tests {

// A full read of the repository with the git found on PATH.
inline Domain::RepositorySnapshot fullRead(const TestRepository& repository)
{
    Infrastructure::CliRepositoryReader reader(processRunner());
    return reader.read(repository.root(), {});
}

// The snapshot a request is planned on: a full read, shared as the application shares it.
inline std::shared_ptr<const Domain::RepositorySnapshot> plannedOn(const TestRepository& repository)
{
    return std::make_shared<const Domain::RepositorySnapshot>(fullRead(repository));
}

} // namespace Orvo::Tests
