#pragma once

#include "core/blocs/bloc.h"
#include "features/auth/applications/blocs/create_patient_profile/create_patient_profile_event.h"
#include "features/auth/applications/blocs/create_patient_profile/create_patient_profile_state.h"

#include <QPointer>
#include <memory>

namespace zqv {

class AuthBloc;
class AuthClient;
class PatientsClient;
struct PatientModel;

/// The patient-profile form that activates a DNA test kit. `dataLoaded` fills it from the
/// signed-in patient's record; a successful `submit` asks `AuthBloc` to reload the account,
/// which then carries the kit's code.
class CreatePatientProfileBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<CreatePatientProfileEvent, CreatePatientProfileState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")

public:
    CreatePatientProfileBloc(AuthBloc* authBloc, std::shared_ptr<AuthClient> authClient,
        std::shared_ptr<PatientsClient> patientsClient);

    /// One line per missing or invalid field ("City is required\n"), none when all pass.
    static std::optional<QString> validationMessage(const CreatePatientProfileState& state);

    /// The form as the patient's record fills it; the activation code stays untouched.
    static CreatePatientProfileState prefilled(const PatientModel& patient);

private:
    QCoro::Task<void> _onDataLoaded();
    QCoro::Task<void> _onSubmit(CreatePatientProfileState seen);
    QCoro::Task<void> _onResetMessage(CreatePatientProfileState seen);

    QPointer<AuthBloc> m_authBloc;
    std::shared_ptr<AuthClient> m_authClient;
    std::shared_ptr<PatientsClient> m_patientsClient;
};

} // namespace zqv
