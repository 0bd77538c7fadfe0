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

/// Until the service locator answers resolveFailureServices(): the services it hands out.
/// Tests use it too.
void provideFailureServices(FailureServices services);

} // namespace zqv
