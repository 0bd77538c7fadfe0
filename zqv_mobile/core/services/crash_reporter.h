#pragma once

#include <QCoroTask>
#include <QString>
#include <boost/stacktrace.hpp>

namespace zqv {

/// One exception for the crash-reporting service.
struct CrashReport {
    /// The exception's type ("zqv::DecodingError").
    QString errorType;
    /// Its text form; errors of this code base never put patient data into it.
    QString message;
    boost::stacktrace::stacktrace trace;
};

/// The crash-reporting service as the application sees it.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;

    /// Sends one report; completes once it was delivered or given up, which a delivery
    /// time-out bounds. Failure handling does not wait for it. Never throws.
    virtual QCoro::Task<void> captureException(CrashReport report) = 0;

    /// Records a navigation step for later reports: the route's name only, never its
    /// arguments.
    virtual void addNavigationBreadcrumb(QString routeName) = 0;
};

} // namespace zqv
