#pragma once

#include <QString>
#include <stdexcept>

namespace zqv {

/// A settings file that cannot be used. The message names the file's key ("apiOrigins.demo")
/// so that whoever builds with a wrong file sees at once what to fix.
class SettingsError : public std::runtime_error {
public:
    SettingsError(const QString& key, const QString& problem)
        : std::runtime_error(QStringLiteral("Settings: %1: %2")
                                 .arg(key.isEmpty() ? QStringLiteral("<file>") : key, problem)
                                 .toStdString())
        , m_key(key)
    {
    }

    /// The key path in the settings file; empty when the file as a whole is unusable.
    QString key() const { return m_key; }
    QString text() const { return QString::fromUtf8(what()); }

private:
    QString m_key;
};

} // namespace zqv
