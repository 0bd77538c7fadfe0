#pragma once

#include "core/blocs/bloc.h"
#include "features/patients/application/blocs/patient_drug_list/patient_drug_list_event.h"
#include "features/patients/application/blocs/patient_drug_list/patient_drug_list_state.h"

#include <QStringList>
#include <memory>

namespace zqv {

class DrugsClient;
class PatientsClient;

/// The drugs of one patient, one therapeutic area at a time, grouped by recommendation
/// level. `started` asks for the catalogue's areas, then for the drugs; the first drug's
/// area is shown at first.
class PatientDrugListBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<PatientDrugListEvent, PatientDrugListState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")
    /// What the area filter offers: the catalogue's areas, then every other area of the
    /// patient's own drugs, so that the area shown can always be chosen again.
    Q_PROPERTY(QStringList areaChoices READ areaChoices NOTIFY stateChanged FINAL)

public:
    PatientDrugListBloc(qint64 patientId, std::shared_ptr<DrugsClient> drugs,
        std::shared_ptr<PatientsClient> patients);

    QStringList areaChoices() const;
    /// The choices that contain `typed`, letter case aside; all for an empty text.
    Q_INVOKABLE QStringList areaSuggestions(const QString& typed) const;

private:
    QCoro::Task<void> _started();
    QCoro::Task<void> _refreshRequested(
        PatientDrugListRefreshRequested event, PatientDrugListState seen);

    qint64 m_patientId;
    std::shared_ptr<DrugsClient> m_drugs;
    std::shared_ptr<PatientsClient> m_patients;
};

} // namespace zqv
