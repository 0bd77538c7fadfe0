// One GET through HttpClient with a chain of interceptors, against a bare
// QNetworkAccessManager GET of the same loopback endpoint. The first ratio is the client's
// whole overhead on top of Qt's; the other two split it into what the one-pass body (which
// keeps a request at most once) costs in Qt, and the client's own work (URL forming, hooks,
// decoding) over a bare GET with that body.
//
// The two run in interleaved rounds (client, bare, client, bare, ...) of a fixed short time
// each, and the figure is the median of the rounds' ratios: on a busy machine the load
// changes within seconds, and a round of each kind side by side sees about the same load.
// `--rounds=N` sets the count (default 45).
#include "core/network/http_client.h"
#include "core/network/one_pass_body.h"
#include "ratio_reporter.h"
#include "support/await_task.h"
#include "support/fixture_server.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <cstdlib>
#include <cstring>

using namespace zqv;

namespace {

zqv::test::FixtureServer* server = nullptr;

class HeaderInterceptor : public HttpInterceptor {
public:
    explicit HeaderInterceptor(QByteArray name)
        : m_name(std::move(name))
    {
    }
    QCoro::Task<HttpRequest> onRequest(HttpRequest request) override
    {
        if (!request.hasHeader(m_name))
            request.setHeader(m_name, "bench");
        co_return request;
    }

private:
    QByteArray m_name;
};

void BM_HttpClientWithInterceptors(benchmark::State& state)
{
    HttpClient client;
    client.setBaseUrl(server->baseUrl());
    client.addInterceptor(std::make_shared<HeaderInterceptor>("Authorization"));
    client.addInterceptor(std::make_shared<HeaderInterceptor>("X-Trace"));
    client.addInterceptor(std::make_shared<HttpInterceptor>());
    for (auto _ : state) {
        auto value
            = zqv::test::awaitTask(client.fetch<boost::json::value>(client.compose(HttpMethod::Get,
                QStringLiteral("/api/v1/ping/"), { { "search", QStringLiteral("a b") } })));
        benchmark::DoNotOptimize(value);
    }
    server->clearRequests();
}

/// Bare GETs of the ping endpoint: each is sent by `send` and waited for in a local loop.
template <class Send> void runBareGets(benchmark::State& state, Send send)
{
    QNetworkAccessManager network;
    const QUrl url(server->baseUrl() + QStringLiteral("/api/v1/ping/?search=a+b"));
    for (auto _ : state) {
        QNetworkRequest request(url);
        request.setRawHeader("content-type", "application/json");
        QNetworkReply* reply = send(network, request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        auto body = reply->readAll();
        benchmark::DoNotOptimize(body);
        reply->deleteLater();
    }
    server->clearRequests();
}

void BM_BareNetworkManager(benchmark::State& state)
{
    runBareGets(state, [](QNetworkAccessManager& network, const QNetworkRequest& request) {
        return network.get(request);
    });
}

/// A bare GET with the client's empty one-pass body: what keeping a request at most once
/// costs in Qt, apart from the client's own work.
void BM_BareOnePassBody(benchmark::State& state)
{
    runBareGets(state, [](QNetworkAccessManager& network, QNetworkRequest request) {
        auto* body = new OnePassBody(QByteArray());
        request.setHeader(QNetworkRequest::ContentLengthHeader, 0);
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        QNetworkReply* reply = network.sendCustomRequest(request, "GET", body);
        body->setParent(reply);
        return reply;
    });
}

constexpr double roundSeconds = 0.1;

/// Takes `--rounds=N` out of the arguments; the default when it is not there.
int takeRounds(int& argc, char** argv)
{
    int rounds = 45;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return rounds;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = takeRounds(argc, argv);
    QCoreApplication app(argc, argv);
    zqv::test::FixtureServer fixture;
    if (!fixture.start())
        return 1;
    fixture.on("GET", QStringLiteral("/api/v1/ping/"),
        zqv::test::FixtureResponse::json(R"({"id":1,"name":"pong","tags":[1,2,3]})"));
    server = &fixture;

    for (int round = 0; round < rounds; ++round) {
        benchmark::RegisterBenchmark("BM_HttpClientWithInterceptors", BM_HttpClientWithInterceptors)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(roundSeconds);
        benchmark::RegisterBenchmark("BM_BareNetworkManager", BM_BareNetworkManager)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(roundSeconds);
        benchmark::RegisterBenchmark("BM_BareOnePassBody", BM_BareOnePassBody)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(roundSeconds);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(
        "BM_HttpClientWithInterceptors/min_time:0.100", "BM_BareNetworkManager/min_time:0.100");
    reporter.printRatio(
        "BM_BareOnePassBody/min_time:0.100", "BM_BareNetworkManager/min_time:0.100");
    reporter.printRatio(
        "BM_HttpClientWithInterceptors/min_time:0.100", "BM_BareOnePassBody/min_time:0.100");
    benchmark::Shutdown();
    return 0;
}
