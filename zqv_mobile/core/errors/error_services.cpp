/*
 * Holds the process's single FailureServices; its pointers own nothing, so provided objects must
 * outlive their use.
 */
#include "core/errors/error_services.h"

namespace zqv {

namespace {

FailureServices& provided()
{
    static FailureServices services;
    return services;
}

} // namespace

FailureServices resolveFailureServices()
{
    return provided();
}

void provideFailureServices(FailureServices services)
{
    provided() = services;
}

} // namespace zqv
