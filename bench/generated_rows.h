#pragma once

// Rows of the shapes the application decodes, made up for the benchmarks that need more of
// them than the sample world holds: a thousand patients, a drug catalogue and a drug's
// products of a thousand rows, a megabyte of drug records. Each row is a function of its id
// alone, the same on every run and platform.

#include "features/drugs/data/models/drug/drug.h"
#include "features/drugs/data/models/drug_list/drug_list.h"
#include "features/drugs/data/models/drug_product/drug_product.h"
#include "features/patients/data/models/patient/patient.h"
#include "support/fixture_server.h"

#include <QList>

namespace zqv::bench {

/// Where the generated products' pictures are said to be: a host that no request reaches.
inline constexpr const char* generatedMediaBase = "https://media.corvantis.example";

PatientListModel generatedPatientRow(qint64 id);
/// A full catalogue record, with every list and most texts filled.
Drug generatedDrug(qint64 id);
DrugList generatedDrugRow(qint64 id);
/// A product of drug `(id - 1) / 3 + 1`, with one to three pictures.
DrugProduct generatedProductRow(qint64 id);

/// Rows 1 to `count` of `row`, in their wire form.
template <class Row> boost::json::array generatedRows(Row (*row)(qint64), qint64 count)
{
    boost::json::array rows;
    for (qint64 id = 1; id <= count; ++id)
        rows.push_back(toJson(row(id)));
    return rows;
}

/// One page of `rows` as the back end's paged listings answer it, by the request's
/// "page_size" (10 when absent; 0 gives every row) and "page".
zqv::test::FixtureResponse pageOfRows(
    const zqv::test::RecordedRequest& request, const boost::json::array& rows);

} // namespace zqv::bench
