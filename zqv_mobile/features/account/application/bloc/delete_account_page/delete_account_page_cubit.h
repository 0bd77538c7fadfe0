#pragma once

#include "core/blocs/cubit.h"
#include "features/account/application/bloc/delete_account_page/delete_account_page_state.h"
#include "features/account/data/api/account_client.h"

#include <functional>

namespace zqv {

/// Deletes the signed-in account. The deletion is awaited before the user is signed out, so
/// the request still carries (and may refresh) the sign-in it needs; the user is signed out
/// whatever the answer, and a failure is shown by the error dialog, which stays over the
/// sign-in page.
class DeleteAccountPageCubit : ZQV_HOLDER_BASE(zqv::BlocBase, Cubit<DeleteAccountPageState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The account page's holder is made through the service locator")
    Q_PROPERTY(bool deleting READ isDeleting NOTIFY deletingChanged FINAL)

public:
    /// `signOut` sends the sign-out to the authentication state holder.
    DeleteAccountPageCubit(AccountClient& client, std::function<void()> signOut);

    bool isDeleting() const { return m_deleting; }

    /// Deletes the account, then signs out. Ignored while a deletion runs, so a second
    /// confirmation cannot send a second request. Runs to its end even when the page closes
    /// the cubit meanwhile.
    Q_INVOKABLE void deleteAccount();

    /// The same, for C++ callers that wait for the end.
    QCoro::Task<void> deleteAccountAndSignOut();

Q_SIGNALS:
    void deletingChanged();

private:
    void setDeleting(bool deleting);

    AccountClient& m_client;
    std::function<void()> m_signOut;
    bool m_deleting = false;
};

} // namespace zqv
