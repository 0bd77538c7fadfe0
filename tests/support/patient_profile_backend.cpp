/*
 * Plays the kit activation endpoint on the fixture server. A request has its profile checked field
 * by field, then the account and the kit, and only after that are the kit, the account and the
 * patient record changed, so a refused request changes nothing. The account belongs to AuthBackend
 * and the record to PatientsBackend; just the stock of codes and the used ones are kept here.
 */
#include "support/patient_profile_backend.h"

#include "support/auth_backend.h"
#include "support/patients_backend.h"

#include <boost/json.hpp>

namespace zqv::test {

namespace json = boost::json;

namespace {

FixtureResponse fieldErrors(const json::object& errors)
{
    return FixtureResponse::json(QByteArray::fromStdString(json::serialize(errors)), 400);
}

// Sent without an error status, so a client has to read "status" in the body to notice the
// refusal.
FixtureResponse refusal(const char* message)
{
    json::object body;
    body["status"] = "error";
    body["message"] = message;
    return FixtureResponse::json(QByteArray::fromStdString(json::serialize(body)));
}

// The length comes from the string and not from a terminator, so embedded null characters are
// kept.
QString textOf(const json::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

PatientProfileBackend::PatientProfileBackend(
    FixtureServer& server, AuthBackend& auth, PatientsBackend& patients)
    : m_server(server)
    , m_auth(auth)
    , m_patients(patients)
{
}

// A code added twice is kept once, so unusedKits() does not repeat it.
void PatientProfileBackend::addKit(const QString& code)
{
    if (!m_kits.contains(code))
        m_kits.append(code);
}

QStringList PatientProfileBackend::unusedKits() const
{
    QStringList unused;
    for (const QString& code : m_kits)
        if (!m_used.contains(code))
            unused.append(code);
    return unused;
}

// The rule holds a pointer to this object, which therefore has to stay alive and in place while
// the server can call it.
void PatientProfileBackend::install()
{
    m_server.on("PUT", QStringLiteral("/api/v1/patients/"),
        m_auth.protect([this](const RecordedRequest& r) { return activate(r); }));
}

// The sample's ids are contiguous, so the search ends just past them or past the records already
// added there. Only the fields known from the account are filled in; activate() adds the profile.
qint64 PatientProfileBackend::newRecord(const BackendAccount& account)
{
    qint64 id = PatientsBackend::firstPatientId;
    while (m_patients.knowsPatient(id))
        ++id;
    PatientModel record;
    record.id = id;
    record.firstName = account.user.firstName;
    record.lastName = account.user.lastName;
    record.email = account.email;
    record.accountType = QStringLiteral("patient");
    record.status = QStringLiteral("active");
    record.locale = QStringLiteral("en");
    m_patients.setPatient(std::move(record));
    return id;
}

FixtureResponse PatientProfileBackend::activate(const RecordedRequest& request)
{
    const json::value body = request.json();
    if (!body.is_object())
        return FixtureResponse::json(
            R"({"non_field_errors":["Invalid data. Expected a dictionary."]})", 400);
    const json::object& profile = body.as_object();

    // Every key is required and a text; only the second address line may be empty.
    static const char* const keys[] = { "address_street_1", "address_street_2", "city", "country",
        "dob", "gender", "phone_number", "sku", "state", "zipcode" };
    // Holds just the fields that passed the checks of presence and type. The later checks ask
    // contains() first, so a missing field keeps its "required" message instead of getting a
    // second one.
    QHash<QString, QString> values;
    json::object errors;
    for (const char* key : keys) {
        const json::value* value = profile.if_contains(key);
        if (!value || value->is_null())
            errors[key] = json::array { "This field is required." };
        else if (!value->is_string())
            errors[key] = json::array { "Not a valid string." };
        else if (value->get_string().empty() && std::string_view(key) != "address_street_2")
            errors[key] = json::array { "This field may not be blank." };
        else
            values.insert(QString::fromLatin1(key), textOf(value->get_string()));
    }
    const QDate dob = QDate::fromString(values.value("dob"), QStringLiteral("MM/dd/yyyy"));
    // Today is accepted and tomorrow is not. A day that does not exist, such as 02/30/1980, parses
    // to an invalid date and is refused as well.
    if (values.contains("dob") && (!dob.isValid() || dob > QDate::currentDate()))
        errors["dob"] = json::array {
            "Date has wrong format. Use one of these formats instead: MM/DD/YYYY."
        };
    const QString gender = values.value("gender");
    // The comparison is case-sensitive, so "male" is refused.
    if (values.contains("gender") && gender != u"Male" && gender != u"Female")
        errors["gender"] = json::array { json::string(
            "\"" + gender.toStdString() + "\" is not a valid choice.") };
    if (values.contains("country") && values.value("country") != u"US")
        errors["country"] = json::array { "Only US addresses are supported." };
    const QString sku = values.value("sku");
    if (values.contains("sku") && !m_kits.contains(sku))
        errors["sku"] = json::array { "Invalid kit code." };
    // All fields are checked before this point, so one answer reports every bad field together.
    if (!errors.empty())
        return fieldErrors(errors);

    // The first lookup tells whose request this is, the second gives the pointer through which the
    // account is changed below.
    const auto signedIn = m_auth.accountFor(request.header("authorization"));
    BackendAccount* account = signedIn ? m_auth.account(signedIn->email) : nullptr;
    if (!account || !account->account.isPatient())
        return refusal("Only a patient can activate a kit.");
    // Asked before the kit's own state, so a patient who sends the same code again hears about the
    // account and not about the used kit.
    if (account->account.isKitActivated())
        return refusal("A kit is already activated for this account.");
    if (m_used.contains(sku))
        return refusal("This kit has already been activated.");

    // Nothing below refuses the request any more, so the code is spent together with the changes
    // to account and record.
    m_used.insert(sku);
    account->account.sku = sku;
    account->account.analysisStatus = AnalysisStatus::awaitingSample;
    // A new account has no patient record yet: the activation makes it.
    if (!account->account.patientId())
        account->account.patients = QList<qint64> { newRecord(*account) };
    // A copy is edited and stored back whole, so what the form does not carry, such as the name
    // and the email, is kept.
    PatientModel record = m_patients.patient(*account->account.patientId());
    record.sku = sku;
    record.phoneNumber = values.value("phone_number");
    record.address1 = values.value("address_street_1");
    record.address2 = values.value("address_street_2");
    record.city = values.value("city");
    record.state = values.value("state");
    record.zip = values.value("zipcode");
    record.country = values.value("country");
    // Other texts were refused above, so what is not "Male" is "Female" here.
    record.gender = gender == u"Male" ? Gender::male : Gender::female;
    // Built in UTC so that the day does not depend on the machine's time zone.
    record.dateOfBirth = QDateTime(dob, QTime(0, 0), Qt::UTC);
    record.analysisStatus = AnalysisStatus::awaitingSample;
    m_patients.setPatient(std::move(record));
    return FixtureResponse::json(R"({"status":"success"})");
}

} // namespace zqv::test
