/*
 * Reads ZQV_SOURCE_DIR from the environment at each call; unset gives an empty string.
 */
#include "support/test_paths.h"

#include <QtGlobal>

namespace zqv::test {

QString sourceDir()
{
    return qEnvironmentVariable("ZQV_SOURCE_DIR");
}

} // namespace zqv::test
