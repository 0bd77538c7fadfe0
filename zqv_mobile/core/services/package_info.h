#pragma once

#include <QCoroTask>
#include <QString>

namespace zqv {

/// The installed build's version name and build number.
struct PackageInfo {
    QString version;
    QString buildNumber;
    bool operator==(const PackageInfo&) const = default;
};

/// Where the application reads its own version. The build writes it in (CMake's project
/// version and ZQV_BUILD_NUMBER); a platform whose installer knows better may plug in its
/// own source.
class PackageInfoSource {
public:
    virtual ~PackageInfoSource() = default;
    /// Throws when the platform cannot tell.
    virtual QCoro::Task<PackageInfo> read() = 0;
};

/// The version the build was made with.
class BuildPackageInfoSource final : public PackageInfoSource {
public:
    QCoro::Task<PackageInfo> read() override;
    static PackageInfo compiledIn();
};

} // namespace zqv
