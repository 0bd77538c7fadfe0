#pragma once

#include <QCoro/QCoroTask>
#include <QSettings>

#include <memory>

namespace zqv {

/// Builds the preferences store: the platform's key-value preferences (QSettings).
class PreferenceModule {
public:
    /// The application's preferences, loaded. Throws PreferencesError when they cannot be
    /// read, so that the start-up stops with a clear message.
    static QCoro::Task<std::shared_ptr<QSettings>> preferences();
};

} // namespace zqv
