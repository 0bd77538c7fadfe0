#pragma once

#include "core/models/environment.h"

#include <QCoro/QCoroTask>
#include <QSettings>

#include <memory>

namespace zqv {

/// The chosen API environment, kept as an index under "Environment" in the preferences.
class EnvironmentRepository {
public:
    static constexpr const char* key = "Environment";

    explicit EnvironmentRepository(std::shared_ptr<QSettings> preferences);

    /// The stored environment; production when nothing usable is stored: no value, a value
    /// that is not a whole number, or an index outside the four selectable environments
    /// (the local one included, whose base URL cannot be read).
    AppEnvironment getCurrent() const;

    /// Stores the index of the environment's type. Throws PreferencesError when the
    /// preferences cannot be written.
    QCoro::Task<> storeEnvironment(AppEnvironment environment);

private:
    std::shared_ptr<QSettings> m_preferences;
};

} // namespace zqv
