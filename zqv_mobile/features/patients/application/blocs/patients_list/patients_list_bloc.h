#pragma once

#include "core/blocs/bloc.h"
#include "core/blocs/paginated_list/paginated_list_model.h"
#include "features/patients/application/blocs/patients_list/patients_list_event.h"
#include "features/patients/application/blocs/patients_list/patients_list_state.h"
#include "features/patients/application/blocs/patients_search/patients_search_bloc.h"

#include <QPointer>
#include <memory>

namespace zqv {

class PatientsClient;
struct PatientListQuery;

/// What QML reads of the patient list: the rows (each a patient's QML view with its display
/// texts), the state's case and the view type. The rows change by rows only and only when
/// a loaded state brings other patients, so a large list is neither copied into QML on
/// every state nor rebuilt when an answer repeats it.
class PatientsListBlocFace : public zqv::BlocBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")
    Q_PROPERTY(zqv::PaginatedListModel* rows READ rows CONSTANT FINAL)
    Q_PROPERTY(QString stateCase READ stateCase NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString viewType READ viewType NOTIFY stateChanged FINAL)

public:
    PaginatedListModel* rows() { return &m_rows; }
    virtual QString stateCase() const = 0;
    virtual QString viewType() const = 0;

protected:
    PatientsListBlocFace() = default;

    PaginatedListModel m_rows { this };
};

/// The patients the back end lists for the screen's search. It follows the search holder:
/// each new search state reloads, unless both it and the one seen before set no criterion.
/// Only the answer to the latest request is shown; an older one that arrives later is
/// dropped.
class PatientsListBloc : ZQV_HOLDER_BASE(zqv::PatientsListBlocFace,
                             Bloc<PatientsListEvent, PatientsListState, PatientsListBlocFace>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")

public:
    /// `search` (not owned) is followed until close().
    PatientsListBloc(std::shared_ptr<PatientsClient> client, PatientsSearchBloc* search);

    QString stateCase() const override;
    QString viewType() const override;

protected:
    void stateEmitted(const PatientsListState& previous, const PatientsListState& current) override;

private:
    QCoro::Task<void> _refresh();

    std::shared_ptr<PatientsClient> m_client;
    QPointer<PatientsSearchBloc> m_search;
    PatientsSearchState m_seen;
    QList<Patient> m_shown; ///< the patients the rows show
    quint64 m_generation = 0;
};

/// The query of the patient list for a search state: the term always, the ids and the
/// statuses' wire strings one parameter each.
PatientListQuery patientListQuery(const PatientsSearchState& search);

} // namespace zqv
