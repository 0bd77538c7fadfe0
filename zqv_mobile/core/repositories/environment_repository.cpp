/*
 * Keeps the chosen environment as a number in the shared settings, checking it when it is read and
 * confirming the write when it is stored.
 */
#include "core/repositories/environment_repository.h"

#include "core/errors/preferences_error.h"

namespace zqv {

EnvironmentRepository::EnvironmentRepository(std::shared_ptr<QSettings> preferences)
    : m_preferences(std::move(preferences))
{
}

AppEnvironment EnvironmentRepository::getCurrent() const
{
    const QVariant stored = m_preferences->value(QLatin1String(key));
    bool whole = false;
    // The file format keeps numbers as text; accept a whole number in either form only.
    const int index = stored.typeId() == QMetaType::QString || stored.typeId() == QMetaType::Int
            || stored.typeId() == QMetaType::LongLong
        ? stored.toInt(&whole)
        : 0;
    // A stored double or bool leaves `whole` false, as does text such as "1.5"; the text "2" goes
    // on to the range check.
    if (!whole || index < int(EnvironmentType::production) || index > int(EnvironmentType::dev))
        return getAppEnvironment(EnvironmentType::production);
    return getAppEnvironment(EnvironmentType(index));
}

QCoro::Task<> EnvironmentRepository::storeEnvironment(AppEnvironment environment)
{
    m_preferences->setValue(QLatin1String(key), int(environment.type));
    // setValue may leave the change in memory; syncing first lets the status below tell whether
    // the write worked.
    m_preferences->sync();
    if (m_preferences->status() != QSettings::NoError)
        throw PreferencesError(m_preferences->fileName(), QStringLiteral("cannot be written"));
    co_return;
}

} // namespace zqv
