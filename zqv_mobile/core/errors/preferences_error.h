#pragma once

#include <QString>
#include <stdexcept>

namespace zqv {

/// The preferences store cannot be read (no access, or a damaged file).
class PreferencesError : public std::runtime_error {
public:
    PreferencesError(const QString& path, const QString& problem)
        : std::runtime_error(QStringLiteral("Preferences %1: %2").arg(path, problem).toStdString())
    {
    }

    QString text() const { return QString::fromUtf8(what()); }
};

} // namespace zqv
