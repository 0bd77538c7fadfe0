#pragma once

#include "core/blocs/bloc.h"
#include "features/auth/applications/blocs/email_confirm/email_confirm_event.h"
#include "features/auth/applications/blocs/email_confirm/email_confirm_state.h"
#include "features/auth/data/models/auth_result/auth_result.h"

#include <QPointer>
#include <memory>
#include <optional>

namespace zqv {

class AuthBloc;
class AuthClient;
class DeepLinkBloc;

/// Confirms the address of a new account from the link in its confirmation e-mail and
/// signs the user in with the answer. Follows the deep-link state for the whole run.
///
/// A confirmed account never silently replaces another user's sign-in: while someone else
/// is signed in, the state asks first (`signInReplacementAsked`) and the answer decides.
/// While the stored sign-in is still being restored at start, the decision waits for it.
class EmailConfirmBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<EmailConfirmEvent, EmailConfirmState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the root component")

public:
    EmailConfirmBloc(
        AuthBloc* authBloc, std::shared_ptr<AuthClient> client, DeepLinkBloc* deepLinkBloc);

private:
    QCoro::Task<void> _emailConfirmRequested(EmailConfirmRequested event);
    QCoro::Task<void> _replacementAnswered(EmailConfirmReplacementAnswered event);
    /// Signs the pending confirmation in, or asks first; nothing while the sign-in is unknown.
    void decide();
    void signIn(AuthResult result);

    QPointer<AuthBloc> m_authBloc;
    std::shared_ptr<AuthClient> m_client;
    QPointer<DeepLinkBloc> m_deepLinkBloc;
    std::optional<AuthResult> m_pending; ///< confirmed, not yet signed in
};

} // namespace zqv
