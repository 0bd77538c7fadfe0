#pragma once

#include <QString>
#include <stdexcept>

namespace zqv {

/// A JSON answer that does not fit the declared model. The message names the type and the
/// key path ("PatientModel: results[3].analysis_status: expected one of the wire strings"),
/// never the value: values are patient data. The few values that are not (the account
/// status, a barcode lookup's case tag) are quoted by their own messages.
class DecodingError : public std::runtime_error {
public:
    DecodingError(const QString& typeName, const QString& path, const QString& problem)
        : std::runtime_error(compose(typeName, path, problem).toStdString())
        , m_path(path)
    {
    }

    /// The tag under `key` chooses no case of the sum type `typeName`. The tag is quoted
    /// ("null" when missing or null), so only tags that are no personal data use this. The
    /// text is four lines: the error kind, the type, the key and "Invalid union type "…"!".
    static DecodingError unknownUnionType(
        const QString& typeName, const QString& path, const QString& key, const QString& received)
    {
        return DecodingError(QStringLiteral("DecodingError\nCould not create `%1`.\n"
                                            "There is a problem with \"%2\".\n"
                                            "Invalid union type \"%3\"!")
                                 .arg(typeName, key, received),
            path);
    }

    QString path() const { return m_path; }
    QString text() const { return QString::fromUtf8(what()); }

private:
    DecodingError(const QString& text, const QString& path)
        : std::runtime_error(text.toStdString())
        , m_path(path)
    {
    }

    static QString compose(const QString& typeName, const QString& path, const QString& problem)
    {
        return QStringLiteral("DecodingError(%1: %2: %3)")
            .arg(typeName, path.isEmpty() ? QStringLiteral("<root>") : path, problem);
    }
    QString m_path;
};

} // namespace zqv
