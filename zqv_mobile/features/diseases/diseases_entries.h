#pragma once

#include "core/di/service_locator.h"

namespace zqv {

// The locator entries of the disease catalogue; the composition root (di_config.cpp) calls them in
// the registration order.
void registerDiseaseClient(ServiceLocator& l);
void registerDiseaseDetailsBloc(ServiceLocator& l);
/// With a search holder (or none) and whether an empty term lists every disease.
void registerDiseaseListBloc(ServiceLocator& l);

} // namespace zqv
