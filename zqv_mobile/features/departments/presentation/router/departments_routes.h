/*
 * Ties the department management screen to the router: a record with the department id, and a
 * route type naming the pattern, the QML component and the path keys. The key list is empty
 * although the pattern holds ":departmentId", so the id travels in the record alone.
 */
#pragma once

#include "router/route_definition.h"

namespace zqv {

struct DepartmentsManagementRouteArgs {
    qint64 departmentId = 0;
    ZQV_RECORD(DepartmentsManagementRouteArgs)
    ZQV_FIELDS(field("departmentId", nullptr, &DepartmentsManagementRouteArgs::departmentId))
};

/// Carries no path parameters: its page reads the department from the record only.
struct DepartmentsManagementRoute
    : ArgsRoute<DepartmentsManagementRoute, DepartmentsManagementRouteArgs> {
    static constexpr const char* routeName = "DepartmentsManagementRoute";
    static constexpr const char* pattern = "departments/:departmentId";
    static constexpr const char* component
        = "features/departments/presentation/screens/DepartmentsManagementScreen.qml";
    static constexpr std::array<const char*, 0> pathKeys {};
    using ArgsRoute::ArgsRoute;
};

} // namespace zqv
