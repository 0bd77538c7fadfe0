#pragma once

#include <QString>
#include <stdexcept>

namespace zqv {

/// A request that cannot be sent as asked (a path parameter that is a dot segment, an upload
/// file that cannot be read). Nothing has gone out when it is thrown. The text names the
/// problem, never the value.
class RequestError : public std::runtime_error {
public:
    explicit RequestError(const QString& problem)
        : std::runtime_error(QStringLiteral("RequestError(%1)").arg(problem).toStdString())
    {
    }

    QString text() const { return QString::fromUtf8(what()); }
};

} // namespace zqv
