#pragma once

#include "core/blocs/bloc_base.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QQuickItem;

namespace zqv {

class ServiceLocator;

/// What the account screens take from the application: their state holders, built with
/// the service locator's AuthClient (and AuthBloc for sign-in), and the outside links of
/// the settings. QML reads it as the singleton `AuthForms`.
class AuthForms : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl termsUrl READ termsUrl CONSTANT)
    Q_PROPERTY(QUrl privacyUrl READ privacyUrl CONSTANT)
    Q_PROPERTY(QUrl supportUrl READ supportUrl CONSTANT)

public:
    static AuthForms* create(QQmlEngine*, QJSEngine*);

    /// New holders; the caller (a BlocProvider) owns and closes them. Null when the
    /// locator lacks what they need.
    Q_INVOKABLE zqv::BlocBase* signInBloc() const;
    Q_INVOKABLE zqv::BlocBase* createAccountBloc() const;
    Q_INVOKABLE zqv::BlocBase* forgotPasswordBloc() const;
    Q_INVOKABLE zqv::BlocBase* forgotPasswordConfirmBloc(const QString& token, const QString& uid) const;
    /// The kit activation's holder over `authBloc`, the AuthBloc found above the screen (the
    /// locator's when none is given). Null when the locator lacks a client or no AuthBloc
    /// exists.
    Q_INVOKABLE zqv::BlocBase* createPatientProfileBloc(zqv::BlocBase* authBloc) const;

    /// Opens `dialog`, a dialog of the account forms (its file name under
    /// features/auth/dialogs, without ".qml"), over the window of `from`. The window owns it,
    /// not `from`: it stays open and working after the page that opened it has gone, and
    /// deletes itself once closed. Returns the dialog, or null when it could not be made.
    Q_INVOKABLE QObject* openLastingDialog(
        QQuickItem* from, const QString& dialog, const QVariantMap& properties = {}) const;

    QUrl termsUrl() const;
    QUrl privacyUrl() const;
    QUrl supportUrl() const;

    /// Opens an https or mailto link the platform's way; anything else is refused.
    Q_INVOKABLE bool openLink(const QUrl& url) const;

    /// Where the holders' parts come from; the run's locator unless set (tests).
    static void useLocator(ServiceLocator* locator);

private:
    explicit AuthForms(QObject* parent = nullptr);
};

} // namespace zqv
