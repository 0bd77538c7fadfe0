#pragma once

#include "router/route_definition.h"

namespace zqv {

ZQV_PLAIN_ROUTE(DiseasesRoute, "diseases", "router/NestedRouterPage.qml")
ZQV_PLAIN_ROUTE(DiseaseListRoute, "",
    "features/diseases/presentation/screens/disease_list/DiseaseListScreen.qml")

struct DiseaseDetailsRouteArgs {
    qint64 id = 0;
    std::optional<qint64> pateintId;
    ZQV_RECORD(DiseaseDetailsRouteArgs)
    ZQV_FIELDS(field("id", nullptr, &DiseaseDetailsRouteArgs::id),
        field("pateintId", nullptr, &DiseaseDetailsRouteArgs::pateintId))
};

/// Carries its id under the parameter "id", although the pattern names it "diseaseId": the
/// page needs the record, a path alone cannot open it.
struct DiseaseDetailsRoute : ArgsRoute<DiseaseDetailsRoute, DiseaseDetailsRouteArgs> {
    static constexpr const char* routeName = "DiseaseDetailsRoute";
    static constexpr const char* pattern = ":diseaseId";
    static constexpr const char* component
        = "features/diseases/presentation/screens/disease_details/DiseaseDetailsScreen.qml";
    static constexpr std::array<const char*, 1> pathKeys { "id" };
    using ArgsRoute::ArgsRoute;
};

} // namespace zqv
