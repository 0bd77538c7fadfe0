#include "features/watchlists/watchlists_entries.h"

#include "core/di/core_entries.h"
#include "features/watchlists/data/api/watchlists_client.h"

namespace zqv {

void registerWatchlistsClient(ServiceLocator& l)
{
    registerRestClient<WatchlistsClient, WatchlistsClientImpl>(l);
}

} // namespace zqv
