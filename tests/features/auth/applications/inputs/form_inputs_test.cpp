/*
 * Checks the form inputs as plain values, with no bloc, server or event loop. An input holds a
 * value and a pure flag: error() judges the value alone, status() also takes the flag into
 * account, and validateInputs combines several inputs into one form status. The validator table
 * names its input type by a text, which errorFor turns into a template call. The e-mail rules have
 * tables of their own, one for syntax and one for very long addresses that would stall a
 * backtracking matcher.
 */
#include "core/models/value_record.h"
#include "features/auth/applications/inputs/activation_code_input.h"
#include "features/auth/applications/inputs/date_input.h"
#include "features/auth/applications/inputs/email_input.h"
#include "features/auth/applications/inputs/form_status.h"
#include "features/auth/applications/inputs/optional_text_input.h"
#include "features/auth/applications/inputs/password_input.h"
#include "features/auth/applications/inputs/phone_input.h"
#include "features/auth/applications/inputs/sex_input.h"
#include "features/auth/applications/inputs/text_input.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;

namespace {

// Dirty-input verdicts of every kind, as (kind, value, expected error or "").
template <class Input> QString errorOf(const QString& value)
{
    // An input without an error gives an empty string, which the table rows use for "valid".
    return Input::dirty(value).error().value_or(QString());
}

// The input type is a template argument fixed at compile time, so the row's text has to be matched
// by hand. Whatever matches none of the names is judged as a SexInput, so a new kind needs its own
// branch before the last line.
QString errorFor(const QString& kind, const QString& value)
{
    if (kind == u"email")
        return errorOf<EmailInput>(value);
    if (kind == u"password")
        return errorOf<PasswordInput>(value);
    if (kind == u"text")
        return errorOf<TextInput>(value);
    if (kind == u"phone")
        return errorOf<PhoneInput>(value);
    if (kind == u"code")
        return errorOf<ActivationCodeInput>(value);
    if (kind == u"optional")
        return errorOf<OptionalTextInput>(value);
    if (kind == u"date")
        return errorOf<DateInput>(value);
    return errorOf<SexInput>(value);
}

} // namespace

class FormInputsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // E-mail and password errors are dotted keys, while the other inputs give the end of a
    // sentence, such as "is required", which needs a field name in front.
    void validators_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("email empty") << "email"
                                     << ""
                                     << "form.email.error.empty";
        QTest::newRow("email invalid") << "email"
                                       << "ada@example"
                                       << "form.email.error.invalid";
        QTest::newRow("email valid") << "email"
                                     << "ada@example.org"
                                     << "";
        QTest::newRow("password empty") << "password"
                                        << ""
                                        << "form.password.error.empty";
        // There is no minimum length: one character is enough.
        QTest::newRow("password short is fine") << "password"
                                                << "a"
                                                << "";
        QTest::newRow("text empty") << "text"
                                    << ""
                                    << "is required";
        // The value is not trimmed before the check, so three blanks count as text.
        QTest::newRow("text blanks are not empty") << "text"
                                                   << "   "
                                                   << "";
        QTest::newRow("phone empty") << "phone"
                                     << ""
                                     << "is required";
        QTest::newRow("phone any text") << "phone"
                                        << "call me"
                                        << "";
        QTest::newRow("code empty") << "code"
                                    << ""
                                    << "is required";
        QTest::newRow("optional empty") << "optional"
                                        << ""
                                        << "";
        QTest::newRow("date empty") << "date"
                                    << ""
                                    << "is required";
        // The validator asks just for some text. Whether "soon" is a date is not its concern.
        QTest::newRow("date not parsed") << "date"
                                         << "soon"
                                         << "";
        QTest::newRow("sex empty") << "sex"
                                   << ""
                                   << "is required";
        // The two accepted words are matched with their capital letter; "male" is refused although
        // it is not empty.
        QTest::newRow("sex lower case") << "sex"
                                        << "male"
                                        << "should be Male or Female";
        QTest::newRow("sex Male") << "sex"
                                  << "Male"
                                  << "";
        QTest::newRow("sex Female") << "sex"
                                    << "Female"
                                    << "";
    }
    void validators()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, error);
        QCOMPARE(errorFor(kind, value), error);
    }

    void sexWithoutValueIsRequired()
    {
        QCOMPARE(SexInput::initial().error(), QStringLiteral("is required"));
        // A dirty input may still hold no value at all. That is judged like an empty one.
        QCOMPARE(SexInput::dirty(std::nullopt).status(), InputStatus::invalid);
    }

    void statusOfOneInput()
    {
        QCOMPARE(EmailInput::initial().status(), InputStatus::pure);
        // error() gives its verdict for a pure input too; it is status() that reports pure instead
        // of invalid.
        QCOMPARE(EmailInput::initial().error(), QStringLiteral("form.email.error.empty"));
        QCOMPARE(EmailInput::dirty("x").status(), InputStatus::invalid);
        QCOMPARE(OptionalTextInput::dirty("").status(), InputStatus::valid);
        // A pure input never shows an error, whatever its value.
        EmailInput loadedButPure;
        // Writing the field directly changes the value but leaves the pure flag set, which dirty()
        // would have cleared.
        loadedButPure.value = "not an address";
        // The map given to QML carries no valid error while the input is pure, although error()
        // would find one for this text.
        QVERIFY(!loadedButPure.qmlView().toMap().value("error").isValid());
        QCOMPARE(EmailInput::dirty("x").qmlView().toMap().value("error").toString(),
            QStringLiteral("form.email.error.invalid"));
    }

    void formStatus()
    {
        // Both inputs are empty and would fail, yet with none of them touched the form counts as
        // pure and not invalid.
        QCOMPARE(validateInputs(EmailInput::initial(), PasswordInput::initial()), FormStatus::pure);
        // One touched input is enough to judge the whole form, and the untouched, empty e-mail
        // then makes it invalid.
        QCOMPARE(
            validateInputs(EmailInput::initial(), PasswordInput::dirty("pw")), FormStatus::invalid);
        QCOMPARE(validateInputs(EmailInput::dirty("a@b.co"), PasswordInput::dirty("pw")),
            FormStatus::valid);
        QVERIFY(!passedValidation(FormStatus::pure));
        QVERIFY(!passedValidation(FormStatus::invalid));
        // The submission states count as passed, since a form gets there after validation. A true
        // result therefore does not mean that the form is idle.
        for (auto s :
            { FormStatus::valid, FormStatus::submissionInProgress, FormStatus::submissionSuccess,
                FormStatus::submissionFailure, FormStatus::submissionCanceled })
            QVERIFY(passedValidation(s));
    }

    void valuesAndTextForm()
    {
        QCOMPARE(EmailInput::dirty("a@b.co"), EmailInput::dirty("a@b.co"));
        QVERIFY(EmailInput::dirty("a@b.co") != EmailInput::initial());
        EmailInput pureWithValue;
        pureWithValue.value = "a@b.co";
        // Equality covers the pure flag as well: the same address, once typed and once merely set,
        // gives two different inputs.
        QVERIFY(EmailInput::dirty("a@b.co") != pureWithValue);
        QCOMPARE(textOf(EmailInput::dirty("a@b.co")), QStringLiteral("EmailInput(a@b.co, false)"));
        // The text form masks the password, so "hunter2" does not appear in it. The second part is
        // the pure flag.
        QCOMPARE(
            textOf(PasswordInput::dirty("hunter2")), QStringLiteral("PasswordInput(***, false)"));
        QCOMPARE(textOf(SexInput::initial()), QStringLiteral("SexInput(null, true)"));
    }

    // The rows pin the accepted grammar from both sides, so a change to the matcher can be checked
    // against near misses as well as valid addresses.
    void emailSyntax_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "ada@example.org" << true;
        QTest::newRow("upper case") << "Ada.Lovelace@Example.ORG" << true;
        QTest::newRow("no dot in domain") << "ada@localhost" << false;
        QTest::newRow("leading blank") << " ada@example.org" << false;
        // The last label may hold no digit at its start or end, while earlier labels may, as
        // "mail2" shows further down.
        QTest::newRow("last label ends in digit") << "ada@example.c0" << false;
        QTest::newRow("last label starts with digit") << "ada@example.0c" << false;
        QTest::newRow("digits in earlier label") << "ada@mail2.example.org" << true;
        QTest::newRow("one-letter labels") << "a@b.c" << true;
        // Two dots in a row are accepted within the domain, unlike in the local part, where "a..b"
        // is refused.
        QTest::newRow("dots and dashes inside a label") << "a@b-c..d.e" << true;
        QTest::newRow("label ending in dash") << "a@b-.c" << false;
        QTest::newRow("domain starts with dot") << "a@.b.c" << false;
        QTest::newRow("specials in atoms") << "o'brien+tag@example.org" << true;
        QTest::newRow("double dot in local") << "a..b@example.org" << false;
        QTest::newRow("trailing dot in local") << "a.@example.org" << false;
        QTest::newRow("no at sign") << "example.org" << false;
        QTest::newRow("two at signs") << "a@b@example.org" << false;
        QTest::newRow("blank in domain") << "a@exa mple.org" << false;
        QTest::newRow("quoted local") << "\"ada lovelace\"@example.org" << true;
        QTest::newRow("quoted with at sign") << "\"a@b\"@example.org" << true;
        QTest::newRow("quoted escaped quote") << "\"a\\\"b\"@example.org" << true;
        // A line break inside quotes is accepted when a blank follows it. The next row drops that
        // blank and is refused.
        QTest::newRow("quoted folding space") << "\"a\r\n b\"@example.org" << true;
        QTest::newRow("quoted bare CR LF") << "\"a\r\nb\"@example.org" << false;
        QTest::newRow("quoted unterminated") << "\"ada@example.org" << false;
        QTest::newRow("non-ASCII") << QString::fromUtf8("jos\u00e9@\u00e9cole.fr") << true;
        // Letters such as é are accepted, but this character lies outside the permitted ranges.
        QTest::newRow("emoji outside the ranges")
            << QString::fromUtf8("a\U0001F600@example.org") << false;
    }
    void emailSyntax()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(isEmailAddress(address), valid);
    }

    // Inputs that make a backtracking engine run for seconds are answered like any other.
    void emailSyntaxAdversarial_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        // The repeated part is 10,000 characters long and the fault comes last, so a backtracking
        // matcher would try many ways to split it before giving up.
        QTest::newRow("long dotted domain without letter end")
            << "a@" + QString("a.").repeated(5000) + "1" << false;
        QTest::newRow("long dashed domain") << "a@" + QString("a-").repeated(5000) + ".b" << false;
        // As long as the bad ones but valid, so refusing addresses by length would not pass.
        QTest::newRow("long valid domain") << "a@" + QString("a.").repeated(5000) + "b" << true;
        // The quote is never closed, so 20,000 blanks are read before the address can be refused.
        QTest::newRow("long quoted blanks") << "\"" + QString(" ").repeated(20000) + "a" << false;
        QTest::newRow("long atoms then blank") << QString("a.").repeated(5000) + "a @b.c" << false;
    }
    void emailSyntaxAdversarial()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        // No time is measured here; a slow matcher shows itself by a test run that drags on or
        // times out.
        QCOMPARE(isEmailAddress(address), valid);
    }
};

ZQV_GUILESS_TEST_MAIN(FormInputsTest)
#include "form_inputs_test.moc"
