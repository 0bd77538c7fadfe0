/*
 * Builds the package info from two string macros, so nothing is looked up at run time.
 */
#include "core/services/package_info.h"

namespace zqv {

PackageInfo BuildPackageInfoSource::compiledIn()
{
    return { QStringLiteral(ZQV_VERSION), QStringLiteral(ZQV_BUILD_NUMBER) };
}

QCoro::Task<PackageInfo> BuildPackageInfoSource::read()
{
    co_return compiledIn();
}

} // namespace zqv
