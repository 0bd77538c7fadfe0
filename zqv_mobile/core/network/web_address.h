#pragma once

#include <QString>
#include <QUrl>

namespace zqv {

/// Whether `host` is this machine: "localhost", 127.0.0.0/8 or ::1.
bool isLoopbackHost(const QString& host);

/// Whether what goes to `url` and comes back is kept from others on the way: an https
/// address with a host, or a plain http one to this machine (a loopback host).
bool isPrivateWebAddress(const QUrl& url);

} // namespace zqv
