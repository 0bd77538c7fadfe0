/*
 * Checks the function that turns a link into a request state, and the reading of accepted hosts
 * from the settings. Most cases are table rows pairing a link with the expected state text, where
 * empty text means that the link is ignored. A second table feeds in malformed or oversized bytes
 * and asks only that a result, if there is one, has its values filled. The last tests cover the
 * host list and the text forms that mask what a link carries.
 */
#include "core/blocs/deep_link/deep_link_parser.h"
#include "support/deep_link_values.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using zqv::test::withValues;

namespace {
// A link must name one of these two hosts exactly, apart from letter case.
const QStringList hosts { "api.corvantis.example", "links.corvantis.example" };
}

class DeepLinkParserTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linksBecomeRequests_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("request"); // with its values; empty: ignored

        // Takes plain literals and converts them here, so the rows below stay short and both
        // columns are QString, as declared.
        const auto row = [](const char* tag, const char* link, const char* request) {
            QTest::newRow(tag) << QString::fromUtf8(link) << QString::fromUtf8(request);
        };
        const char* none = "";
        row("reset", "https://api.corvantis.example/reset-password/42/tok-en/",
            "DeepLinkState.forgotPasswordRequested(token: tok-en, uid: 42)");
        row("reset from the link host", "https://links.corvantis.example/reset-password/42/t/",
            "DeepLinkState.forgotPasswordRequested(token: t, uid: 42)");
        row("reset without the closing slash", "https://api.corvantis.example/reset-password/42/t",
            "DeepLinkState.forgotPasswordRequested(token: t, uid: 42)");
        // The values are taken from the end of the path: of x, 42 and t the last two count, giving
        // uid 42 and token t.
        row("reset with more segments", "https://api.corvantis.example/reset-password/x/42/t/",
            "DeepLinkState.forgotPasswordRequested(token: t, uid: 42)");
        // The prefix is compared as text and not as a whole segment, so the extra s does not stop
        // the match.
        row("reset prefix is plain text", "https://api.corvantis.example/reset-passwords/42/t/",
            "DeepLinkState.forgotPasswordRequested(token: t, uid: 42)");
        // Escapes are decoded after the path is split. The %2F therefore stays inside the token as
        // a/b= and does not start a new segment, and %20 turns the id into "4 2".
        row("reset with percent escapes",
            "https://api.corvantis.example/reset-password/4%202/a%2Fb%3D/",
            "DeepLinkState.forgotPasswordRequested(token: a/b=, uid: 4 2)");
        row("reset with query and fragment",
            "https://api.corvantis.example/reset-password/42/t/?x=1#y",
            "DeepLinkState.forgotPasswordRequested(token: t, uid: 42)");
        row("host in capitals", "https://API.Corvantis.example/reset-password/42/t/",
            "DeepLinkState.forgotPasswordRequested(token: t, uid: 42)");
        // One segment cannot fill both uid and token, so no request is made with half of its
        // values.
        row("reset with one segment", "https://api.corvantis.example/reset-password/42", none);
        row("reset with a single slash", "https://api.corvantis.example/reset-password/", none);
        row("reset bare", "https://api.corvantis.example/reset-password", none);
        // Empty segments are kept when the path is split: the id here is empty, and t does not
        // move up to take its place.
        row("reset with an empty id", "https://api.corvantis.example/reset-password//t/", none);
        row("reset with an empty token", "https://api.corvantis.example/reset-password/42//", none);
        row("confirm", "https://api.corvantis.example/api/v1/accounts/confirm-email/KEY-1/",
            "DeepLinkState.emailConfirmationRequested(token: KEY-1)");
        row("confirm without the closing slash",
            "https://api.corvantis.example/api/v1/accounts/confirm-email/KEY-1",
            "DeepLinkState.emailConfirmationRequested(token: KEY-1)");
        row("confirm without a key", "https://api.corvantis.example/api/v1/accounts/confirm-email/",
            none);
        row("confirm bare", "https://api.corvantis.example/api/v1/accounts/confirm-email", none);
        // One closing slash is dropped, which leaves an empty last segment after KEY. That segment
        // is the key, so the link is ignored and does not fall back to KEY.
        row("confirm with an empty key",
            "https://api.corvantis.example/api/v1/accounts/confirm-email/KEY//", none);
        row("unknown path", "https://api.corvantis.example/patients/1/", none);
        row("root", "https://api.corvantis.example/", none);
        row("plain http", "http://api.corvantis.example/reset-password/42/t/", none);
        row("custom scheme", "corvantis://api.corvantis.example/reset-password/42/t/", none);
        row("foreign host", "https://evil.example/reset-password/42/t/", none);
        // The accepted name is only the beginning of this host, so a prefix comparison would
        // wrongly let it through.
        row("host as a suffix", "https://api.corvantis.example.evil.example/reset-password/42/t/",
            none);
        // What stands before the @ is user information; the host of this link is evil.example.
        row("host in the user part",
            "https://api.corvantis.example@evil.example/reset-password/42/t/", none);
        // With a single slash after the scheme there is no authority part, so everything that
        // follows is path and the host is empty.
        row("no host", "https:/reset-password/42/t/", none);
        row("not a link", "reset-password/42/t/", none);
        row("empty", "", none);
    }

    void linksBecomeRequests()
    {
        QFETCH(QString, link);
        QFETCH(QString, request);
        // Strict parsing makes QUrl invalid on malformed text, where the tolerant mode would try
        // to repair it.
        const auto state = deepLinkRequest(QUrl(link, QUrl::StrictMode), hosts);
        // An ignored link gives no state, which is turned into an empty string to match the empty
        // column.
        QCOMPARE(state ? withValues(*state) : QString(), request);
    }

    void hostileInputIsIgnoredWithoutHarm_data()
    {
        // Raw bytes rather than QString, so that a row can hold sequences that are not valid
        // UTF-8; the test decodes them, and invalid ones become replacement characters.
        QTest::addColumn<QByteArray>("link");
        QTest::newRow("very long")
            << ("https://api.corvantis.example/reset-password/" + QByteArray(200000, 'a') + "/t/");
        QTest::newRow("broken escape")
            << QByteArray("https://api.corvantis.example/reset-password/%zz/%/");
        QTest::newRow("control bytes") << QByteArray("https://api.corvantis.example/\x01\x02/\x7f");
        QTest::newRow("bad utf-8")
            << QByteArray("https://api.corvantis.example/reset-password/\xff\xfe/t/");
        QTest::newRow("many slashes") << QByteArray(5000, '/');
    }

    void hostileInputIsIgnoredWithoutHarm()
    {
        QFETCH(QByteArray, link);
        // None of these may crash; whatever they give must carry non-empty values.
        const auto state = deepLinkRequest(QUrl(QString::fromUtf8(link), QUrl::StrictMode), hosts);
        // Either outcome is accepted. No row has the confirmation path, so a state that does come
        // back has to be the reset request.
        if (state) {
            const auto* reset = std::get_if<ForgotPasswordRequested>(&*state);
            QVERIFY(reset);
            QVERIFY(!reset->uid.isEmpty() && !reset->token.isEmpty());
        }
    }

    void linkHostsComeFromTheSettings()
    {
        const QByteArray settings
            = "{\"apiOrigins\": {\"production\": \"https://API.corvantis.example\","
              " \"local\": \"http://127.0.0.1:8000\", \"broken\": 5},"
              " \"linkHosts\": [\"links.corvantis.example\", \" Links.Corvantis.example \", 7]}";
        QCOMPARE(linkHostsFromSettings(settings),
            (QStringList { "api.corvantis.example", "127.0.0.1", "links.corvantis.example" }));
        // Unreadable settings give an empty list instead of an exception, and with no hosts there
        // is nothing for a link to match.
        QCOMPARE(linkHostsFromSettings("not json"), QStringList());
        QVERIFY(appLinkHosts().contains("api.corvantis.example"));
    }

    void textForms()
    {
        QCOMPARE(textOf(DeepLinkState(DeepLinkInitial {})), "DeepLinkState.initial()");
        // The reset token and user id and the confirmation key are secrets of their links.
        QCOMPARE(textOf(DeepLinkState(EmailConfirmationRequested { "k" })),
            "DeepLinkState.emailConfirmationRequested(token: ***)");
        QCOMPARE(textOf(DeepLinkState(ForgotPasswordRequested { "t", "42" })),
            "DeepLinkState.forgotPasswordRequested(token: ***, uid: ***)");
    }
};

ZQV_GUILESS_TEST_MAIN(DeepLinkParserTest)
#include "deep_link_parser_test.moc"
