#pragma once

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <iterator>

namespace Orvo::Infrastructure {

// Splits a complete output of git into its NUL-terminated records.
class NulRecordReader {
public:
    // Walks the records one by one. Reaching an unterminated tail throws FormatException
    // "Missing NUL terminator.", so every complete record before it has been seen first.
    // Each record is handed out as a value of its own (a shared copy, no bytes copied): it stays
    // valid and unchanged however far the iterator moves on, so a caller may keep a record, or
    // bind a reference to it, across later steps.
    class Iterator {
    public:
        using iterator_concept = std::input_iterator_tag;
        using value_type = QByteArray;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;

        QByteArray operator*() const noexcept { return current_; }
        Iterator& operator++();
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const noexcept { return atEnd_; }

    private:
        friend class NulRecordReader;
        explicit Iterator(QByteArray bytes);
        void advance();

        QByteArray bytes_;
        QByteArray current_;
        qsizetype next_ = 0;
        bool atEnd_ = true;
    };

    // The records of one byte array, read lazily.
    class Records {
    public:
        explicit Records(QByteArray bytes)
            : bytes_(std::move(bytes))
        {
        }
        Iterator begin() const { return Iterator(bytes_); }
        std::default_sentinel_t end() const noexcept { return {}; }

    private:
        QByteArray bytes_;
    };

    NulRecordReader() = delete;

    // Every NUL ends a record (two NULs in a row give an empty one); an empty array has none.
    static Records records(QByteArray bytes) { return Records(std::move(bytes)); }
    // All records at once; throws FormatException "Missing NUL terminator." when the bytes do not
    // end with NUL.
    static QList<QByteArray> recordList(const QByteArray& bytes);
};

} // namespace Orvo::Infrastructure
