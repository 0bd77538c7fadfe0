#pragma once

#include "core/models/value_record.h"

#include <QString>
#include <QVariantMap>
#include <optional>
#include <variant>

namespace zqv {

/// The patient handed to the patient details page when it is opened from a list. Until the
/// patient models land it travels as their QML view (`toVariant` of the patient), which is
/// all the page reads of it.
using RoutePatient = QVariantMap;

struct ForgotPasswordConfirmationRouteArgs {
    QString token;
    QString uid;
    bool operator==(const ForgotPasswordConfirmationRouteArgs&) const = default;
    static constexpr const char* typeName = "ForgotPasswordConfirmationRouteArgs";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("token", nullptr, &ForgotPasswordConfirmationRouteArgs::token).secretValue(),
            field("uid", nullptr, &ForgotPasswordConfirmationRouteArgs::uid).secretValue()
        };
        return table;
    }
};

struct DdiRouteArgs {
    qint64 drugId = 0;
    bool operator==(const DdiRouteArgs&) const = default;
    static constexpr const char* typeName = "DdiRouteArgs";
    static const auto& fields()
    {
        static const auto table = std::tuple { field("drugId", nullptr, &DdiRouteArgs::drugId) };
        return table;
    }
};

struct DrugDetailsRouteArgs {
    qint64 drugId = 0;
    std::optional<qint64> pateintId;
    bool operator==(const DrugDetailsRouteArgs&) const = default;
    static constexpr const char* typeName = "DrugDetailsRouteArgs";
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("drugId", nullptr, &DrugDetailsRouteArgs::drugId),
                  field("pateintId", nullptr, &DrugDetailsRouteArgs::pateintId) };
        return table;
    }
};

struct DrugProductListMobileRouteArgs {
    qint64 drugId = 0;
    bool operator==(const DrugProductListMobileRouteArgs&) const = default;
    static constexpr const char* typeName = "DrugProductListMobileRouteArgs";
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("drugId", nullptr, &DrugProductListMobileRouteArgs::drugId) };
        return table;
    }
};

struct DrugProductDetailsMobileRouteArgs {
    qint64 drugId = 0;
    QString upc;
    std::optional<qint64> patientId;
    bool operator==(const DrugProductDetailsMobileRouteArgs&) const = default;
    static constexpr const char* typeName = "DrugProductDetailsMobileRouteArgs";
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("drugId", nullptr, &DrugProductDetailsMobileRouteArgs::drugId),
                  field("upc", nullptr, &DrugProductDetailsMobileRouteArgs::upc),
                  field("patientId", nullptr, &DrugProductDetailsMobileRouteArgs::patientId) };
        return table;
    }
};

struct DrugProductNotFoundMobileRouteArgs {
    QString upc;
    bool operator==(const DrugProductNotFoundMobileRouteArgs&) const = default;
    static constexpr const char* typeName = "DrugProductNotFoundMobileRouteArgs";
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("upc", nullptr, &DrugProductNotFoundMobileRouteArgs::upc) };
        return table;
    }
};

struct DrugProductExternalMobileRouteArgs {
    QString upc;
    bool operator==(const DrugProductExternalMobileRouteArgs&) const = default;
    static constexpr const char* typeName = "DrugProductExternalMobileRouteArgs";
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("upc", nullptr, &DrugProductExternalMobileRouteArgs::upc) };
        return table;
    }
};

struct DiseaseDetailsRouteArgs {
    qint64 id = 0;
    std::optional<qint64> pateintId;
    bool operator==(const DiseaseDetailsRouteArgs&) const = default;
    static constexpr const char* typeName = "DiseaseDetailsRouteArgs";
    static const auto& fields()
    {
        static const auto table = std::tuple { field("id", nullptr, &DiseaseDetailsRouteArgs::id),
            field("pateintId", nullptr, &DiseaseDetailsRouteArgs::pateintId) };
        return table;
    }
};

struct PatientDetailsRouteArgs {
    qint64 patientId = 0;
    std::optional<RoutePatient> patient;
    bool operator==(const PatientDetailsRouteArgs&) const = default;
    static constexpr const char* typeName = "PatientDetailsRouteArgs";
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("patientId", nullptr, &PatientDetailsRouteArgs::patientId),
                  field("patient", nullptr, &PatientDetailsRouteArgs::patient) };
        return table;
    }
};

struct PatientDepartmentDetailsContainerArgs {
    qint64 patientId = 0;
    QString departmentName;
    /// The disease ids joined by ",", as the caller builds it.
    QString diseaseIds;
    qint64 selectedDiseaseId = 0;
    bool operator==(const PatientDepartmentDetailsContainerArgs&) const = default;
    static constexpr const char* typeName = "PatientDepartmentDetailsContainerArgs";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("patientId", nullptr, &PatientDepartmentDetailsContainerArgs::patientId),
            field(
                "departmentName", nullptr, &PatientDepartmentDetailsContainerArgs::departmentName),
            field("diseaseIds", nullptr, &PatientDepartmentDetailsContainerArgs::diseaseIds),
            field("selectedDiseaseId", nullptr,
                &PatientDepartmentDetailsContainerArgs::selectedDiseaseId)
        };
        return table;
    }
};

struct DepartmentsManagementRouteArgs {
    qint64 departmentId = 0;
    bool operator==(const DepartmentsManagementRouteArgs&) const = default;
    static constexpr const char* typeName = "DepartmentsManagementRouteArgs";
    static const auto& fields()
    {
        static const auto table = std::tuple { field(
            "departmentId", nullptr, &DepartmentsManagementRouteArgs::departmentId) };
        return table;
    }
};

struct WatchlistRouteArgs {
    qint64 patientId = 0;
    bool operator==(const WatchlistRouteArgs&) const = default;
    static constexpr const char* typeName = "WatchlistRouteArgs";
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("patientId", nullptr, &WatchlistRouteArgs::patientId) };
        return table;
    }
};

/// The argument record of a route value; `std::monostate` for routes without arguments.
using RouteArgs = std::variant<std::monostate, ForgotPasswordConfirmationRouteArgs, DdiRouteArgs,
    DrugDetailsRouteArgs, DrugProductListMobileRouteArgs, DrugProductDetailsMobileRouteArgs,
    DrugProductNotFoundMobileRouteArgs, DrugProductExternalMobileRouteArgs, DiseaseDetailsRouteArgs,
    PatientDetailsRouteArgs, PatientDepartmentDetailsContainerArgs, DepartmentsManagementRouteArgs,
    WatchlistRouteArgs>;

/// The diagnostic text of an argument record: "DdiRouteArgs{drugId: 5}" (braces, unlike the
/// text form of models); "null" for a route without arguments.
QString argsText(const RouteArgs& args);

/// The fields of the record as the page's component receives them (name → QML value); an
/// empty map for a route without arguments.
QVariantMap argsProperties(const RouteArgs& args);

} // namespace zqv
