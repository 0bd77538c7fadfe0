/*
 * Ties the path "settings" to the QML screen of the settings.
 */
#pragma once

#include "router/route_definition.h"

namespace zqv {

ZQV_PLAIN_ROUTE(
    SettingsRoute, "settings", "features/settings/presentation/screens/SettingsScreen.qml")

} // namespace zqv
