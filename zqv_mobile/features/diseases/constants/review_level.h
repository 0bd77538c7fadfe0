#pragma once

#include <QString>

namespace zqv {

/// The label of a variant's ClinVar review status ("practice_guideline" gives "Practice
/// Guideline"); empty for a status the table does not know.
QString reviewLevelLabel(const QString& reviewStatus);

} // namespace zqv
