#pragma once

namespace zqv {

/// The start-up: UI binding, translations, service locator, desktop window, crash
/// reporting, then the root component. Returns the application's exit code.
int runApplication(int argc, char* argv[]);

} // namespace zqv
