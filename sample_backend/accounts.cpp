// Sign-in, tokens, the account, registration, confirmation, password reset, kit activation,
// account deletion, the physicians and the crash reports.
#include "sample_backend.h"

#include <QDate>

namespace zqv::sample {

namespace {

// Both the exp claim of an access token and the access_token_expiration of the refresh answer are
// worked out from this hour, so the two agree on how long a token lasts.
constexpr int accessLifetimeSeconds = 3600;
constexpr const char* blank = "This field may not be blank.";

/// Field messages of a refused form, as the back end writes them: {"field": ["message"]}.
class FieldErrors {
public:
    // Starts a one-message array under the key: add("email", blank) makes the body {"email":
    // ["This field may not be blank."]}.
    void add(const char* key, const char* message)
    {
        // emplace_array() drops whatever the key held before, so a field carries one message at
        // most and a later add for the same key replaces the earlier one.
        m_body[key].emplace_array().emplace_back(message);
    }
    bool empty() const { return m_body.empty(); }
    // Answers 400 even when nothing was added, so handlers that collect errors conditionally ask
    // empty() first.
    Response response() const { return Response::json(m_body, 400); }

private:
    json::object m_body;
};

// A body that is not a JSON object reads as an empty string for every key, so the forms below
// report it as blank fields instead of failing on it. The body is asked for again on each call.
QString bodyText(const Request& request, const char* key)
{
    const json::value body = request.json();
    return body.is_object() ? textOf(body.as_object(), key) : QString();
}

bool looksLikeAddress(const QString& email)
{
    const qsizetype at = email.indexOf(u'@');
    return at > 0 && email.indexOf(u'.', at) > at + 1 && !email.endsWith(u'.')
        && !email.contains(u' ');
}

// Uses the URL alphabet and no padding, so the result can stand in a token part or a link as it
// is: "1" becomes "MQ", not "MQ==".
QByteArray base64Url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

// Builds the three dot-separated parts that accountOfAccessToken takes apart again: header, claims
// and a closing text. The claim names and types written here are the ones checked there, so the
// two methods have to change together.
QString SampleBackend::issueAccessToken(qint64 accountId)
{
    const QDateTime expiry = QDateTime::currentDateTimeUtc().addSecs(accessLifetimeSeconds);
    // The serial goes up with every token, so two tokens issued to one account within the same
    // second still differ.
    const json::object payload { { "token_type", "access" }, { "exp", expiry.toSecsSinceEpoch() },
        { "jti", ++m_serial }, { "user_id", accountId } };
    // The last part is the same constant text in each token, and the reader compares against that
    // very text.
    return QString::fromLatin1(base64Url(R"({"alg":"HS256","typ":"JWT"})") + '.'
        + base64Url(QByteArray::fromStdString(json::serialize(payload))) + '.'
        + base64Url("sample-signature"));
}

// Gives the account id only if the shape, the closing text, the token type and the expiry all
// hold, and nullopt otherwise. The id is not looked up in the world here, so it can belong to an
// account deleted since the token was issued.
std::optional<qint64> SampleBackend::accountOfAccessToken(const QByteArray& token) const
{
    const QList<QByteArray> parts = token.split('.');
    // The count is tested first because parts[2] exists only when there are three parts.
    if (parts.size() != 3 || parts[2] != base64Url("sample-signature"))
        return std::nullopt;
    // With the abort option a malformed payload decodes to an empty array instead of having its
    // bad characters skipped. The empty text then fails to parse as JSON and ends in the same
    // nullopt.
    const QByteArray payloadText = QByteArray::fromBase64(
        parts[1], QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    // Passing an error code makes the parser report bad text through it rather than throw.
    boost::system::error_code failure;
    const json::value payload = json::parse(payloadText.toStdString(), failure);
    if (failure || !payload.is_object())
        return std::nullopt;
    const json::object& claims = payload.as_object();
    const json::value* type = claims.if_contains("token_type");
    const json::value* expiry = claims.if_contains("exp");
    const json::value* account = claims.if_contains("user_id");
    // Each claim is tested for presence, then for its kind, and only then read, since the as_
    // calls throw on a value of another kind. The expiry second itself still counts as valid: with
    // exp 4600 the token is accepted at 4600 and refused at 4601.
    if (!type || !type->is_string() || type->as_string() != "access" || !expiry
        || !expiry->is_int64() || !account || !account->is_int64()
        || QDateTime::currentSecsSinceEpoch() > expiry->as_int64())
        return std::nullopt;
    return account->as_int64();
}

// The same at every start, so that a sign-in survives a restart of the back end.
QString SampleBackend::refreshTokenOf(const json::object& account) const
{
    // Made from the id and user name alone, with nothing stored: account 7 named "sam" gets
    // sample-refresh-7-sam. The refresh route rebuilds this text for each account to find the
    // owner, so changing a user name ends that account's earlier refresh tokens.
    return QStringLiteral("sample-refresh-%1-%2")
        .arg(idOf(account))
        .arg(textOf(account, "user_name"));
}

// Expects account_status, phone_number and user_type to be present in the account, because at()
// throws on a missing key. Registration therefore stores an empty phone number rather than leaving
// it out.
json::value SampleBackend::accountJson(const json::object& account)
{
    const QString type = textOf(account, "user_type");
    json::array patients;
    for (const json::value& value : m_world.list("patients")) {
        const json::object& patient = value.as_object();
        // Only the ids go into the answer, and visiblePatient decides for this account which ones.
        if (visiblePatient(account, idOf(patient)))
            patients.push_back(idOf(patient));
    }
    json::object answer { { "id", idOf(account) },
        { "account_status", account.at("account_status") }, { "locale", "US" },
        { "phone_number", account.at("phone_number") }, { "patients", std::move(patients) },
        { "user_type", account.at("user_type") } };
    // An account without a patient record gets neither key. A newly registered patient does get
    // both, with a null sku until a kit is activated.
    if (const json::object* patient = m_world.patientOfAccount(idOf(account))) {
        answer["sku"] = patient->at("sku");
        answer["analysis_status"] = patient->at("analysis_status");
    }
    return answer;
}

// Shared by the login and the e-mail confirmation, so following a confirmation link also signs the
// account in. Each call issues a new access token, while the refresh token stays the same for the
// account.
Response SampleBackend::signedInAnswer(const json::object& account)
{
    return Response::json(
        json::object { { "access_token", jsonText(issueAccessToken(idOf(account))) },
            { "refresh_token", jsonText(refreshTokenOf(account)) },
            { "user",
                json::object { { "pk", idOf(account) }, { "email", account.at("email") },
                    { "first_name", account.at("first_name") },
                    { "last_name", account.at("last_name") },
                    { "user_name", account.at("user_name") } } } });
}

// Routes added with m_server.route work without an account, while those added with signedIn are
// handed one and may change it. The handlers keep a pointer to this object, so it has to live as
// long as the server can call them.
void SampleBackend::installAccounts()
{
    m_server.route("GET", QStringLiteral("/api/v1/"), [](const Request&) {
        return Response::json(json::object { { "service", "corvantis sample back end" } });
    });
    m_server.route("POST", QStringLiteral("/api/%1/store/").arg(QLatin1StringView(crashProject)),
        [this](const Request& request) {
            const json::value event = request.json();
            // A body that is no object and an object without "exception" both leave this null, and
            // both are logged as an unreadable event.
            const json::value* exception
                = event.is_object() ? event.as_object().if_contains("exception") : nullptr;
            // Logging is optional, and the sender gets the same answer with or without it. An
            // exception's text is cut to its first 400 characters.
            if (m_crashLog)
                m_crashLog(exception ? QString::fromStdString(json::serialize(*exception)).left(400)
                                     : QStringLiteral("(unreadable event)"));
            return Response::json(json::object { { "id", "sample" } });
        });

    m_server.route("POST", QStringLiteral("/api/v1/auth/login/"), [this](const Request& request) {
        const json::object* account = m_world.accountByEmail(bodyText(request, "email"));
        FieldErrors errors;
        // An unknown e-mail and a wrong password share one message. The null test comes first, as
        // the password is read through the pointer.
        if (!account || textOf(*account, "password") != bodyText(request, "password")) {
            errors.add("non_field_errors", "Unable to log in with provided credentials.");
            return errors.response();
        }
        // Reached only with the right password, so the hint about an unverified e-mail is not
        // given to someone who merely typed the address.
        if (!account->at("confirmed").as_bool()) {
            errors.add("non_field_errors", "E-mail is not verified.");
            return errors.response();
        }
        return signedInAnswer(*account);
    });

    m_server.route(
        "POST", QStringLiteral("/api/v1/auth/token/refresh/"), [this](const Request& request) {
            const QString refresh = bodyText(request, "refresh");
            for (const json::value& value : m_world.list("accounts")) {
                const json::object& account = value.as_object();
                // The account must still be confirmed as well as match, otherwise the search goes
                // on and ends in the 401 below.
                if (refreshTokenOf(account) != refresh || !account.at("confirmed").as_bool())
                    continue;
                const QString access = issueAccessToken(idOf(account));
                // Worked out again from the same lifetime because issueAccessToken returns only
                // the token's text.
                const QDateTime expiry
                    = QDateTime::currentDateTimeUtc().addSecs(accessLifetimeSeconds);
                return Response::json(json::object { { "access", jsonText(access) },
                    { "access_token_expiration", jsonText(expiry.toString(Qt::ISODate)) } });
            }
            // This refusal is a 401 with a code, unlike the login's 400 with field messages.
            return Response::json(json::object { { "detail", "Token is invalid or expired" },
                                      { "code", "token_not_valid" } },
                401);
        });

    signedIn("GET", QStringLiteral("/api/v1/accounts/my/"),
        [this](const Request&, json::object& account) {
            return Response::json(accountJson(account));
        });

    signedIn("DELETE", QStringLiteral("/api/v1/accounts/my/"),
        [this](const Request&, json::object& account) {
            // Copied before the erase below, which destroys one entry of the account list and
            // shifts those after it, so a reference into that list must not be used afterwards.
            const qint64 id = idOf(account);
            // The patient record outlives the account: only its link is set to null, and patient
            // data stays in the world.
            if (json::object* patient = m_world.patientOfAccount(id))
                (*patient)["account"] = nullptr;
            json::array& accounts = m_world.list("accounts");
            // Erasing needs a real position, so this relies on the signed-in account being in the
            // list.
            accounts.erase(std::find_if(accounts.begin(), accounts.end(),
                [id](const json::value& value) { return idOf(value.as_object()) == id; }));
            return Response { 204, {}, {} };
        });

    signedIn("GET", QStringLiteral("/api/v1/accounts/physicians/"),
        [this](const Request&, json::object&) {
            json::array physicians;
            for (const json::value& value : m_world.list("accounts")) {
                const json::object& account = value.as_object();
                if (textOf(account, "user_type") != u"Doctor")
                    continue;
                // The fields are copied one by one, which keeps the password and the confirmation
                // key of the stored account out of the answer.
                json::object physician { { "id", idOf(account) },
                    { "first_name", account.at("first_name") },
                    { "last_name", account.at("last_name") }, { "email", account.at("email") },
                    { "fullname",
                        jsonText(textOf(account, "first_name") + u' '
                            + textOf(account, "last_name")) } };
                // These two links are optional in an account, so a missing one is left out of the
                // answer instead of making at() throw.
                for (const char* key : { "zoom_link", "calendly_link" })
                    if (const json::value* link = account.if_contains(key))
                        physician[key] = *link;
                physicians.push_back(std::move(physician));
            }
            return Response::json(physicians);
        });

    m_server.route(
        "POST", QStringLiteral("/api/v1/auth/registration/"), [this](const Request& request) {
            // Outer spaces are dropped from the e-mail, but the password is taken exactly as
            // typed, so spaces in it count towards its length.
            const QString email = bodyText(request, "email").trimmed();
            const QString password = bodyText(request, "password1");
            FieldErrors errors;
            // The chain reports just the first problem with the address, and the world is searched
            // only for one that is well formed.
            if (email.isEmpty())
                errors.add("email", blank);
            else if (!looksLikeAddress(email))
                errors.add("email", "Enter a valid email address.");
            else if (m_world.accountByEmail(email))
                errors.add("email", "A user is already registered with this e-mail address.");
            // simplified() also reduces inner runs of white space: "  Ann   Lee " is stored as
            // "Ann Lee".
            const QString firstName = bodyText(request, "first_name").simplified();
            const QString lastName = bodyText(request, "last_name").simplified();
            if (firstName.isEmpty())
                errors.add("first_name", blank);
            if (lastName.isEmpty())
                errors.add("last_name", blank);
            if (password.isEmpty())
                errors.add("password1", blank);
            else if (password.size() < 8)
                errors.add("password1",
                    "This password is too short. It must contain at least 8 characters.");
            const json::value body = request.json();
            const json::value* agreed
                = body.is_object() ? body.as_object().if_contains("agreed_to_terms") : nullptr;
            // Only a JSON true counts as agreement; a missing member, the text "true" or the
            // number 1 is refused.
            if (!agreed || !agreed->is_bool() || !agreed->as_bool())
                errors.add("agreed_to_terms", "You must agree to the terms and conditions.");
            // Compared only once every other field is in order, so a mismatch is never listed
            // beside other errors.
            if (errors.empty() && password != bodyText(request, "password2"))
                errors.add("non_field_errors", "The two password fields didn't match.");
            if (!errors.empty())
                return errors.response();

            // Kept in a variable because the account, its confirmation key and the patient
            // record's "account" link all use it. The patient record gets an id of its own.
            const qint64 id = m_world.newId();
            const QString key = QStringLiteral("confirm-%1").arg(id);
            // The user name is the part of the address before the first @. Two accounts may share
            // one, as the refresh token also contains the id.
            m_world.list("accounts")
                .push_back(json::object { { "id", id }, { "email", jsonText(email) },
                    { "password", jsonText(password) }, { "first_name", jsonText(firstName) },
                    { "last_name", jsonText(lastName) },
                    { "user_name", jsonText(email.section(u'@', 0, 0)) },
                    { "user_type", "Patient" }, { "account_status", "Start" },
                    { "phone_number", "" }, { "confirmed", false },
                    { "confirmation_key", jsonText(key) } });
            // A new patient record, without a kit yet.
            m_world.list("patients")
                .push_back(json::object { { "id", m_world.newId() }, { "account", id },
                    { "doctor", nullptr }, { "first_name", jsonText(firstName) },
                    { "last_name", jsonText(lastName) }, { "email", jsonText(email) },
                    { "gender", nullptr }, { "date_of_birth", nullptr },
                    { "phone_number", nullptr }, { "sku", nullptr },
                    { "analysis_status", "Awaiting Sample" }, { "status", "active" },
                    { "is_initialized", false }, { "report", nullptr },
                    { "questionnaire", nullptr }, { "clinical_notes", json::array {} },
                    { "variants", json::array {} }, { "drugs", json::array {} },
                    { "watchlists", json::array {} }, { "photos", json::array {} },
                    { "notes", json::array {} } });
            mail(email, confirmationLink(key));
            return Response::json(json::object { { "detail", "Verification e-mail sent." } }, 201);
        });

    m_server.route("GET", QStringLiteral("/api/v1/auth/registration/verify-email/([^/]+)/"),
        [this](const Request& request) {
            // The loop takes the entries by mutable reference because the confirmation is written
            // into the stored account.
            for (json::value& value : m_world.list("accounts")) {
                json::object& account = value.as_object();
                if (textOf(account, "confirmation_key") != request.captures.at(1))
                    continue;
                account["confirmed"] = true;
                // The status only moves on from "Start", so opening the link again after the kit
                // was activated does not set "Activated" back.
                if (textOf(account, "account_status") == u"Start")
                    account["account_status"] = "Email_Verified";
                return signedInAnswer(account);
            }
            return Response::notFound();
        });

    m_server.route("POST", QStringLiteral("/api/v1/auth/registration/resend-verification-email/"),
        [this](const Request& request) {
            // The stored key is mailed again rather than a new one, so the link in an earlier mail
            // keeps working too.
            const json::object* account = m_world.accountByEmail(bodyText(request, "email"));
            // Unknown and confirmed addresses get the same answer and no mail.
            if (account && !account->at("confirmed").as_bool())
                mail(textOf(*account, "email"),
                    confirmationLink(textOf(*account, "confirmation_key")));
            return Response::json(json::object { { "detail", "ok" } });
        });

    m_server.route(
        "POST", QStringLiteral("/api/v1/auth/password/reset/"), [this](const Request& request) {
            const QString email = bodyText(request, "email").trimmed();
            // A malformed address is the one case answered with an error here.
            if (!looksLikeAddress(email)) {
                FieldErrors errors;
                errors.add("email", "Enter a valid email address.");
                return errors.response();
            }
            // Unknown addresses get the same answer, so the form tells nobody who has an account.
            if (const json::object* account = m_world.accountByEmail(email)) {
                // The account id in URL-friendly form: id 1 becomes "MQ".
                const QString uid
                    = QString::fromLatin1(base64Url(QByteArray::number(idOf(*account))));
                const QString token = QStringLiteral("reset-token-%1").arg(++m_serial);
                // The key joins both halves of the link, for example "MQ/reset-token-5", and the
                // confirm route builds it the same way from uid and token. Since the serial
                // differs each time, several requests by one account can be open at once.
                m_resetTokens.insert(uid + u'/' + token, textOf(*account, "email"));
                mail(textOf(*account, "email"), resetLink(uid, token));
            }
            return Response::json(
                json::object { { "detail", "Password reset e-mail has been sent." } });
        });

    m_server.route("POST", QStringLiteral("/api/v1/auth/password/reset/confirm/"),
        [this](const Request& request) {
            const QString password = bodyText(request, "new_password1");
            const QString repeated = bodyText(request, "new_password2");
            FieldErrors errors;
            if (password.isEmpty())
                errors.add("new_password1", blank);
            else if (password.size() < 8)
                errors.add("new_password1",
                    "This password is too short. It must contain at least 8 characters.");
            // An empty repetition gets its own message, and the comparison is made only when
            // something was typed there.
            if (repeated.isEmpty())
                errors.add("new_password2", blank);
            else if (password != repeated)
                errors.add("new_password2", "The two password fields didn’t match.");
            const QString link = bodyText(request, "uid") + u'/' + bodyText(request, "token");
            // For an unknown or used link value() gives an empty string, and the form is refused
            // when no account is found for it. The same happens if the account was deleted after
            // the mail was sent.
            json::object* account = m_world.accountByEmail(m_resetTokens.value(link));
            if (!account)
                errors.add("token", "Invalid value");
            // Returning before the link is removed lets the user correct a refused password and
            // use the same link again. Past this point the account pointer is not null, as a null
            // one has added an error.
            if (!errors.empty())
                return errors.response();
            (*account)["password"] = jsonText(password);
            m_resetTokens.remove(link); // a link works once
            return Response::json(
                json::object { { "detail", "Password has been reset with the new password." } });
        });

    // The kit activation: the patient's profile and the kit code.
    signedIn("PUT", QStringLiteral("/api/v1/patients/"),
        [this](const Request& request, json::object& account) {
            json::object* patient = m_world.patientOfAccount(idOf(account));
            // Refusals that concern no single field are told through "status" and "message", not
            // through FieldErrors.
            if (!patient)
                return Response::json(json::object { { "status", "error" },
                    { "message", "Only a patient account can activate a kit." } });
            FieldErrors errors;
            // All blank fields are reported together. The second address line and the country are
            // not in this list, so they may be missing.
            for (const char* key : { "address_street_1", "city", "dob", "gender", "phone_number",
                     "sku", "state", "zipcode" })
                if (bodyText(request, key).trimmed().isEmpty())
                    errors.add(key, blank);
            // Month first: 03/04/1980 is 4 March, stored further down as 1980-03-04. A date that
            // does not exist, such as 02/30/1980, comes out invalid.
            const QDate birth
                = QDate::fromString(bodyText(request, "dob"), QStringLiteral("MM/dd/yyyy"));
            // Checked only when no field is blank; otherwise an empty date would have its blank
            // message replaced by the format one.
            if (errors.empty() && !birth.isValid())
                errors.add(
                    "dob", "Date has wrong format. Use one of these formats instead: MM/DD/YYYY.");
            if (!errors.empty())
                return errors.response();
            // The code is compared and stored trimmed and in capitals, so " ab12 " counts as
            // "AB12" and the codes in kitCodes() must be in capitals to match.
            const QString sku = bodyText(request, "sku").trimmed().toUpper();
            if (!kitCodes().contains(sku))
                return Response::json(json::object {
                    { "status", "error" }, { "message", "This activation code is not valid." } });
            // The patient's own record is searched too, so sending the same code a second time is
            // refused as used. This is the last check before the first write, so a refused
            // activation leaves the record unchanged.
            for (const json::value& other : m_world.list("patients"))
                if (textOf(other.as_object(), "sku") == sku)
                    return Response::json(json::object { { "status", "error" },
                        { "message", "This activation code has already been used." } });
            (*patient)["sku"] = jsonText(sku);
            (*patient)["date_of_birth"] = jsonText(birth.toString(Qt::ISODate));
            (*patient)["gender"] = jsonText(bodyText(request, "gender").toLower());
            (*patient)["phone_number"] = jsonText(bodyText(request, "phone_number"));
            (*patient)["address_street_1"] = jsonText(bodyText(request, "address_street_1"));
            (*patient)["address_street_2"] = jsonText(bodyText(request, "address_street_2"));
            (*patient)["address_city"] = jsonText(bodyText(request, "city"));
            (*patient)["address_state"] = jsonText(bodyText(request, "state"));
            (*patient)["address_postal"] = jsonText(bodyText(request, "zipcode"));
            (*patient)["address_country"] = jsonText(bodyText(request, "country"));
            (*patient)["is_initialized"] = true;
            // The progress is kept in two places: is_initialized on the patient record and this
            // status on the account, which accountJson reports.
            account["account_status"] = "Activated";
            return Response::json(
                json::object { { "status", "success" }, { "message", "The kit is activated." } });
        });
}

} // namespace zqv::sample
