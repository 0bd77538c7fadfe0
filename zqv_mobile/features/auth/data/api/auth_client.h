#pragma once

#include "features/auth/data/models/account/account.h"
#include "features/auth/data/models/auth_result/auth_result.h"
#include "features/auth/data/models/forgot_password_confirm/forgot_password_confirm_model.h"
#include "features/auth/data/models/refresh_token_result/refresh_token_result.h"
#include "features/auth/data/models/registration_account/registration_account.h"

#include <QCoroTask>
#include <optional>

namespace zqv {

class HttpClient;

/// The profile fields of a test-kit activation, one per body key; an absent one is left out
/// of the body.
struct PatientProfileArgs {
    std::optional<QString> addressStreet1;
    std::optional<QString> addressStreet2;
    std::optional<QString> city;
    std::optional<QString> country;
    std::optional<QString> dob;
    std::optional<QString> gender;
    std::optional<QString> phoneNumber;
    std::optional<QString> sku;
    std::optional<QString> state;
    std::optional<QString> zipcode;
};

/// The back end's authentication and account endpoints. Every operation throws HttpError
/// (or DecodingError for an answer that does not fit); text results are the body as it came.
class AuthClient {
public:
    static constexpr const char* refreshPath = "/api/v1/auth/token/refresh/";

    virtual ~AuthClient() = default;

    virtual QCoro::Task<AuthResult> login(QString email, QString password) = 0;
    virtual QCoro::Task<RefreshTokenResult> refreshToken(QString refresh) = 0;
    /// `authorization` is the whole header value ("Bearer …"); none leaves the header out.
    virtual QCoro::Task<Account> myAccount(std::optional<QString> authorization) = 0;
    virtual QCoro::Task<QString> createAccount(RegistrationAccount account) = 0;
    virtual QCoro::Task<AuthResult> confirmEmail(QString key) = 0;
    virtual QCoro::Task<QString> resendVerificationEmail(QString email) = 0;
    virtual QCoro::Task<QString> forgotPassword(QString email) = 0;
    virtual QCoro::Task<QString> forgotPasswordConfirm(ForgotPasswordConfirmModel model) = 0;
    virtual QCoro::Task<QString> createPatientProfile(PatientProfileArgs profile) = 0;
};

/// AuthClient over the shared HTTP client; holds nothing else.
class AuthClientImpl final : public AuthClient {
public:
    explicit AuthClientImpl(HttpClient* http);

    QCoro::Task<AuthResult> login(QString email, QString password) override;
    QCoro::Task<RefreshTokenResult> refreshToken(QString refresh) override;
    QCoro::Task<Account> myAccount(std::optional<QString> authorization) override;
    QCoro::Task<QString> createAccount(RegistrationAccount account) override;
    QCoro::Task<AuthResult> confirmEmail(QString key) override;
    QCoro::Task<QString> resendVerificationEmail(QString email) override;
    QCoro::Task<QString> forgotPassword(QString email) override;
    QCoro::Task<QString> forgotPasswordConfirm(ForgotPasswordConfirmModel model) override;
    QCoro::Task<QString> createPatientProfile(PatientProfileArgs profile) override;

private:
    HttpClient* m_http;
};

} // namespace zqv
