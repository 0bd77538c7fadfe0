#pragma once

#include "core/network/http_client.h"

#include <QCoroTask>
#include <QString>

namespace zqv {

/// The REST client of the account feature. Holds only the shared HTTP client; the bearer
/// header comes from the authentication interceptor.
class AccountClient {
public:
    explicit AccountClient(HttpClient& http)
        : m_http(http)
    {
    }

    /// DELETE "/api/v1/accounts/my/": deletes the signed-in account. The answer's body as
    /// text. Throws HttpError for a status outside 2xx or no connection.
    QCoro::Task<QString> deleteAccount();

private:
    HttpClient& m_http;
};

} // namespace zqv
