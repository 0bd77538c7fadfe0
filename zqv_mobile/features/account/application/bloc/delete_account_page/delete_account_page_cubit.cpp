#include "features/account/application/bloc/delete_account_page/delete_account_page_cubit.h"

#include "core/errors/future_extensions.h"

namespace zqv {

DeleteAccountPageCubit::DeleteAccountPageCubit(AccountClient& client, std::function<void()> signOut)
    : Cubit(DeleteAccountPageState {})
    , m_client(client)
    , m_signOut(std::move(signOut))
{
}

void DeleteAccountPageCubit::deleteAccount()
{
    if (m_deleting)
        return;
    launch([this]() -> QCoro::Task<void> { co_await deleteAccountAndSignOut(); });
}

QCoro::Task<void> DeleteAccountPageCubit::deleteAccountAndSignOut()
{
    if (m_deleting)
        co_return;
    // Keeps the cubit alive until the end, even when its page closes it meanwhile.
    const Activity alive = activity();
    setDeleting(true);
    // Shown by the error dialog; the outcome changes no state.
    co_await catchFailure(m_client.deleteAccount());
    setDeleting(false);
    if (m_signOut)
        m_signOut();
}

void DeleteAccountPageCubit::setDeleting(bool deleting)
{
    if (deleting == m_deleting)
        return;
    m_deleting = deleting;
    Q_EMIT deletingChanged();
}

} // namespace zqv

#include "moc_delete_account_page_cubit.cpp"
