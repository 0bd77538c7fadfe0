/*
 * Derives the MedGen search term; only an absent `medgenId` falls back to `id`.
 */
#include "features/diseases/data/models/disease/disease.h"

namespace zqv {

QString DiseaseDetailsModel::medgenSearch() const
{
    return medgenId.value_or(QString::number(id));
}

} // namespace zqv
