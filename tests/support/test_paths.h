#pragma once

#include <QString>

namespace zqv::test {

/// The project's source folder, for tests that read files of the tree (assets, config).
QString sourceDir();

} // namespace zqv::test
