#include "features/auth/applications/blocs/create_patient_profile/create_patient_profile_bloc.h"

#include "core/errors/future_extensions.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/auth/applications/form_messages.h"
#include "features/auth/data/api/auth_client.h"
#include "features/patients/data/api/patients_client.h"
#include "utils/string_extentions.h"

namespace zqv {

namespace {

using State = CreatePatientProfileState;

const QString datePattern = QStringLiteral("MM/dd/yyyy");

/// A changed input holding `text`, or the pure one when the record has nothing.
template <class Input> Input fromRecord(const std::optional<QString>& text)
{
    return text && !text->isEmpty() ? Input::dirty(*text) : Input::initial();
}

/// The back end's placeholder for an unknown birthday.
bool isPlaceholderBirthday(const QDateTime& dob)
{
    // Compared in the form it was sent in, like the shown text.
    return dob.date() == QDate(1900, 1, 1) && dob.time() == QTime(0, 0);
}

/// What the success answer says: none when it is "success", else the text to show.
/// An answer that is not the expected object ends as a failure with a text of its own.
std::optional<QString> refusalOf(const QString& body)
{
    const std::optional<boost::json::object> answer = answerObjectOf(body);
    const std::optional<QString> status = answer ? answerTextOf(*answer, "status") : std::nullopt;
    if (!status)
        return unreadableAnswerText();
    if (*status == u"success")
        return std::nullopt;
    return answerTextOf(*answer, "message").value_or(unreadableAnswerText());
}

} // namespace

CreatePatientProfileBloc::CreatePatientProfileBloc(AuthBloc* authBloc,
    std::shared_ptr<AuthClient> authClient, std::shared_ptr<PatientsClient> patientsClient)
    : Bloc(State {})
    , m_authBloc(authBloc)
    , m_authClient(std::move(authClient))
    , m_patientsClient(std::move(patientsClient))
{
    // Field changes store the text and drop the complaint; the status waits for `submit`.
    const auto edit = [this](auto apply) {
        return [this, apply](auto event, State seen) -> QCoro::Task<void> {
            apply(seen, event);
            seen.errorMessage.reset();
            emit(std::move(seen));
            co_return;
        };
    };
    on<CreatePatientProfileActiivationCodeChanged>(
        edit([](State& s, const CreatePatientProfileActiivationCodeChanged& e) {
            s.actiivationCode = ActivationCodeInput::dirty(e.actiivationCode);
        }));
    on<CreatePatientProfilePhoneChanged>(
        edit([](State& s, const CreatePatientProfilePhoneChanged& e) {
            s.phone = PhoneInput::dirty(e.phone);
        }));
    on<CreatePatientProfileBirthDateChanged>(
        edit([](State& s, const CreatePatientProfileBirthDateChanged& e) {
            s.birthDate = DateInput::dirty(e.birthDate);
        }));
    on<CreatePatientProfileAddress1Changed>(
        edit([](State& s, const CreatePatientProfileAddress1Changed& e) {
            s.address1 = TextInput::dirty(e.address1);
        }));
    on<CreatePatientProfileAddress2Changed>(
        edit([](State& s, const CreatePatientProfileAddress2Changed& e) {
            s.address2 = OptionalTextInput::dirty(e.address2);
        }));
    on<CreatePatientProfileCityChanged>(
        edit([](State& s, const CreatePatientProfileCityChanged& e) {
            s.city = TextInput::dirty(e.city);
        }));
    on<CreatePatientProfileStateChanged>(
        edit([](State& s, const CreatePatientProfileStateChanged& e) {
            s.state = TextInput::dirty(e.state);
        }));
    on<CreatePatientProfileZipCodeChanged>(
        edit([](State& s, const CreatePatientProfileZipCodeChanged& e) {
            s.zipCode = TextInput::dirty(e.zipCode);
        }));
    on<CreatePatientProfileSexChanged>(edit(
        [](State& s, const CreatePatientProfileSexChanged& e) { s.sex = SexInput::dirty(e.sex); }));
    on<CreatePatientProfileDataLoaded>(
        [this](CreatePatientProfileDataLoaded) { return _onDataLoaded(); });
    on<CreatePatientProfileSubmit>(
        [this](CreatePatientProfileSubmit, State s) { return _onSubmit(std::move(s)); });
    on<CreatePatientProfileResetMessage>([this](CreatePatientProfileResetMessage, State s) {
        return _onResetMessage(std::move(s));
    });
}

std::optional<QString> CreatePatientProfileBloc::validationMessage(const State& s)
{
    QString message;
    const auto check = [&message](const auto& input, const char* label) {
        if (input.pure || input.status() == InputStatus::invalid)
            message += QString::fromUtf8(label) + input.error().value_or(QString()) + u'\n';
    };
    check(s.actiivationCode, "Corvantis Id ");
    check(s.phone, "Phone Number ");
    check(s.birthDate, "Date of Birth ");
    check(s.address1, "Address Street ");
    check(s.city, "City ");
    check(s.state, "State ");
    check(s.zipCode, "Zipcode ");
    check(s.sex, "Sex ");
    if (message.isEmpty())
        return std::nullopt;
    return message;
}

State CreatePatientProfileBloc::prefilled(const PatientModel& patient)
{
    State s;
    s.phone = fromRecord<PhoneInput>(patient.phoneNumber);
    s.address1 = fromRecord<TextInput>(patient.address1);
    s.address2 = fromRecord<OptionalTextInput>(patient.address2);
    s.city = fromRecord<TextInput>(patient.city);
    s.state = fromRecord<TextInput>(patient.state);
    s.zipCode = fromRecord<TextInput>(patient.zip);
    // A date-time keeps whether it came as UTC or local time and prints in that form, so a
    // birthday sent as UTC midnight is not moved to the day before west of Greenwich.
    if (patient.dateOfBirth && !isPlaceholderBirthday(*patient.dateOfBirth))
        s.birthDate = DateInput::dirty(patient.dateOfBirth->toString(datePattern));
    if (patient.gender)
        s.sex = SexInput::dirty(toCapitalized(enumName(*patient.gender)));
    return s;
}

QCoro::Task<void> CreatePatientProfileBloc::_onDataLoaded()
{
    if (!m_authBloc)
        co_return;
    const auto* signedIn = std::get_if<AuthAuthenticated>(&m_authBloc->state());
    const std::optional<qint64> patientId = signedIn ? signedIn->account.patientId() : std::nullopt;
    if (!patientId)
        co_return;

    auto read = catchFailure(m_patientsClient->get(*patientId));
    const Result<PatientModel> patient = co_await std::move(read);
    if (!patient)
        co_return; // shown by the error dialog; the form stays as it is
    State next = prefilled(*patient);
    // The code field is never filled from the state: a code typed before the record came
    // must stay in the form, or the field would show a code the form does not send.
    next.actiivationCode = state().actiivationCode;
    emit(std::move(next));
}

QCoro::Task<void> CreatePatientProfileBloc::_onSubmit(State seen)
{
    if (seen.status == FormStatus::submissionInProgress)
        co_return;
    seen.status = validateInputs(seen.actiivationCode, seen.phone, seen.birthDate, seen.address1,
        seen.address2, seen.city, seen.state, seen.zipCode, seen.sex);
    seen.errorMessage = validationMessage(seen);
    emit(seen);
    if (!passedValidation(seen.status))
        co_return;

    seen.status = FormStatus::submissionInProgress;
    seen.errorMessage.reset();
    seen.resultMessage.reset();
    emit(seen);

    PatientProfileArgs profile;
    profile.addressStreet1 = seen.address1.value;
    profile.addressStreet2 = seen.address2.value; // the empty text when left empty
    profile.city = seen.city.value;
    profile.country = QStringLiteral("US");
    profile.dob = seen.birthDate.value;
    profile.gender = seen.sex.value.value_or(QString());
    profile.phoneNumber = seen.phone.value;
    profile.sku = seen.actiivationCode.value;
    profile.state = seen.state.value;
    profile.zipcode = seen.zipCode.value;
    auto send = catchFailure(m_authClient->createPatientProfile(std::move(profile)), false);
    const Result<QString> answer = co_await std::move(send);

    // Edits made meanwhile are kept; only the outcome is set.
    State next = state();
    next.errorMessage.reset();
    next.resultMessage.reset();
    if (!answer) {
        next.status = FormStatus::submissionFailure;
        next.resultMessage = formMessageOf(answer.error());
        emit(std::move(next));
        co_return;
    }
    if (std::optional<QString> refusal = refusalOf(*answer)) {
        next.status = FormStatus::submissionFailure;
        next.errorMessage = std::move(refusal);
        emit(std::move(next));
        co_return;
    }
    next.status = FormStatus::submissionSuccess;
    emit(std::move(next));
    if (m_authBloc)
        m_authBloc->add(AuthCheckAuthRequested {});
}

QCoro::Task<void> CreatePatientProfileBloc::_onResetMessage(State seen)
{
    seen.errorMessage.reset();
    seen.resultMessage.reset();
    emit(std::move(seen));
    co_return;
}

} // namespace zqv

#include "moc_create_patient_profile_bloc.cpp"
