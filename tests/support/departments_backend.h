#pragma once

#include "features/diseases/data/models/disease_list/disease_list_model.h"
#include "support/fixture_server.h"

#include <QHash>
#include <QList>

namespace zqv::test {

class AuthBackend;

/// The department endpoints of the fixture back end: for departments 1 to departmentCount
/// (the ids of the sample patients' departments), the catalogue diseases each one offers
/// and the ones it tracks (its active diseases), which the bulk calls change. With an
/// AuthBackend every endpoint wants a valid bearer token.
class DepartmentsBackend {
public:
    static constexpr qint64 departmentCount = 5;

    explicit DepartmentsBackend(FixtureServer& server, const AuthBackend* auth = nullptr);

    void install();

    /// The diseases department `id` offers, by name; empty for an unknown department.
    static QList<DiseaseListModel> offered(qint64 departmentId);
    /// The department's active diseases in the order they were made active.
    QList<DiseaseListModel> active(qint64 departmentId) const;

private:
    FixtureResponse answer(const RecordedRequest& request);
    FixtureResponse move(const RecordedRequest& request, qint64 departmentId);

    FixtureServer& m_server;
    const AuthBackend* m_auth;
    QHash<qint64, QList<qint64>> m_active; ///< disease ids per department, in order
};

} // namespace zqv::test
