#pragma once

#include "core/blocs/bloc.h"
#include "features/auth/applications/blocs/create_account/create_account_event.h"
#include "features/auth/applications/blocs/create_account/create_account_state.h"

#include <memory>

namespace zqv {

class AuthClient;

/// Account creation. Field edits only store the text; `validate` checks the whole form and
/// sets the status that `submit` then relies on.
class CreateAccountBloc
    : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<CreateAccountEvent, CreateAccountState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")

public:
    explicit CreateAccountBloc(std::shared_ptr<AuthClient> client);

    /// The form's complaint about `state`, none when it may be sent.
    static std::optional<QString> formMessage(const CreateAccountState& state);

private:
    QCoro::Task<void> _submit(CreateAccountState seen);
    QCoro::Task<void> _validate(CreateAccountState seen);

    std::shared_ptr<AuthClient> m_client;
};

} // namespace zqv
