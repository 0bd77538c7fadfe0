#include "features/patients/patients_entries.h"

#include "core/network/http_client.h"
#include "features/patients/data/api/patients_client.h"

namespace zqv {

void registerPatientsClient(ServiceLocator& l)
{
    l.registerLazySingleton<PatientsClient>([](ServiceLocator& l) {
        return std::make_shared<PatientsClientImpl>(l.get<HttpClient>().get());
    });
}

} // namespace zqv
