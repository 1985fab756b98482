#pragma once

// Small repositories the window benchmarks make for themselves.

#include "Support/TestRepository.h"

#include <QFile>

#include <memory>
#include <stdexcept>

namespace Orvo::Bench {

// A repository of one commit and `files` untracked files (each listed as a row of its own).
inline std::unique_ptr<Tests::TestRepository> untrackedRepository(int files)
{
    auto repository = std::make_unique<Tests::TestRepository>();
    repository->commitFile(QStringLiteral("keep.txt"), "k\n", QStringLiteral("Start"));
    for (int file = 0; file < files; ++file) {
        QFile out(repository->path(QStringLiteral("n%1.txt").arg(file, 5, 10, QLatin1Char('0'))));
        if (!out.open(QIODevice::WriteOnly))
            throw std::runtime_error("a file could not be written");
        out.write("x\n");
    }
    return repository;
}

} // namespace Orvo::Bench
