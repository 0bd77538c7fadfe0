/*
 * Wires the sample back end's routes to the one SampleWorld and settles who is calling before a
 * handler runs. Handlers registered through signedIn() or open() first pass through caller(),
 * which turns the bearer token into a pointer to the account record. Patient handlers can then use
 * visiblePatient() to get a record and patientRefusal() to explain a null. The other methods read
 * the world for whoever runs the back end: sign-ins, barcodes, links and a settings file. Since
 * pictures and settings embed baseUrl(), call start() or answerThrough() before asking for them.
 */
#include "sample_backend.h"

#include <QUrl>

namespace zqv::sample {

namespace {

json::object bearerRejection()
{
    return { { "detail", "Given token not valid for any token type" },
        { "code", "token_not_valid" },
        { "messages",
            json::array { json::object { { "token_class", "AccessToken" },
                { "token_type", "access" }, { "message", "Token is invalid or expired" } } } } };
}

} // namespace

// The world and the server are members, so both exist before the first route is added; a world
// that fails to load throws from here. Routes capture `this`, so the object must keep its address
// afterwards.
SampleBackend::SampleBackend()
{
    installAccounts();
    installPatients();
    installPatientProducts();
    installCatalogue();
    installDepartments();
    installDrugs();
    installWatchlists();
    installMedia();
}

bool SampleBackend::start(quint16 port)
{
    return m_server.start(port);
}

// Yields three outcomes: no header is a guest (null, not rejected), a usable token is an account,
// and everything else is null with `rejected` set. signedIn() and open() differ in how they treat
// the first.
SampleBackend::Caller SampleBackend::caller(const Request& request)
{
    const QByteArray authorization = request.header("authorization");
    if (authorization.isEmpty())
        return {};
    if (!authorization.startsWith("Bearer "))
        return { nullptr, true };
    // Drops the seven characters of "Bearer ", whose case and space were matched exactly above.
    const std::optional<qint64> issuedTo = accountOfAccessToken(authorization.mid(7));
    if (!issuedTo)
        return { nullptr, true };
    json::object* account = m_world.find("accounts", *issuedTo);
    // A readable token whose account is not in the world counts as rejected, not as a guest.
    return { account, account == nullptr };
}

// The handler gets a reference into the world, so what it changes in the account stays changed for
// later requests.
void SampleBackend::signedIn(const QByteArray& method, const QString& pattern, Handler handler)
{
    m_server.route(method, pattern, [this, handler](const Request& request) {
        const Caller from = caller(request);
        if (!from.account)
            return Response::json(bearerRejection(), 403);
        return handler(request, *from.account);
    });
}

void SampleBackend::open(const QByteArray& method, const QString& pattern, OpenHandler handler)
{
    m_server.route(method, pattern, [this, handler](const Request& request) {
        const Caller from = caller(request);
        // A stale token is refused even here, so that the application refreshes it.
        if (from.rejected)
            return Response::json(bearerRejection(), 403);
        return handler(request, from.account);
    });
}

// Tests only whether the patient exists, so call it after visiblePatient() has returned null; for
// a visible patient it would still answer 403.
Response SampleBackend::patientRefusal(qint64 id) const
{
    if (m_world.find("patients", id))
        return Response::detail("You do not have permission to perform this action.", 403);
    return Response::notFound();
}

bool SampleBackend::isStaff(const json::object& account) const
{
    const QString type = textOf(account, "user_type");
    return type == u"Doctor" || type == u"Manager" || type == u"Administrator";
}

// Managers and administrators see every patient, doctors those whose "doctor" is their id, and any
// other type the patient whose "account" is theirs. A missing or null reference gives an empty
// optional, which equals no id.
json::object* SampleBackend::visiblePatient(const json::object& account, qint64 id)
{
    json::object* patient = m_world.find("patients", id);
    if (!patient)
        return nullptr;
    const QString type = textOf(account, "user_type");
    if (type == u"Manager" || type == u"Administrator")
        return patient;
    if (type == u"Doctor")
        return optionalIdOf(*patient, "doctor") == idOf(account) ? patient : nullptr;
    return optionalIdOf(*patient, "account") == idOf(account) ? patient : nullptr;
}

QList<SampleSignIn> SampleBackend::signIns() const
{
    QList<SampleSignIn> signIns;
    for (const json::value& value : m_world.list("accounts")) {
        const json::object& account = value.as_object();
        signIns.append({ textOf(account, "email"), textOf(account, "password"),
            textOf(account, "user_type"), textOf(account, "shows") });
    }
    return signIns;
}

QStringList SampleBackend::kitCodes() const
{
    QStringList codes;
    for (const json::value& code : m_world.list("kits"))
        codes.append(textOf(&code));
    return codes;
}

SampleBarcodes SampleBackend::barcodes() const
{
    SampleBarcodes codes { .unknown = m_world.text("unknown_barcode") };
    for (const json::value& value : m_world.list("products")) {
        const json::object& product = value.as_object();
        // "catalogue" is tested first, so a catalogue product with a drug still fills the
        // catalogue slot. The drug test asks whether an id is present, not what it is.
        QString& slot = product.at("catalogue").as_bool() ? codes.catalogueProduct
            : optionalIdOf(product, "drug")               ? codes.vendorProductOfDrug
                                                          : codes.vendorProductOfNoDrug;
        // The first product of a kind with a barcode wins; later ones leave the slot alone.
        if (slot.isEmpty())
            slot = textOf(product, "upc");
    }
    return codes;
}

QString SampleBackend::confirmationLink(const QString& key)
{
    return QStringLiteral("https://127.0.0.1/api/v1/accounts/confirm-email/%1/").arg(key);
}

std::optional<QString> SampleBackend::confirmationKeyOf(const QString& email)
{
    const json::object* account = m_world.accountByEmail(email);
    if (!account || account->at("confirmed").as_bool())
        return std::nullopt;
    return textOf(*account, "confirmation_key");
}

QString SampleBackend::resetLink(const QString& uid, const QString& token)
{
    return QStringLiteral("https://127.0.0.1/reset-password/%1/%2/").arg(uid, token);
}

QString SampleBackend::barcodePictureUrl(const QString& code) const
{
    // Encoding keeps the code within one path segment: "12/3" becomes "12%2F3". Both values go in
    // with a single arg() call, so percent signs in them are not read as placeholders.
    return QStringLiteral("%1/media/barcodes/%2.png")
        .arg(baseUrl(), QString::fromUtf8(QUrl::toPercentEncoding(code)));
}

void SampleBackend::setMailer(std::function<void(const QString&, const QString&)> mailer)
{
    m_mailer = std::move(mailer);
}

void SampleBackend::setCrashLog(std::function<void(const QString&)> log)
{
    m_crashLog = std::move(log);
}

void SampleBackend::mail(const QString& email, const QString& link) const
{
    if (m_mailer)
        m_mailer(email, link);
}

// Keys of the template survive unless they are set below. Text that is not a JSON object is
// ignored, and the settings start empty.
QByteArray SampleBackend::loopbackSettings(const QByteArray& templateJson) const
{
    json::object settings;
    boost::system::error_code ec;
    json::value parsed = json::parse(
        json::string_view(templateJson.constData(), std::size_t(templateJson.size())), ec);
    if (!ec && parsed.is_object())
        settings = parsed.as_object();

    const json::string origin = jsonText(baseUrl());
    json::object origins;
    for (const char* key : { "production", "demo", "demoNext", "development" })
        origins[key] = origin;
    settings["apiOrigins"] = std::move(origins);
    // Only the port is taken from baseUrl(), so that address must name one: port 40123 gives a DSN
    // ending in ":40123/1".
    settings["crashReportDsn"] = jsonText(QStringLiteral("http://sample@127.0.0.1:%1/%2")
                                              .arg(QUrl(baseUrl()).port())
                                              .arg(QLatin1StringView(crashProject)));
    // The physician whom the patients' telemedicine pages contact.
    if (const json::object* physician
        = m_world.find("accounts", m_world.number("telemedicine_physician")))
        settings["telemedicinePhysicianEmail"] = physician->at("email");
    if (!settings.contains("links"))
        settings["links"] = json::object {};
    return QByteArray::fromStdString(json::serialize(settings));
}

} // namespace zqv::sample
