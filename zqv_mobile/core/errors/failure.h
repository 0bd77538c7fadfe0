#pragma once

#include "core/models/value_record.h"

#include <QList>
#include <QString>
#include <exception>
#include <memory>
#include <optional>

namespace zqv {

class HttpError;

/// The code of a failure made from a cancelled request; no status and no code of the back
/// end has this form. A constant, not a QString: every file that includes this header would
/// otherwise construct (and register the destruction of) its own copy at load time.
inline constexpr QLatin1StringView cancelled { "cancelled" };

/// The error a failure was made from, kept as it was thrown: an HttpError or any other
/// exception. Two are equal when they hold the same thrown object.
class CaughtError {
public:
    CaughtError() = default;
    static CaughtError from(std::exception_ptr error);

    template <class E> static CaughtError of(E error)
    {
        return from(std::make_exception_ptr(std::move(error)));
    }

    std::exception_ptr exception() const { return m_exception; }
    /// The HTTP error, when it is one.
    const HttpError* httpError() const { return m_http.get(); }
    /// "zqv::DecodingError", "std::runtime_error", ...
    QString typeName() const { return m_typeName; }
    QString textForm() const { return m_text; }

    bool operator==(const CaughtError& other) const { return m_exception == other.m_exception; }

private:
    std::exception_ptr m_exception;
    std::shared_ptr<const HttpError> m_http;
    QString m_typeName;
    QString m_text;
};

/// The outcome of a failed call: what to show, the back end's code (else the status, else
/// `cancelled`), and the error it was made from.
struct Failure {
    QList<QString> messages;
    std::optional<QString> code;
    std::optional<CaughtError> error;

    /// One message, no code.
    static Failure message(QString text, std::optional<CaughtError> error = std::nullopt)
    {
        return Failure { { std::move(text) }, std::nullopt, std::move(error) };
    }

    bool operator==(const Failure&) const = default;
    static constexpr const char* typeName = "Failure";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("messages", nullptr, &Failure::messages),
            field("code", nullptr, &Failure::code),
            field("error", nullptr, &Failure::error),
        };
        return table;
    }
};

} // namespace zqv
