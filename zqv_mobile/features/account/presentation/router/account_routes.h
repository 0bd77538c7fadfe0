/*
 * Declares the plain route that ties "account" to the account deletion screen.
 */
#pragma once

#include "router/route_definition.h"

namespace zqv {

ZQV_PLAIN_ROUTE(DeleteAccountRoute, "account",
    "features/account/presentation/screens/delete_account/DeleteAccountScreen.qml")

} // namespace zqv
