#pragma once

#include "features/diseases/data/models/disease/disease.h"
#include "features/diseases/data/models/disease_list/disease_list_model.h"

#include "sample_backend/sample_world.h"

#include <QList>
#include <QString>

namespace zqv::test {

/// The catalogue rows of the sample world whose name holds `term` (in any letter case), in
/// the catalogue's order: what the disease listing finds for it.
inline QList<DiseaseListModel> worldDiseaseRows(
    const sample::SampleWorld& world, const QString& term = {})
{
    QList<DiseaseListModel> rows;
    for (const auto& value : world.list("diseases")) {
        const QString name = sample::textOf(value.as_object(), "name");
        if (name.contains(term, Qt::CaseInsensitive))
            rows.append({ sample::idOf(value.as_object()), name });
    }
    return rows;
}

/// The sample world's disease of `id` as the catalogue shows it.
inline Disease worldDisease(const sample::SampleWorld& world, qint64 id)
{
    const auto& record = *world.find("diseases", id);
    return { id, sample::textOf(record, "medgen_id"), sample::textOf(record, "name"),
        sample::textOf(record, "description") };
}

/// An id that no disease of the sample world has.
inline qint64 unknownDiseaseId()
{
    return sample::SampleWorld().newId();
}

} // namespace zqv::test
