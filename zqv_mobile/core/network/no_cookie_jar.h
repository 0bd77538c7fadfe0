#pragma once

#include <QNetworkCookie>
#include <QNetworkCookieJar>

namespace zqv {

/// A cookie jar that keeps nothing: the API authenticates with the bearer token alone (a
/// session cookie sent back could make the back end apply its cookie rules, CSRF, to our
/// requests), and picture hosts must not follow a user, nor one user's cookies the next.
class NoCookieJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

} // namespace zqv
