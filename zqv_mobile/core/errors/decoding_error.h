#pragma once

#include <QString>
#include <stdexcept>

namespace zqv {

/// A JSON answer that does not fit the declared model. The message names the type and the
/// key path ("PatientModel: results[3].analysis_status: expected one of the wire strings"),
/// never the value: values are patient data.
class DecodingError : public std::runtime_error {
public:
    DecodingError(const QString& typeName, const QString& path, const QString& problem)
        : std::runtime_error(compose(typeName, path, problem).toStdString())
        , m_path(path)
    {
    }

    QString path() const { return m_path; }
    QString text() const { return QString::fromUtf8(what()); }

private:
    static QString compose(const QString& typeName, const QString& path, const QString& problem)
    {
        return QStringLiteral("DecodingError(%1: %2: %3)")
            .arg(typeName, path.isEmpty() ? QStringLiteral("<root>") : path, problem);
    }
    QString m_path;
};

} // namespace zqv
