// Decoding drug catalogue answers into models, against Boost.JSON parsing the same bytes
// alone: a page of 25 product rows (the product listings) and a 1 MB array of full drug
// records. Each ratio is the price of the strict record decoding on top of the parse.
#include "core/models/paginated_result.h"
#include "generated_rows.h"
#include "ratio_reporter.h"

#include <QByteArray>

namespace {

/// The first page of a listing of a thousand products.
const QByteArray& productPage()
{
    static const QByteArray bytes = [] {
        zqv::PaginatedResult<zqv::DrugProduct> page { {}, 1000 };
        for (qint64 id = 1; id <= 25; ++id)
            page.results.append(zqv::bench::generatedProductRow(id));
        return zqv::toJsonText(page);
    }();
    return bytes;
}

const QByteArray& drugArray()
{
    static const QByteArray bytes = [] {
        QByteArray out = "[";
        for (qint64 id = 1; out.size() < 1024 * 1024; ++id) {
            if (id > 1)
                out += ',';
            out += zqv::toJsonText(zqv::bench::generatedDrug(id));
        }
        return out + "]";
    }();
    return bytes;
}

template <class T> void decode(benchmark::State& state, const QByteArray& bytes)
{
    for (auto _ : state) {
        auto value = zqv::fromJsonText<T>(bytes);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void parse(benchmark::State& state, const QByteArray& bytes)
{
    for (auto _ : state) {
        auto value = boost::json::parse(
            boost::json::string_view(bytes.constData(), std::size_t(bytes.size())));
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_DecodeProductPage(benchmark::State& state)
{
    decode<zqv::PaginatedResult<zqv::DrugProduct>>(state, productPage());
}
BENCHMARK(BM_DecodeProductPage)->Unit(benchmark::kMicrosecond);

void BM_ParseProductPage(benchmark::State& state)
{
    parse(state, productPage());
}
BENCHMARK(BM_ParseProductPage)->Unit(benchmark::kMicrosecond);

void BM_DecodeDrugArray(benchmark::State& state)
{
    decode<QList<zqv::Drug>>(state, drugArray());
}
BENCHMARK(BM_DecodeDrugArray)->Unit(benchmark::kMillisecond);

void BM_ParseDrugArray(benchmark::State& state)
{
    parse(state, drugArray());
}
BENCHMARK(BM_ParseDrugArray)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_DecodeProductPage", "BM_ParseProductPage");
    reporter.printRatio("BM_DecodeDrugArray", "BM_ParseDrugArray");
    benchmark::Shutdown();
    return 0;
}
