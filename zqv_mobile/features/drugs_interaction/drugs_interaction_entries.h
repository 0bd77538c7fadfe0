#pragma once

#include "core/di/service_locator.h"

namespace zqv {

// The locator entries of the drug interaction checks; the composition root (di_config.cpp) calls
// them in the registration order.
void registerDrugsInteractionClient(ServiceLocator& l);
/// For the signed-in account's first patient, read when the holder is made.
void registerDrugDrugInteractionSearchBloc(ServiceLocator& l);
/// Given the drug id and the search holder to follow.
void registerDrugWatchlistInteractionBloc(ServiceLocator& l);
/// Given the drug id and the search holder to follow.
void registerDrugDrugInteractionBloc(ServiceLocator& l);

} // namespace zqv
