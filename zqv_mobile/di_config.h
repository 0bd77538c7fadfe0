#pragma once

#include "core/di/service_locator.h"

#include <QCoro/QCoroTask>

namespace zqv {

/// The composition root: registers the application's entries in three groups, awaiting
/// the preferences store after the first and the local database after the second, and gives
/// back the same locator. Fails with the error of the preferences (PreferencesError) or of
/// the database (DatabaseError); the start-up then stops with that error.
QCoro::Task<ServiceLocator*> initServiceLocator(ServiceLocator* locator);

} // namespace zqv
