/*
 * Answers the department routes of a fixture server from the fixed disease catalogue and one piece
 * of changeable state, a list of active disease ids per department. The constructor fills those
 * lists, install has to be called to register the routes, and answer then sends each request down
 * the reading or the changing path. A change made by one request is seen by the requests after it,
 * for as long as the object lives.
 */
#include "support/departments_backend.h"

#include "support/backend_answers.h"
#include "support/diseases_backend.h"

namespace zqv::test {

namespace {

bool knowsDepartment(qint64 departmentId)
{
    return departmentId >= 1 && departmentId <= DepartmentsBackend::departmentCount;
}

/// The ids of {"disease": [ids]}, each a catalogue disease; none when the body is not so.
std::optional<QList<qint64>> bodyIds(const RecordedRequest& request)
{
    // One id outside the catalogue rejects the whole body, so move never applies a request in
    // part.
    const auto ids = idsIn(request.json(), "disease");
    if (!ids || std::any_of(ids->begin(), ids->end(), [](qint64 id) {
            return !DiseasesBackend::disease(id);
        }))
        return std::nullopt;
    return ids;
}

} // namespace

DepartmentsBackend::DepartmentsBackend(FixtureServer& server, const AuthBackend* auth)
    : m_server(server)
    , m_auth(auth)
{
    // Half of the conditions a department offers are active from the start, in their first
    // form only.
    QHash<qint64, int> seen;
    // seen counts just the base forms that have a department, because && stops at the first false
    // operand. Department 1 meets diseases 1, 7, 13 and 19 in turn and keeps 1 and 13 of these.
    for (qint64 disease = 1; disease <= DiseasesBackend::diseaseCount; ++disease) {
        const qint64 department = DiseasesBackend::departmentOf(disease);
        if (department != 0 && DiseasesBackend::isBaseForm(disease) && seen[department]++ % 2 == 0)
            m_active[department].append(disease);
    }
}

void DepartmentsBackend::install()
{
    // The handlers capture this, so the object has to outlive the server's use of them.
    for (const char* method : { "GET", "PUT", "DELETE" })
        m_server.on(method, QStringLiteral("/api/v1/departments/*"),
            guardedBy(m_auth, [this](const RecordedRequest& r) { return answer(r); }));
}

QList<DiseaseListModel> DepartmentsBackend::offered(qint64 departmentId)
{
    QList<DiseaseListModel> rows;
    for (qint64 disease = 1; disease <= DiseasesBackend::diseaseCount; ++disease) {
        if (knowsDepartment(departmentId) && DiseasesBackend::departmentOf(disease) == departmentId)
            rows.append(DiseasesBackend::row(disease));
    }
    DiseasesBackend::sortByName(rows);
    return rows;
}

QList<DiseaseListModel> DepartmentsBackend::active(qint64 departmentId) const
{
    QList<DiseaseListModel> rows;
    for (const qint64 disease : m_active.value(departmentId))
        rows.append(DiseasesBackend::row(disease));
    return rows;
}

FixtureResponse DepartmentsBackend::answer(const RecordedRequest& request)
{
    // api, v1, departments, id, ...
    const QStringList segments = pathSegments(request.path);
    const qint64 departmentId = idOf(segments.value(3)).value_or(0);
    if (!knowsDepartment(departmentId))
        return notFound();
    // The closing slash leaves an empty last segment, so "/api/v1/departments/3/all/" gives "all"
    // and "" here. The comparisons below include that empty string and so insist on the slash.
    const QStringList rest = segments.mid(4);
    if (request.method == "GET" && rest == QStringList { QString() })
        return jsonOf(active(departmentId));
    if (request.method == "GET" && rest == QStringList { QStringLiteral("all"), QString() })
        return jsonOf(offered(departmentId));
    if (request.method != "GET"
        && rest == QStringList { QStringLiteral("disease"), QStringLiteral("bulk"), QString() })
        return move(request, departmentId);
    return notFound();
}

FixtureResponse DepartmentsBackend::move(const RecordedRequest& request, qint64 departmentId)
{
    const auto ids = bodyIds(request);
    if (!ids)
        return badRequest("disease", "A list of disease ids of the catalogue is required.");
    // The reference holds through the loop because nothing else is inserted into m_active
    // meanwhile. Adding an active id again or removing an absent one changes nothing.
    QList<qint64>& active = m_active[departmentId];
    for (const qint64 id : *ids) {
        if (request.method == "PUT" && !active.contains(id))
            active.append(id);
        else if (request.method == "DELETE")
            active.removeAll(id);
    }
    return jsonOf(this->active(departmentId));
}

} // namespace zqv::test
