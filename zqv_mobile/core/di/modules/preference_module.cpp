/*
 * Opens the default QSettings store and maps a bad status to a PreferencesError; thrown inside a
 * coroutine, it reaches the caller when the task is awaited, not at the call.
 */
#include "core/di/modules/preference_module.h"

#include "core/errors/preferences_error.h"

namespace zqv {

QCoro::Task<std::shared_ptr<QSettings>> PreferenceModule::preferences()
{
    auto settings = std::make_shared<QSettings>();
    switch (settings->status()) {
    case QSettings::NoError:
        break;
    case QSettings::AccessError:
        throw PreferencesError(settings->fileName(), QStringLiteral("cannot be read"));
    case QSettings::FormatError:
        throw PreferencesError(settings->fileName(), QStringLiteral("the file is damaged"));
    }
    co_return settings;
}

} // namespace zqv
