#pragma once

#include <QString>

#include <atomic>

namespace Orvo::Application {

// The path of one repository slot and its generation, which grows by one at each refresh that begins, each write
// that ends and when the slot is retired. Thread-safe: the generation is read and advanced atomically.
class RepositoryLease {
public:
    explicit RepositoryLease(QString path)
        : path_(std::move(path))
    {
    }

    const QString& path() const { return path_; }
    qint64 generation() const { return generation_.load(std::memory_order_acquire); }
    // Gives the new generation.
    qint64 advance() { return generation_.fetch_add(1, std::memory_order_acq_rel) + 1; }
    // Nothing advanced the generation since the reader remembered it.
    bool isCurrent(qint64 generation) const { return generation == this->generation(); }

private:
    const QString path_;
    std::atomic<qint64> generation_ { 0 };
};

} // namespace Orvo::Application
