/*
 * Carries out the patient operations as HTTP calls. Each one forms a path, has the shared client
 * compose a request and awaits a fetch whose template argument names the type the answer is
 * decoded into. Errors are not caught here, so they reach whoever awaits the task. The operations
 * take their arguments by value because they are coroutines, where a reference parameter could
 * dangle after a suspension.
 */
#include "features/patients/data/api/patients_client.h"

#include "core/network/http_client.h"
#include "core/network/request_error.h"
#include "core/network/url_forming.h"

#include <QRegularExpression>
#include <QUrl>

namespace zqv {

namespace json = boost::json;

namespace {

// Ends without a slash, so each caller adds its own tail: patient 42 gives "/api/v1/patients/42",
// and get() appends the closing "/".
QString patientPath(qint64 patientId)
{
    return QStringLiteral("/api/v1/patients/") + pathSegment(patientId);
}

// Diseases, drugs and products are read under this prefix; the record, departments and files use
// patientPath().
QString mobilePatientPath(qint64 patientId)
{
    return QStringLiteral("/api/v1/mobile/patients/") + pathSegment(patientId);
}

// Throws before anything is sent when the upc is a dot segment.
QString productPath(qint64 patientId, const QString& upc)
{
    return mobilePatientPath(patientId) + QStringLiteral("/products/") + pathSegment(upc);
}

// The document path is appended as it is, so it must not climb out of the patient's files
// (dot segments are resolved before sending, encoded ones by the server), name another
// location, or end the path early with a query or fragment: the request carries the bearer
// token. A backslash is refused too, as some servers read it as "/".
void checkDocumentPath(const QString& path)
{
    // Looks at the raw text, since only a bare "?" or "#" ends a path; an encoded "%3F" remains
    // part of it.
    if (path.contains(u'?') || path.contains(u'#'))
        throw RequestError(QStringLiteral("a document path must not hold a query or fragment"));
    // The checks below need the decoded form: "%2e%2e" becomes ".." and "%5C" becomes a backslash.
    // The caller's path itself is left unchanged.
    const QString decoded = QUrl::fromPercentEncoding(path.toUtf8());
    if (decoded.contains(u'\\'))
        throw RequestError(QStringLiteral("a document path must not hold a backslash"));
    // Leading slashes are skipped, so "https:" and "//https:" both match. "/notes/a:b.pdf" passes
    // because the slash after "notes" comes before the colon, but "/a:b.pdf" is refused.
    static const QRegularExpression scheme(QStringLiteral("^/*[A-Za-z][A-Za-z0-9+.-]*:"));
    if (scheme.match(decoded).hasMatch())
        throw RequestError(QStringLiteral("a document path must not hold a scheme"));
    // Compares whole segments: "/a/../b" is refused while "/a..b/c.pdf" passes. The empty segment
    // before a leading slash matches neither form.
    for (const QStringView segment : QStringView(decoded).split(u'/')) {
        if (segment == u"." || segment == u"..")
            throw RequestError(QStringLiteral("a document path must not hold a dot segment"));
    }
}

} // namespace

// The client is borrowed, not owned, so it must outlive this object and the tasks started from it.
PatientsClientImpl::PatientsClientImpl(HttpClient* http)
    : m_http(http)
{
}

QCoro::Task<QList<PatientListModel>> PatientsClientImpl::getAll(PatientListQuery query)
{
    auto request = m_http->compose(HttpMethod::Get, QStringLiteral("/api/v1/patients/"),
        { { QStringLiteral("search"), query.search },
            { QStringLiteral("diseases"), query.diseases },
            { QStringLiteral("drugsv2"), query.drugsv2 },
            { QStringLiteral("statuses"), query.statuses } });
    co_return co_await m_http->fetch<QList<PatientListModel>>(std::move(request));
}

QCoro::Task<PatientModel> PatientsClientImpl::get(qint64 patientId)
{
    auto request = m_http->compose(HttpMethod::Get, patientPath(patientId) + u'/');
    co_return co_await m_http->fetch<PatientModel>(std::move(request));
}

QCoro::Task<PatientDepartmentResponse> PatientsClientImpl::getDepartments(qint64 patientId)
{
    auto request = m_http->compose(
        HttpMethod::Get, patientPath(patientId) + QStringLiteral("/department-diseases/"));
    co_return co_await m_http->fetch<PatientDepartmentResponse>(std::move(request));
}

QCoro::Task<PatientDepartmentDetailsResponse> PatientsClientImpl::getDepartmentDetails(
    qint64 patientId, QString d)
{
    // `d` goes out as one ready-made text such as "3,8"; nothing is split or joined here.
    auto request = m_http->compose(HttpMethod::Get,
        patientPath(patientId) + QStringLiteral("/department-diseases/details/"),
        { { QStringLiteral("d"), d } });
    co_return co_await m_http->fetch<PatientDepartmentDetailsResponse>(std::move(request));
}

QCoro::Task<QString> PatientsClientImpl::getDocumentUrl(qint64 patientId, QString path)
{
    // Runs before the request is composed, so a refused path sends nothing. The throw happens
    // inside the coroutine and surfaces when the task is awaited.
    checkDocumentPath(path);
    auto request = m_http->compose(
        HttpMethod::Get, patientPath(patientId) + QStringLiteral("/files") + path);
    co_return co_await m_http->fetch<QString>(std::move(request));
}

QCoro::Task<QList<PatientDiseaseList>> PatientsClientImpl::getDiseases(qint64 patientId)
{
    // The search text is fixed as empty, since the method takes no term to narrow the diseases by.
    auto request = m_http->compose(HttpMethod::Get,
        mobilePatientPath(patientId) + QStringLiteral("/diseases/"),
        { { QStringLiteral("search"), QString() } });
    co_return co_await m_http->fetch<QList<PatientDiseaseList>>(std::move(request));
}

QCoro::Task<PatientDiseaseModel> PatientsClientImpl::getDisease(qint64 patientId, qint64 diseaseId)
{
    auto request = m_http->compose(HttpMethod::Get,
        mobilePatientPath(patientId) + QStringLiteral("/diseases/") + pathSegment(diseaseId) + u'/',
        { { QStringLiteral("search"), QString() } });
    co_return co_await m_http->fetch<PatientDiseaseModel>(std::move(request));
}

QCoro::Task<QList<PatientDrugList>> PatientsClientImpl::getDrugs(qint64 patientId)
{
    auto request
        = m_http->compose(HttpMethod::Get, mobilePatientPath(patientId) + QStringLiteral("/drugs/"),
            { { QStringLiteral("search"), QString() } });
    co_return co_await m_http->fetch<QList<PatientDrugList>>(std::move(request));
}

QCoro::Task<PatientDrug> PatientsClientImpl::getDrug(qint64 patientId, qint64 drugId)
{
    auto request = m_http->compose(HttpMethod::Get,
        mobilePatientPath(patientId) + QStringLiteral("/drugs/") + pathSegment(drugId) + u'/');
    co_return co_await m_http->fetch<PatientDrug>(std::move(request));
}

QCoro::Task<QList<PatientPhysician>> PatientsClientImpl::getPhysicians()
{
    // Not tied to a patient, hence neither path helper is used.
    auto request = m_http->compose(HttpMethod::Get, QStringLiteral("/api/v1/accounts/physicians/"));
    co_return co_await m_http->fetch<QList<PatientPhysician>>(std::move(request));
}

QCoro::Task<QList<ProductImage>> PatientsClientImpl::getImages(qint64 patientId, QString upc)
{
    auto request = m_http->compose(
        HttpMethod::Get, productPath(patientId, upc) + QStringLiteral("/images/"));
    co_return co_await m_http->fetch<QList<ProductImage>>(std::move(request));
}

QCoro::Task<ProductImage> PatientsClientImpl::createImage(
    qint64 patientId, QString upc, QString filePath)
{
    // The empty braces fill the place of the query parameters, so that the file lands in the body
    // argument after them.
    auto request = m_http->compose(HttpMethod::Post,
        productPath(patientId, upc) + QStringLiteral("/images/"), {},
        MultipartFile { QStringLiteral("file"), filePath });
    co_return co_await m_http->fetch<ProductImage>(std::move(request));
}

QCoro::Task<json::value> PatientsClientImpl::deleteImage(
    qint64 patientId, QString upc, qint64 imageId)
{
    // The photo is named by the product and its own id: image 7 ends the path with "/images/7/".
    auto request = m_http->compose(HttpMethod::Delete,
        productPath(patientId, upc) + QStringLiteral("/images/") + pathSegment(imageId) + u'/');
    co_return co_await m_http->fetch<json::value>(std::move(request));
}

QCoro::Task<ProductNote> PatientsClientImpl::getNote(qint64 patientId, QString upc)
{
    auto request
        = m_http->compose(HttpMethod::Get, productPath(patientId, upc) + QStringLiteral("/note/"));
    co_return co_await m_http->fetch<ProductNote>(std::move(request));
}

QCoro::Task<json::value> PatientsClientImpl::putNote(qint64 patientId, QString upc, QString note)
{
    json::object body;
    // The key is set for an empty note too, so the body has the same shape whatever the text.
    body["drugNote"] = toJsonString(note);
    auto request = m_http->compose(HttpMethod::Put,
        productPath(patientId, upc) + QStringLiteral("/note/"), {}, json::value(std::move(body)));
    co_return co_await m_http->fetch<json::value>(std::move(request));
}

} // namespace zqv
