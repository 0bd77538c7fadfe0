/*
 * Routes page-loading failures to one replaceable process-wide reporter, and logs a Qt warning
 * while none is set.
 */
#include "core/blocs/paginated_list/paginated_list_bloc_base.h"

namespace zqv {

namespace {

PageFailureReporter& pageReporter()
{
    static PageFailureReporter instance;
    return instance;
}

} // namespace

void PaginatedListBlocBase::setPageFailureReporter(PageFailureReporter reporter)
{
    pageReporter() = std::move(reporter);
}

void PaginatedListBlocBase::reportPageFailure(const QString& holder, std::exception_ptr error)
{
    if (pageReporter()) {
        pageReporter()(holder, error);
        return;
    }
    // An exception_ptr can only be read by rethrowing it, so `error` must not be null; anything
    // not derived from std::exception is logged without a message.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qWarning("%s: page failed: %s", qPrintable(holder), e.what());
    } catch (...) {
        qWarning("%s: page failed", qPrintable(holder));
    }
}

} // namespace zqv
