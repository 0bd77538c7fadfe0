#pragma once

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QQuickItem;

namespace zqv {

/// What the account screens take from the application beside their state holders: dialogs
/// that outlive their page, and the outside links of the settings. QML reads it as the
/// singleton `AuthForms`.
class AuthForms : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl termsUrl READ termsUrl CONSTANT FINAL)
    Q_PROPERTY(QUrl privacyUrl READ privacyUrl CONSTANT FINAL)
    Q_PROPERTY(QUrl supportUrl READ supportUrl CONSTANT FINAL)

public:
    static AuthForms* create(QQmlEngine*, QJSEngine*);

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

private:
    explicit AuthForms(QObject* parent = nullptr);
};

} // namespace zqv
