/*
 * Wraps concrete patient search events in their common type, so that a test can list several
 * without naming the concrete types.
 */
#pragma once

#include "features/patients/application/blocs/patients_search/patients_search_event.h"

#include <QList>
#include <QMetaType>

// The patient search's events, built as a test writes them: search("ann"), mode(M::drug).
namespace zqv::test {

inline PatientsSearchEvent mode(PatientFilterMode m)
{
    return PatientsSearchChangeMode { m };
}
inline PatientsSearchEvent search(const char* term)
{
    return PatientsSearchSearch { QString::fromUtf8(term) };
}
inline PatientsSearchEvent disease(qint64 id)
{
    return PatientsSearchDiseaseSelected { id };
}
inline PatientsSearchEvent drug(qint64 id)
{
    return PatientsSearchDrugSelected { id };
}
inline PatientsSearchEvent status(AnalysisStatus s)
{
    return PatientsSearchStatusSelected { s };
}
inline PatientsSearchEvent clear()
{
    return PatientsSearchClear {};
}

} // namespace zqv::test

// Lets a QVariant hold such a list, as a test data column needs; the macro must stand outside the
// namespace.
Q_DECLARE_METATYPE(QList<zqv::PatientsSearchEvent>)
