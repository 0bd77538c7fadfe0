#pragma once

#include "core/models/value_record.h"

#include <QList>
#include <QString>

namespace zqv {

/// The API environments; the index of a value is what the preferences store keeps.
enum class EnvironmentType { production = 0, demo = 1, demonext = 2, dev = 3, local = 4 };

template <> struct EnumTraits<EnvironmentType> {
    static constexpr const char* typeName = "EnvironmentType";
    static constexpr EnumValue<EnvironmentType> values[] = {
        { EnvironmentType::production, "production" },
        { EnvironmentType::demo, "demo" },
        { EnvironmentType::demonext, "demonext" },
        { EnvironmentType::dev, "dev" },
        { EnvironmentType::local, "local" },
    };
};

/// One back-end deployment: the name shown to the user, its type and its base URL (scheme
/// and host, no trailing slash). The five kinds below are its only values.
struct AppEnvironment {
    EnvironmentType type = EnvironmentType::production;
    QString name;

    /// The base URL, from the build's settings. Throws EnvironmentNotConfiguredException
    /// for the local environment, whose configuration is never loaded.
    QString apiUrl() const;

    bool operator==(const AppEnvironment&) const = default;
    static constexpr const char* typeName = "AppEnvironment";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("type", nullptr, &AppEnvironment::type),
            field("name", nullptr, &AppEnvironment::name),
        };
        return table;
    }

protected:
    AppEnvironment(EnvironmentType t, QString n)
        : type(t)
        , name(std::move(n))
    {
    }

public:
    AppEnvironment() = default;
};

struct ProductionEnvironment : AppEnvironment {
    ProductionEnvironment()
        : AppEnvironment(EnvironmentType::production, QStringLiteral("Production"))
    {
    }
};

struct DemoEnvironment : AppEnvironment {
    DemoEnvironment()
        : AppEnvironment(EnvironmentType::demo, QStringLiteral("Demo"))
    {
    }
};

struct DemoNextEnvironment : AppEnvironment {
    DemoNextEnvironment()
        : AppEnvironment(EnvironmentType::demonext, QStringLiteral("Demonext"))
    {
    }
};

struct DevEnvironment : AppEnvironment {
    DevEnvironment()
        : AppEnvironment(EnvironmentType::dev, QStringLiteral("Development"))
    {
    }
};

/// Not selectable; reading its base URL fails.
struct LocalEnvironment : AppEnvironment {
    LocalEnvironment()
        : AppEnvironment(EnvironmentType::local, QStringLiteral("Local"))
    {
    }
};

/// The environment of a type.
AppEnvironment getAppEnvironment(EnvironmentType type);

} // namespace zqv
