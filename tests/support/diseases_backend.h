#pragma once

#include "features/diseases/data/models/disease/disease.h"
#include "features/diseases/data/models/disease_list/disease_list_model.h"
#include "support/fixture_server.h"

#include <QList>
#include <QString>
#include <optional>

namespace zqv::test {

class AuthBackend;

/// The disease catalogue of the fixture back end: the paged listing with its search and one
/// disease. The catalogue is fixed: diseases 1 to diseaseCount, most with a MedGen id, some
/// without, some with an empty description or one of blanks only. With an AuthBackend every
/// endpoint wants a valid bearer token.
class DiseasesBackend {
public:
    static constexpr qint64 diseaseCount = 280;

    explicit DiseasesBackend(FixtureServer& server, const AuthBackend* auth = nullptr);

    void install();

    /// The catalogue's disease of that id, none outside 1 to diseaseCount.
    static std::optional<Disease> disease(qint64 id);
    static DiseaseListModel row(qint64 id);
    /// The department (1 to 5) that offers the disease, 0 for none.
    static qint64 departmentOf(qint64 id);
    /// Whether the disease is its condition's first form (no "type 2" and the like).
    static bool isBaseForm(qint64 id);
    /// The rows whose name holds `search` (any case), ordered by name as the listing answers.
    static QList<DiseaseListModel> rows(const QString& search = {});
    /// Orders rows as the listing does: by name, then id.
    static void sortByName(QList<DiseaseListModel>& rows);

private:
    FixtureServer& m_server;
    const AuthBackend* m_auth;
};

} // namespace zqv::test
