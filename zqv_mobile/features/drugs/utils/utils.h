#pragma once

#include "features/patients/data/models/patient_drug_search_result/patient_drug_search_result.h"
#include "router/route.h"

namespace zqv {

class StackRouter;

/// How a host opens the page of a scanned product on its router.
using ProductNavigation = void (*)(StackRouter& router, Route route);

/// Pushes `route` (on the router that takes it, this one or one above).
void pushProductPage(StackRouter& router, Route route);
/// Pops the top page of the router, then pushes `route`: a scan made on a product page
/// replaces that page.
void replaceProductPage(StackRouter& router, Route route);

/// The page that a lookup's answer opens, the same at every window width: the drug's details
/// opened on the product (a catalogue product, or a vendor's product of a drug), the page of
/// a product known only at vendors, or the not-found page with the scanned code.
Route productRouteOf(const QString& barcode, const PatientDrugSearchResult& result);

/// Opens the page of a completed lookup through `navigate`.
void barcodeRedirect(StackRouter& router, const QString& barcode,
    const PatientDrugSearchResult& result, ProductNavigation navigate);

} // namespace zqv
