/*
 * Computes the row's readable name afresh on each call, leaving name unchanged.
 */
#include "features/drugs/data/models/drug_list/drug_list.h"

#include "features/drugs/data/models/display_names.h"

namespace zqv {

QString DrugList::displayName() const
{
    return display_names::capitalizedWords(name);
}

} // namespace zqv
