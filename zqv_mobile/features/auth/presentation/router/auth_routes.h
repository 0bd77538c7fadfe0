/*
 * Declares the routes of the account screens, each tying a path to the QML file it shows. Five
 * take no arguments and are one macro each; the reset confirmation carries a token and a uid in a
 * record of its own.
 */
#pragma once

#include "router/route_definition.h"

namespace zqv {

ZQV_PLAIN_ROUTE(SplashRoute, "splash", "features/auth/presentation/SplashScreen.qml")
ZQV_PLAIN_ROUTE(SignInRoute, "", "features/auth/presentation/sign_in/SignInScreen.qml")
ZQV_PLAIN_ROUTE(ForgotPasswordRoute, "forgotpassword",
    "features/auth/presentation/forgot_pass/ForgotPasswordScreen.qml")
ZQV_PLAIN_ROUTE(CreateAccountRoute, "createaccount",
    "features/auth/presentation/create_account/CreateAccountScreen.qml")
ZQV_PLAIN_ROUTE(CreatePatientProfileRoute, "createpatientprofile",
    "features/auth/presentation/create_account/CreatePatientProfileScreen.qml")

struct ForgotPasswordConfirmationRouteArgs {
    QString token;
    QString uid;
    ZQV_RECORD(ForgotPasswordConfirmationRouteArgs)
    // The reset link's token and user id are secrets: they print as ***.
    ZQV_FIELDS(field("token", nullptr, &ForgotPasswordConfirmationRouteArgs::token).secretValue(),
        field("uid", nullptr, &ForgotPasswordConfirmationRouteArgs::uid).secretValue())
};

struct ForgotPasswordConfirmationRoute
    : ArgsRoute<ForgotPasswordConfirmationRoute, ForgotPasswordConfirmationRouteArgs> {
    static constexpr const char* routeName = "ForgotPasswordConfirmationRoute";
    // For forgotpassword/confirm/7/abc the uid is 7 and the token is abc.
    static constexpr const char* pattern = "forgotpassword/confirm/:uid/:token";
    static constexpr const char* component
        = "features/auth/presentation/forgot_pass/ForgotPasswordConfirmationScreen.qml";
    // The placeholder names of `pattern`, in the field order of the args record: token first,
    // though the path starts with uid.
    static constexpr std::array<const char*, 2> pathKeys { "token", "uid" };
    using ArgsRoute::ArgsRoute;
};

} // namespace zqv
