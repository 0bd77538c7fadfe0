#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <boost/json.hpp>
#include <optional>
#include <variant>

namespace zqv {

enum class HttpMethod { Get, Post, Put, Patch, Delete };

/// "GET", "POST", ...
QByteArray methodName(HttpMethod method);

/// Header name and value pairs in the order they are sent; names compare case-insensitively.
using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

QByteArray headerValue(const HttpHeaders& headers, QByteArrayView name);
bool hasHeader(const HttpHeaders& headers, QByteArrayView name);
/// Replaces every header of that name with one of the given value.
void setHeader(HttpHeaders& headers, const QByteArray& name, const QByteArray& value);
void removeHeader(HttpHeaders& headers, QByteArrayView name);

/// One query argument: absent (left out of the URL), one value, or a list that is written as
/// one pair per element with the key repeated (an empty list writes nothing).
class QueryValue {
public:
    QueryValue() = default;
    QueryValue(std::nullopt_t) { }
    QueryValue(const QString& text)
        : m_texts(QStringList { text })
    {
    }
    QueryValue(const char* text)
        : QueryValue(QString::fromUtf8(text))
    {
    }
    QueryValue(qint64 number)
        : QueryValue(QString::number(number))
    {
    }
    QueryValue(int number)
        : QueryValue(QString::number(number))
    {
    }
    QueryValue(bool flag)
        : QueryValue(QString::fromLatin1(flag ? "true" : "false"))
    {
    }
    QueryValue(const QStringList& texts)
        : m_texts(texts)
        , m_list(true)
    {
    }
    QueryValue(const QList<qint64>& numbers);
    template <class T> QueryValue(const std::optional<T>& value)
    {
        if (value)
            *this = QueryValue(*value);
    }

    bool isAbsent() const { return !m_texts.has_value(); }
    bool isList() const { return m_list; }
    /// The texts to write, one pair each; empty when absent.
    QStringList texts() const { return m_texts.value_or(QStringList {}); }

    bool operator==(const QueryValue&) const = default;

private:
    std::optional<QStringList> m_texts;
    bool m_list = false;
};

struct QueryParameter {
    QString key;
    QueryValue value;
    bool operator==(const QueryParameter&) const = default;
};

/// A header argument of an endpoint; an absent value leaves the header out.
struct HeaderParameter {
    QByteArray name;
    std::optional<QString> value;
};

/// No body declared: a GET sends nothing, any other method the text "{}".
struct NoBody {
    bool operator==(const NoBody&) const = default;
};

/// A multipart form with one file part; the file is read when the request is sent.
struct MultipartFile {
    QString partName;
    QString filePath;
    bool operator==(const MultipartFile&) const = default;
};

using HttpBody = std::variant<NoBody, boost::json::value, MultipartFile>;

/// How the answer's body is turned into HttpResponse::data.
enum class ResponseType {
    Json, ///< JSON when the content type says so and the body is not empty, else text
    Plain, ///< the body as text
    Bytes, ///< the body as text too; the bytes stay in rawBody
};

/// One request as composed by a REST client and seen by the interceptors.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    /// The client's base URL when the request was composed; a later change does not touch it.
    QString baseUrl;
    /// Relative to baseUrl, or a full http(s) URL.
    QString path;
    /// Present values only, in the endpoint's order.
    QList<QueryParameter> query;
    HttpHeaders headers;
    HttpBody body;
    ResponseType responseType = ResponseType::Json;
    /// Marks that interceptors put on a request (for example "resent").
    QVariantMap extra;

    QByteArray header(QByteArrayView name) const { return headerValue(headers, name); }
    bool hasHeader(QByteArrayView name) const { return zqv::hasHeader(headers, name); }
    void setHeader(const QByteArray& name, const QByteArray& value)
    {
        zqv::setHeader(headers, name, value);
    }
    void removeHeader(QByteArrayView name) { zqv::removeHeader(headers, name); }
};

} // namespace zqv
