/*
 * Sends the account deletion through the shared HTTP client and returns the body undecoded;
 * failures reach the awaiting caller.
 */
#include "features/account/data/api/account_client.h"

namespace zqv {

QCoro::Task<QString> AccountClient::deleteAccount()
{
    co_return co_await m_http.fetch<QString>(
        m_http.compose(HttpMethod::Delete, QStringLiteral("/api/v1/accounts/my/")));
}

} // namespace zqv
