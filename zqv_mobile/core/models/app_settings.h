#pragma once

#include "core/models/value_record.h"

#include <QByteArray>
#include <QString>

namespace zqv {

/// The back-end origins of the four selectable API environments.
struct ApiOrigins {
    QString production;
    QString demo;
    QString demoNext;
    QString development;

    bool operator==(const ApiOrigins&) const = default;
    static constexpr const char* typeName = "ApiOrigins";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("production", "production", &ApiOrigins::production),
            field("demo", "demo", &ApiOrigins::demo),
            field("demoNext", "demoNext", &ApiOrigins::demoNext),
            field("development", "development", &ApiOrigins::development),
        };
        return table;
    }
};

/// The maker's own pages and mailbox.
struct AppLinks {
    QString support; ///< a mailto: address
    QString terms;
    QString privacy;
    QString kitShop;

    bool operator==(const AppLinks&) const = default;
    static constexpr const char* typeName = "AppLinks";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("support", "support", &AppLinks::support),
            field("terms", "terms", &AppLinks::terms),
            field("privacy", "privacy", &AppLinks::privacy),
            field("kitShop", "kitShop", &AppLinks::kitShop),
        };
        return table;
    }
};

/// Outside sites the screens link into; each is an origin, the screens add fixed paths.
struct OutsideSites {
    QString medgen;
    QString ncbi; ///< dbSNP and ClinVar
    QString varsome;
    QString dailymed;
    QString fda;
    QString cvs;
    QString amazon;
    QString walmart;
    QString costco;

    bool operator==(const OutsideSites&) const = default;
    static constexpr const char* typeName = "OutsideSites";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("medgen", "medgen", &OutsideSites::medgen),
            field("ncbi", "ncbi", &OutsideSites::ncbi),
            field("varsome", "varsome", &OutsideSites::varsome),
            field("dailymed", "dailymed", &OutsideSites::dailymed),
            field("fda", "fda", &OutsideSites::fda),
            field("cvs", "cvs", &OutsideSites::cvs),
            field("amazon", "amazon", &OutsideSites::amazon),
            field("walmart", "walmart", &OutsideSites::walmart),
            field("costco", "costco", &OutsideSites::costco),
        };
        return table;
    }
};

/// The build's settings (config/settings.json, or the file named by ZQV_SETTINGS).
struct AppSettings {
    ApiOrigins apiOrigins;
    /// Where crash reports go; empty: reports are only logged.
    QString crashReportDsn;
    AppLinks links;
    OutsideSites sites;
    QString telemedicinePhysicianEmail;

    bool operator==(const AppSettings&) const = default;
    static constexpr const char* typeName = "AppSettings";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("apiOrigins", "apiOrigins", &AppSettings::apiOrigins),
            field("crashReportDsn", "crashReportDsn", &AppSettings::crashReportDsn).defaultsTo({}),
            field("links", "links", &AppSettings::links),
            field("sites", "sites", &AppSettings::sites),
            field("telemedicinePhysicianEmail", "telemedicinePhysicianEmail",
                &AppSettings::telemedicinePhysicianEmail),
        };
        return table;
    }
};

/// Decodes and checks a settings file's bytes: every key present with the right kind, every
/// origin HTTPS (plain HTTP only on a loopback host) with nothing after the host, every page
/// link HTTPS, the support address a mailto: link. Throws SettingsError naming the key.
AppSettings parseSettings(const QByteArray& json);

/// Reads and checks a settings file; an unreadable file is a SettingsError naming the path.
AppSettings loadSettingsFile(const QString& path);

/// The compiled-in settings (":/config/settings.json"), read and checked at the first call.
/// The start-up calls it first, so a bad file stops the start with its SettingsError; a
/// later call after a failed one tries again and throws again.
const AppSettings& appSettings();

/// Whether `text` is an origin the application may talk to: "https://host[:port]", or
/// "http://host[:port]" when the host is a loopback one (127.0.0.0/8, ::1, localhost).
bool isAllowedOrigin(const QString& text);

} // namespace zqv
