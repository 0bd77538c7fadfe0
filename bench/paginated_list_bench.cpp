// Appending one 25-row page to a paged list with its list model, when the list holds one
// page (page 2) and when it holds 9,975 rows (page 400 of 10,000). The ratio shows whether
// a page costs the same at any length: pages grow the held list in place and the model
// hears of the new rows only.
//
// Freed memory stays in the process while it runs. Each iteration frees its list; the
// allocator would give the megabytes of the long one back to the system, so every rebuilt
// long list would sit on fresh pages and its measured append would pay the first touch of
// the pages its new rows take (four or five, some 16 µs each on the shared virtual
// machine, where a first touch is unusually dear), while the short list's rows always land
// in memory the previous iteration freed. That cost comes from the heap's high-water mark,
// not from the list's length (an append to a list of 50 pages pays it as much as one to
// a list of 400), and it would hide what the ratio is for.
#include "core/blocs/paginated_list/paginated_list_bloc.h"
#include "ratio_reporter.h"

#include <QCoreApplication>
#include <chrono>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

using namespace zqv;

struct ListedRow {
    qint64 id = 0;
    QString name;
    QString sku;
    QString status;
    bool operator==(const ListedRow&) const = default;
    static constexpr const char* typeName = "ListedRow";
    static const auto& fields()
    {
        static const auto table = std::tuple { field("id", "id", &ListedRow::id),
            field("name", "name", &ListedRow::name), field("sku", "sku", &ListedRow::sku),
            field("status", "status", &ListedRow::status) };
        return table;
    }
};

constexpr qint64 pageSize = 25;
constexpr qint64 total = 10000;

/// A listing answered at once from memory, so only the list's own work is measured.
class RowsList : public PaginatedListBloc<ListedRow> {
public:
    QCoro::Task<PaginatedResult<ListedRow>> getPage(QString, qint64 page) override
    {
        PaginatedResult<ListedRow> result;
        result.count = total;
        result.results.reserve(pageSize);
        for (qint64 i = (page - 1) * pageSize; i < page * pageSize; ++i)
            result.results.append({ i, QStringLiteral("Row %1").arg(i),
                QStringLiteral("ZQV-%1").arg(i), QStringLiteral("Completed") });
        co_return result;
    }
};

void appendPage(benchmark::State& state, qint64 page)
{
    for (auto _ : state) {
        auto* list = new RowsList;
        list->add(RowsList::RefreshRequested {});
        for (qint64 p = 2; p < page; ++p)
            list->add(RowsList::NextRequested {});
        const auto start = std::chrono::steady_clock::now();
        list->add(RowsList::NextRequested {});
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // The loader row follows the rows while more can be loaded (not after the last page).
        const int rows = int(page * pageSize) + (page * pageSize < total ? 1 : 0);
        if (list->page() != page || list->items()->count() != rows)
            state.SkipWithError("the page was not appended");
        list->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_AppendPage2(benchmark::State& state)
{
    appendPage(state, 2);
}
void BM_AppendPage400(benchmark::State& state)
{
    appendPage(state, 400);
}
// Each measured append needs the list built up to it first, so the count is fixed.
BENCHMARK(BM_AppendPage2)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppendPage400)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
#if defined(__GLIBC__)
    // No trimming of the heap's top, and no block of its own mapping (freed at once) for
    // the lists' arrays.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(
        "BM_AppendPage400/iterations:400/manual_time", "BM_AppendPage2/iterations:400/manual_time");
    benchmark::Shutdown();
    return 0;
}
