/*
 * Answers a request for a disease with `loading`, then with `loaded` once the client has delivered
 * it. The readers for QML derive their text from the current state, so they cannot go out of step
 * with it. Requests may overlap, and a counter lets only the newest publish its result.
 */
#include "features/diseases/application/blocs/disease_details/disease_details_bloc.h"

#include "features/diseases/data/api/disease_client.h"

namespace zqv {

DiseaseDetailsBloc::DiseaseDetailsBloc(std::shared_ptr<DiseaseClient> client)
    : Bloc(DiseaseDetailsInitial {})
    , m_client(std::move(client))
{
    on<DiseaseDetailsDiseaseRequested>(
        [this](DiseaseDetailsDiseaseRequested e) { return _diseaseRequested(e); });
}

QString DiseaseDetailsBloc::stateCase() const
{
    return std::visit([](const auto& s) { return QString::fromUtf8(s.caseName); }, state());
}

QString DiseaseDetailsBloc::medgenSearch() const
{
    const auto* loaded = std::get_if<DiseaseDetailsLoaded>(&state());
    return loaded ? loaded->disease.medgenSearch() : QString();
}

QCoro::Task<void> DiseaseDetailsBloc::_diseaseRequested(DiseaseDetailsDiseaseRequested event)
{
    // Taken before the await: if disease 5 gets number 1 and disease 8 then gets 2, a late answer
    // for 5 finds 1 != 2 and is dropped.
    const quint64 request = ++m_latestRequest;
    emit(DiseaseDetailsLoading {});
    // Not caught: a failure escapes the handler and leaves `loading`.
    Disease disease = co_await m_client->get(event.diseaseId);
    // Only the disease chosen last is shown, whichever answer arrives last.
    if (request == m_latestRequest)
        emit(DiseaseDetailsLoaded { std::move(disease) });
}

} // namespace zqv

#include "moc_disease_details_bloc.cpp"
