/*
 * Checks isJwtExpired() with tokens built here and a given time, so the real clock plays no part.
 * The rows cover the exact moment of expiry first, then tokens without a usable expiry, which must
 * all count as expired.
 */
#include "support/test_main.h"
#include "utils/jwt_expiry.h"

#include <QTest>

using namespace zqv;

namespace {

// Header and signature are the same in each token, so only the payload differs between rows.
QString tokenWithPayload(const QByteArray& payload)
{
    const auto part = [](const QByteArray& b) {
        return b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    return QString::fromLatin1(
        part(R"({"alg":"HS256","typ":"JWT"})") + '.' + part(payload) + '.' + part("signature"));
}

const QDateTime exp1000 = QDateTime::fromSecsSinceEpoch(1000, Qt::UTC);

} // namespace

class JwtExpiryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void expiry_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("expired");

        const QString t = tokenWithPayload(R"({"user_id":1,"exp":1000})");
        QTest::newRow("before exp") << t << exp1000.addSecs(-1) << false;
        // The token still holds at the moment of exp itself: 1000.000 s is valid, 1000.001 s is
        // not.
        QTest::newRow("at exp exactly") << t << exp1000 << false;
        QTest::newRow("a millisecond after") << t << exp1000.addMSecs(1) << true;
        // 1000.4 s lies before 1000.5 s, so the fraction must not be cut off. These 14 bytes
        // encode to 19 characters, which also tests a length that is no multiple of four.
        QTest::newRow("fractional exp")
            << tokenWithPayload(R"({"exp":1000.5})") << exp1000.addMSecs(400) << false;
        QTest::newRow("payload needing padding")
            << tokenWithPayload(R"({"exp":1000,"a":"xy"})") << exp1000 << false;
        QTest::newRow("no exp") << tokenWithPayload(R"({"user_id":1})") << exp1000 << true;
        QTest::newRow("exp as text") << tokenWithPayload(R"({"exp":"1000"})") << exp1000 << true;
        QTest::newRow("payload no object") << tokenWithPayload("[1000]") << exp1000 << true;
        QTest::newRow("payload no JSON") << tokenWithPayload("exp") << exp1000 << true;
        QTest::newRow("two parts") << QStringLiteral("abc.def") << exp1000 << true;
        // The first three parts are a valid token, so the number of parts alone decides.
        QTest::newRow("four parts") << t + QStringLiteral(".x") << exp1000 << true;
        QTest::newRow("not base64url") << QStringLiteral("a.!!!.c") << exp1000 << true;
        QTest::newRow("empty") << QString() << exp1000 << true;
        // Far beyond the milliseconds a 64-bit number can hold; it must not pass as a date in the
        // distant future.
        QTest::newRow("huge exp") << tokenWithPayload(R"({"exp":1e300})") << exp1000 << true;
    }

    void expiry()
    {
        QFETCH(QString, token);
        QFETCH(QDateTime, now);
        QFETCH(bool, expired);
        QCOMPARE(isJwtExpired(token, now), expired);
    }
};

ZQV_GUILESS_TEST_MAIN(JwtExpiryTest)
#include "jwt_expiry_test.moc"
