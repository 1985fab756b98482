// Listing 1,000 repositories of a GitHub account (10 full pages) from a loopback HTTPS provider, with the memory the
// listing holds at its peak beyond the records it returns. Every allocation of the process is counted (malloc is
// interposed), the fake provider's included: it serves bodies it made before the run. The listing's CPU time (the
// provider's thread included) is cpu_ms.
#include "BenchProcess.h"
#include "Infrastructure/Accounts/Providers/ProviderClient.h"
#include "Support/FakeProviderServer.h"
#include "Support/TestRepository.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <malloc.h>
#include <memory>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void __libc_free(void* pointer);
}

namespace {

std::atomic<long long> liveBytes { 0 };
std::atomic<long long> peakBytes { 0 };

void counted(void* pointer)
{
    if (!pointer)
        return;
    const long long now = liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(pointer)))
        + static_cast<long long>(malloc_usable_size(pointer));
    long long peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) { }
}

void released(void* pointer)
{
    if (pointer)
        liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(pointer)));
}

} // namespace

extern "C" {

void* malloc(size_t size)
{
    void* pointer = __libc_malloc(size);
    counted(pointer);
    return pointer;
}

void* calloc(size_t count, size_t size)
{
    void* pointer = __libc_calloc(count, size);
    counted(pointer);
    return pointer;
}

void* realloc(void* pointer, size_t size)
{
    released(pointer);
    void* moved = __libc_realloc(pointer, size);
    counted(moved ? moved : (size == 0 ? nullptr : pointer));
    return moved;
}

void free(void* pointer)
{
    released(pointer);
    __libc_free(pointer);
}

} // extern "C"

using namespace Orvo::Infrastructure;

namespace {

QList<QByteArray> makePages()
{
    QList<QByteArray> pages;
    for (int page = 0; page < 10; ++page) {
        QByteArray body = "[";
        for (int index = page * 100; index < (page + 1) * 100; ++index) {
            const QByteArray name = "octocat/repository-number-" + QByteArray::number(index);
            if (body.size() > 1)
                body += ',';
            body += "{\"id\":" + QByteArray::number(1000000 + index) + ",\"name\":\"repository-number-"
                + QByteArray::number(index) + "\",\"full_name\":\"" + name
                + "\",\"private\":false,\"owner\":{\"login\":\"octocat\",\"id\":1,\"type\":\"User\"},"
                  "\"html_url\":\"https://github.example/"
                + name
                + "\",\"description\":\"A repository made for the listing benchmark, with a description.\","
                  "\"fork\":false,\"clone_url\":\"https://github.example/"
                + name + ".git\",\"ssh_url\":\"git@github.example:" + name
                + ".git\",\"default_branch\":\"main\",\"pushed_at\":\"2026-01-02T03:04:05Z\","
                  "\"updated_at\":\"2026-01-02T03:04:05Z\",\"size\":1234,\"language\":\"C++\"}";
        }
        pages.append(body + ']');
    }
    return pages;
}

void providerListing(benchmark::State& state)
{
    Orvo::Tests::installTestEnvironment();
    const QList<QByteArray> pages = makePages();
    Orvo::Tests::FakeProviderServer server([&pages](const Orvo::Tests::FakeHttpRequest& request) {
        const int page = request.target.mid(request.target.lastIndexOf("page=") + 5).toInt();
        return Orvo::Tests::FakeProviderServer::json(pages.value(page - 1, "[]"));
    });
    const ProviderClient client(ProviderTransport { .tls = server.clientTls() });
    const QUrl api = server.address(QStringLiteral("/api/"));
    const QString token = QStringLiteral("ghp_benchmarkToken");
    // One listing first, so that what Qt keeps for the life of the process (TLS context, certificates, the
    // network thread) is part of the baseline.
    benchmark::DoNotOptimize(client.gitHub().repositories(api, token, {}).repositories.size());

    long long peakBeyond = 0;
    long long retained = 0;
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const long long before = liveBytes.load();
        peakBytes.store(before);
        const Orvo::Domain::RemoteRepositoryList list = client.gitHub().repositories(api, token, {});
        retained = liveBytes.load() - before;
        peakBeyond = std::max(peakBeyond, peakBytes.load() - before - retained);
        if (list.repositories.size() != 1000 || !list.reachedLimit)
            state.SkipWithError("the listing did not hold 1,000 repositories");
    }
    state.counters["records_bytes"] = static_cast<double>(retained);
    state.counters["peak_beyond_records_bytes"] = static_cast<double>(peakBeyond);
    state.counters["largest_page_bytes"] = static_cast<double>(pages.front().size());
}

} // namespace

BENCHMARK(providerListing)->Unit(benchmark::kMillisecond)->Iterations(5);

// The client runs its exchanges on an event loop, which needs the application object.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
