/*
 * Maps an EnvironmentType to its origin in the settings and to an AppEnvironment value holding its
 * display name.
 */
#include "core/models/environment.h"

#include "core/errors/environment_not_configured_exception.h"
#include "core/models/app_settings.h"

namespace zqv {

QString AppEnvironment::apiUrl() const
{
    const ApiOrigins& origins = appSettings().apiOrigins;
    switch (type) {
    case EnvironmentType::production:
        return origins.production;
    case EnvironmentType::demo:
        return origins.demo;
    case EnvironmentType::demonext:
        return origins.demoNext;
    case EnvironmentType::dev:
        return origins.development;
    case EnvironmentType::local:
        break;
    }
    // Reached for local, or for a number outside the enumeration.
    throw EnvironmentNotConfiguredException();
}

AppEnvironment getAppEnvironment(EnvironmentType type)
{
    // The derived kinds add no fields, so returning them as the base type loses nothing.
    switch (type) {
    case EnvironmentType::production:
        return ProductionEnvironment();
    case EnvironmentType::demo:
        return DemoEnvironment();
    case EnvironmentType::demonext:
        return DemoNextEnvironment();
    case EnvironmentType::dev:
        return DevEnvironment();
    case EnvironmentType::local:
        return LocalEnvironment();
    }
    // A value cast from an unlisted number, such as 7, ends up as production.
    return ProductionEnvironment();
}

} // namespace zqv
