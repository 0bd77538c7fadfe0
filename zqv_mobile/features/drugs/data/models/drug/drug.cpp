/*
 * Derives the display and link forms from name on each call, leaving name itself unchanged.
 */
#include "features/drugs/data/models/drug/drug.h"

#include "features/drugs/data/models/display_names.h"

namespace zqv {

QString Drug::displayName() const
{
    return display_names::capitalizedWords(name);
}

QString Drug::encodedName() const
{
    return display_names::uriComponent(name);
}

} // namespace zqv
