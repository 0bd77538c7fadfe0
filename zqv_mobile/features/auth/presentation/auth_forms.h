#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zqv {

/// What the account screens take from the application beside their state holders: the
/// outside links of the settings. QML reads it as the singleton `AuthForms`.
class AuthForms : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl termsUrl READ termsUrl CONSTANT FINAL)
    Q_PROPERTY(QUrl privacyUrl READ privacyUrl CONSTANT FINAL)
    Q_PROPERTY(QUrl supportUrl READ supportUrl CONSTANT FINAL)

public:
    static AuthForms* create(QQmlEngine*, QJSEngine*);

    QUrl termsUrl() const;
    QUrl privacyUrl() const;
    QUrl supportUrl() const;

    /// Opens an https or mailto link the platform's way; anything else is refused.
    Q_INVOKABLE bool openLink(const QUrl& url) const;

private:
    explicit AuthForms(QObject* parent = nullptr);
};

} // namespace zqv
