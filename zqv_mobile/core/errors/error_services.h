#pragma once

namespace zqv {

class CrashReporter;
class ErrorHandler;

/// What failure handling needs at the moment a failure happens.
struct FailureServices {
    ErrorHandler* errorHandler = nullptr;
    CrashReporter* crashReporter = nullptr;
};

/// The one place failure handling looks its services up, at the moment of use (the root
/// component registers the error handler only once it exists). Either may be missing: then
/// nothing is shown or reported.
FailureServices resolveFailureServices();

/// The services resolveFailureServices() hands out: the root component provides itself and
/// the crash reporter when it registers as the ErrorHandler; tests provide their own.
void provideFailureServices(FailureServices services);

} // namespace zqv
