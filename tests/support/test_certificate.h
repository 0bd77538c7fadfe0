#pragma once

#include <QSslCertificate>
#include <QSslKey>

namespace zqv::test {

/// A self-signed certificate for 127.0.0.1 (test use only): a client that verifies
/// certificates must refuse a server that presents it.
QSslCertificate selfSignedCertificate();
QSslKey selfSignedKey();

} // namespace zqv::test
