// One GET through HttpClient with a chain of interceptors, against a bare
// QNetworkAccessManager GET of the same loopback endpoint. The ratio is the client's own
// overhead (URL forming, hooks, decoding) on top of Qt's.
#include "core/network/http_client.h"
#include "ratio_reporter.h"
#include "support/await_task.h"
#include "support/fixture_server.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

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
BENCHMARK(BM_HttpClientWithInterceptors)->Unit(benchmark::kMicrosecond);

void BM_BareNetworkManager(benchmark::State& state)
{
    QNetworkAccessManager network;
    const QUrl url(server->baseUrl() + QStringLiteral("/api/v1/ping/?search=a+b"));
    for (auto _ : state) {
        QNetworkRequest request(url);
        request.setRawHeader("content-type", "application/json");
        QNetworkReply* reply = network.get(request);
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
BENCHMARK(BM_BareNetworkManager)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    zqv::test::FixtureServer fixture;
    if (!fixture.start())
        return 1;
    fixture.on("GET", QStringLiteral("/api/v1/ping/"),
        zqv::test::FixtureResponse::json(R"({"id":1,"name":"pong","tags":[1,2,3]})"));
    server = &fixture;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_HttpClientWithInterceptors", "BM_BareNetworkManager");
    benchmark::Shutdown();
    return 0;
}
