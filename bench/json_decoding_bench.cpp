// Decoding a 1 MB JSON array of patient-like records into value records, against Boost.JSON
// parsing the same bytes alone. The ratio is the price of the strict record decoding.
#include "core/models/value_record.h"
#include "ratio_reporter.h"

#include <QByteArray>

namespace {

// The record that BM_DecodeRecords fills from each object of the sample array.
struct PatientRow {
    qint64 id = 0;
    QString firstName;
    QString lastName;
    std::optional<QString> email;
    QString sku;
    QString analysisStatus;
    std::optional<QDateTime> birthDate;
    QList<qint64> diseases;
    double score = 0;
    bool active = false;
    bool operator==(const PatientRow&) const = default;
    static constexpr const char* typeName = "PatientRow";
    static const auto& fields()
    {
        // Ties each member to its JSON key; the two differ where the key has an underscore. The
        // table is static, so it is built once and its cost does not recur for each record. A new
        // member needs an entry here to take part in decoding.
        static const auto table = std::tuple {
            zqv::field("id", "id", &PatientRow::id),
            zqv::field("firstName", "first_name", &PatientRow::firstName),
            zqv::field("lastName", "last_name", &PatientRow::lastName),
            zqv::field("email", "email", &PatientRow::email),
            zqv::field("sku", "sku", &PatientRow::sku),
            zqv::field("analysisStatus", "analysis_status", &PatientRow::analysisStatus),
            zqv::field("birthDate", "birth_date", &PatientRow::birthDate),
            zqv::field("diseases", "diseases", &PatientRow::diseases).defaultsTo({}),
            zqv::field("score", "score", &PatientRow::score),
            zqv::field("active", "active", &PatientRow::active),
        };
        return table;
    }
};

// Built on the first call and then shared, so both benchmarks read the same bytes.
const QByteArray& sampleArray()
{
    static const QByteArray bytes = [] {
        QByteArray out = "[";
        // The size is checked before a record is added, so the text ends up slightly over 1 MiB
        // and the last record is whole.
        for (int i = 0; out.size() < 1024 * 1024; ++i) {
            if (i)
                out += ',';
            // Each arg() replaces every occurrence of the lowest marker left, so the order of the
            // calls matters. For `i` = 30 the day is 1 + 30 % 28 = 3, written "03", the diseases
            // are 30, 31 and 32, and the score is 7.5. Days stay within 1 to 28, valid in any
            // month. No entry of PatientRow names the "unused" object, so the decoder also meets
            // an unknown key.
            out += QStringLiteral(
                R"({"id":%1,"first_name":"Anna-%1","last_name":"Kowalska","email":"anna%1@example.com",)"
                R"("sku":"ZQV-%1-PGX","analysis_status":"Completed","birth_date":"1984-03-%2T00:00:00Z",)"
                R"("diseases":[%1,%3,%4],"score":%5,"active":true,"unused":{"note":"ignored"}})")
                       .arg(i)
                       .arg(1 + i % 28, 2, 10, QChar(u'0'))
                       .arg(i + 1)
                       .arg(i + 2)
                       .arg(i * 0.25)
                       .toUtf8();
        }
        return out + "]";
    }();
    return bytes;
}

void BM_DecodeRecords(benchmark::State& state)
{
    // Fetched before the loop, so building the text is not timed.
    const QByteArray& bytes = sampleArray();
    for (auto _ : state) {
        // `rows` is destroyed within the iteration, so freeing the records counts too.
        auto rows = zqv::fromJsonText<QList<PatientRow>>(bytes);
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeRecords)->Unit(benchmark::kMillisecond);

void BM_ParseOnly(benchmark::State& state)
{
    const QByteArray& bytes = sampleArray();
    for (auto _ : state) {
        // The view points at the existing bytes, so no copy of the text adds to the parse time.
        auto value = boost::json::parse(
            boost::json::string_view(bytes.constData(), std::size_t(bytes.size())));
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Has to follow the run that feeds the reporter, and the names must match the registered
    // functions.
    reporter.printRatio("BM_DecodeRecords", "BM_ParseOnly");
    benchmark::Shutdown();
    return 0;
}
