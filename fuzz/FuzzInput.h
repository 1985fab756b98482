#pragma once

#include "Domain/Errors/OrvoException.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Orvo::Fuzz {

inline QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Runs body and swallows the one exception type that the code under test documents for malformed input; any
// other exception leaves the target and stops the fuzzer.
template <typename Expected, typename Body> void allowing(Body&& body)
{
    try {
        body();
    } catch (const Expected&) {
    }
}

// A broken property: prints it and aborts, so the fuzzer keeps the input.
[[noreturn]] inline void fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "property broken: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

} // namespace Orvo::Fuzz
