/*
 * Percent-encodes a vendor product's name through display_names, anew on each call.
 */
#include "features/drugs/data/models/drug_vendor_product/drug_vendor_product.h"

#include "features/drugs/data/models/display_names.h"

namespace zqv {

QString DrugVendorProduct::encodedName() const
{
    return display_names::uriComponent(name);
}

} // namespace zqv
