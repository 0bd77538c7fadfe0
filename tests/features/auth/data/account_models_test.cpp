/*
 * Checks how the JSON models of the auth feature decode, encode and print, with no server
 * involved. The account cases start from one valid answer in which a single key is replaced or
 * removed, so a row fails or passes because of that one field. Functions ending in _data supply
 * rows, and the test of the same name without the ending fetches the columns by name and runs once
 * for each row. The other tests build models by hand and compare whole JSON texts, so key order,
 * null keys and default values all count. The tests share no state and can run in any order.
 */
#include "features/auth/applications/blocs/email_confirm/email_confirm_event.h"
#include "features/auth/data/models/account/account.h"
#include "features/auth/data/models/auth_result/auth_result.h"
#include "features/auth/data/models/forgot_password_confirm/forgot_password_confirm_model.h"
#include "features/auth/data/models/refresh_token_result/refresh_token_result.h"
#include "features/auth/data/models/registration_account/registration_account.h"
#include "features/auth/data/models/user/user.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;

namespace {

// A valid account answer with one key replaced ("key": value) or removed ("-key").
QByteArray accountJson(const QByteArray& change = {})
{
    // accountValues relies on two entries here: "DNA Analyzed" is the wire text it expects as
    // AnalysisStatus::ready, and 11, 12 must come back as the patients in that order.
    boost::json::object o { { "id", 7 }, { "account_status", "Active" }, { "locale", "US" },
        { "phone_number", "+1 555" }, { "patients", boost::json::array { 11, 12 } },
        { "user_type", "Patient" }, { "sku", "KIT-1" }, { "analysis_status", "DNA Analyzed" } };
    // A leading minus cannot clash with a replacement, which begins with the quote of its key.
    // "-sku" erases the key "sku".
    if (change.startsWith('-')) {
        o.erase(change.mid(1).toStdString());
    } else if (!change.isEmpty()) {
        // The change is a bare member, so braces are put around it before parsing: "id":7.5
        // becomes {"id":7.5}. Assigning by key then overwrites the valid value, or adds the key if
        // it was not there.
        const auto patch = boost::json::parse(("{" + change + "}").toStdString()).as_object();
        for (const auto& [k, v] : patch)
            o[k] = v;
    }
    return QByteArray::fromStdString(boost::json::serialize(o));
}

// Turns the outcome into a text: empty when the account decodes, else the message of the
// DecodingError. Any other exception passes through and fails the running test.
QString decodingProblem(const QByteArray& json)
{
    try {
        fromJsonText<Account>(json);
        return {};
    } catch (const DecodingError& e) {
        return e.text();
    }
}

} // namespace

class AccountModelsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows separate optional from required keys. analysis_status may be missing or null, yet
    // an unknown text in it is still an error; account_status, patients and user_type must be
    // there.
    void accountDecoding_data()
    {
        QTest::addColumn<QByteArray>("change");
        QTest::addColumn<QString>("failure"); // empty: decodes; else a part of the error text

        // An empty change leaves the valid answer as it is, which proves that the other rows fail
        // because of their change alone.
        QTest::newRow("valid") << QByteArray() << "";
        QTest::newRow("analysis_status missing") << QByteArray("-analysis_status") << "";
        QTest::newRow("analysis_status null") << QByteArray(R"("analysis_status":null)") << "";
        QTest::newRow("analysis_status unknown")
            << QByteArray(R"("analysis_status":"Unknown")") << "analysis_status";
        // Missing and null must give the same message, which lists the accepted texts in a fixed
        // order. A value that is present but unsupported gets a different one that quotes it.
        QTest::newRow("account_status missing")
            << QByteArray("-account_status")
            << "A value must be provided. Supported values: Start, Email_Verified, Activated, "
               "Active, Archived";
        QTest::newRow("account_status null")
            << QByteArray(R"("account_status":null)")
            << "A value must be provided. Supported values: Start, Email_Verified, Activated, "
               "Active, Archived";
        // Matching is case-sensitive: "active" is refused although "Active" is supported.
        QTest::newRow("account_status lower case")
            << QByteArray(R"("account_status":"active")")
            << "`active` is not one of the supported values: Start, Email_Verified, Activated, "
               "Active, Archived";
        QTest::newRow("account_status a number")
            << QByteArray(R"("account_status":3)")
            << "`3` is not one of the supported values: Start, Email_Verified, Activated, "
               "Active, Archived";
        QTest::newRow("phone_number null")
            << QByteArray(R"("phone_number":null)") << "phone_number";
        QTest::newRow("patients missing") << QByteArray("-patients") << "patients";
        // The error names the element by its zero-based index: in [1,"2"] the first entry is fine
        // and the text "2" is reported as patients[1].
        QTest::newRow("patients with a text")
            << QByteArray(R"("patients":[1,"2"])") << "patients[1]";
        // Ids must be whole numbers. 1.5 is refused rather than cut to 1, and the same holds for
        // the account's own id in the row below.
        QTest::newRow("patients with a fraction")
            << QByteArray(R"("patients":[1.5])") << "patients[0]";
        QTest::newRow("id with a fraction") << QByteArray(R"("id":7.5)") << "id";
        QTest::newRow("user_type missing") << QByteArray("-user_type") << "user_type";
        QTest::newRow("sku null") << QByteArray(R"("sku":null)") << "";
        QTest::newRow("sku a number") << QByteArray(R"("sku":5)") << "sku";
    }

    void accountDecoding()
    {
        QFETCH(QByteArray, change);
        QFETCH(QString, failure);
        const QString problem = decodingProblem(accountJson(change));
        // Every text contains the empty string, so the success rows need their own check;
        // contains() alone would let a failed decoding pass.
        if (failure.isEmpty())
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        else
            QVERIFY2(problem.contains(failure), qPrintable(problem));
    }

    void accountValues()
    {
        const Account a
            = fromJsonText<Account>(accountJson(R"("account_status":"Email_Verified")"));
        QCOMPARE(a.accountStatus, AccountStatus::emailVerified);
        QCOMPARE(a.analysisStatus, AnalysisStatus::ready);
        QCOMPARE(a.patients, (QList<qint64> { 11, 12 }));
        // The text form uses the enumerator's name, while the JSON checked below carries the wire
        // text "Email_Verified". The two must not be mixed up.
        QCOMPARE(textOf(a.accountStatus), QStringLiteral("AccountStatus.emailVerified"));
        // Encodes under the same keys and reads back equal.
        QCOMPARE(fromJson<Account>(toJson(a)), a);
        QVERIFY(toJsonText(a).contains(R"("account_status":"Email_Verified")"));
    }

    // Rights follow from the user type and the patient list alone, so the rows vary just these two
    // and list the expected result of every derived method.
    void derivedRights_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QList<qint64>>("patients");
        QTest::addColumn<bool>("isPatient");
        QTest::addColumn<qint64>("patientId"); // -1: none
        QTest::addColumn<bool>("assigned");
        QTest::addColumn<bool>("all");
        QTest::addColumn<bool>("beforeCompleted");

        // For a patient the first entry of the list is the own record: 4, 9 gives patientId 4.
        QTest::newRow("patient") << "Patient" << QList<qint64> { 4, 9 } << true << 4LL << false
                                 << false << false;
        // Being a patient depends on the type, having a patientId on the list: with an empty list
        // isPatient stays true and patientId is none.
        QTest::newRow("patient without records")
            << "Patient" << QList<qint64> {} << true << -1LL << false << false << false;
        // The same list means something else for a doctor: 4 is an assigned patient, so patientId
        // is none.
        QTest::newRow("doctor with patients")
            << "Doctor" << QList<qint64> { 4 } << false << -1LL << true << false << true;
        QTest::newRow("manager") << "Manager" << QList<qint64> {} << false << -1LL << false << true
                                 << true;
        QTest::newRow("administrator")
            << "Administrator" << QList<qint64> {} << false << -1LL << false << true << true;
        // The type is compared exactly. "patient" is treated like the unknown "Nurse" below and
        // gets no right at all, even with a patient in the list.
        QTest::newRow("lower-case patient")
            << "patient" << QList<qint64> { 4 } << false << -1LL << false << false << false;
        QTest::newRow("unknown type")
            << "Nurse" << QList<qint64> { 4 } << false << -1LL << false << false << false;
    }

    void derivedRights()
    {
        QFETCH(QString, userType);
        QFETCH(QList<qint64>, patients);
        QFETCH(bool, isPatient);
        QFETCH(qint64, patientId);
        QFETCH(bool, assigned);
        QFETCH(bool, all);
        QFETCH(bool, beforeCompleted);
        const Account a { .patients = patients, .userType = userType };
        QCOMPARE(a.isPatient(), isPatient);
        // The column cannot hold "none", so -1 stands for it and is turned into an empty optional
        // here. Real ids in the rows must therefore not be negative.
        QCOMPARE(a.patientId(), patientId < 0 ? std::nullopt : std::optional<qint64>(patientId));
        QCOMPARE(a.canSeeAssignedPatients(), assigned);
        QCOMPARE(a.canSeeAllPatients(), all);
        QCOMPARE(a.canSeePatientDataBeforeCompleted(), beforeCompleted);
    }

    // A missing, null or empty sku means that no kit is activated.
    void kitActivation_data()
    {
        QTest::addColumn<QByteArray>("change");
        QTest::addColumn<bool>("activated");
        QTest::newRow("sku missing") << QByteArray("-sku") << false;
        QTest::newRow("sku null") << QByteArray(R"("sku":null)") << false;
        QTest::newRow("sku empty") << QByteArray(R"("sku":"")") << false;
        // The sku is not trimmed: a single blank is a non-empty text and counts as activated.
        QTest::newRow("sku blank") << QByteArray(R"("sku":" ")") << true;
        QTest::newRow("sku text") << QByteArray(R"("sku":"ABC")") << true;
    }

    void kitActivation()
    {
        QFETCH(QByteArray, change);
        QFETCH(bool, activated);
        QCOMPARE(fromJsonText<Account>(accountJson(change)).isKitActivated(), activated);
    }

    // Unset optional fields are written as null instead of being left out, here pk and user_name.
    void userRecordKeepsEveryKey()
    {
        const User u { .email = "a@b.c", .firstName = "Ann", .lastName = "Lee" };
        QCOMPARE(toJsonText(u),
            QByteArray(
                R"({"pk":null,"email":"a@b.c","first_name":"Ann","last_name":"Lee","user_name":null})"));
        QCOMPARE(fromJson<User>(toJson(u)), u);
        // pk, last_name and user_name are absent here. The lack of user_name alone is no error:
        // authAnswers decodes a user without it.
        QVERIFY_THROWS_EXCEPTION(
            DecodingError, fromJsonText<User>(R"({"email":"a","first_name":"b"})"));
    }

    void authAnswers()
    {
        const auto result = fromJsonText<AuthResult>(
            R"({"access_token":"a.b.c","refresh_token":"r","user":{"pk":3,"email":"e","first_name":"f","last_name":"l"}})");
        QCOMPARE(result.user.pk, 3);
        // The two tokens are not enough; an answer without its user is refused.
        QVERIFY_THROWS_EXCEPTION(
            DecodingError, fromJsonText<AuthResult>(R"({"access_token":"a","refresh_token":"r"})"));

        // The refresh answer needs its expiry even though only "access" is used.
        QVERIFY_THROWS_EXCEPTION(
            DecodingError, fromJsonText<RefreshTokenResult>(R"({"access":"x"})"));
        // The expiry has to be a readable date as well as present, so "tomorrow" fails while the
        // ISO time below is accepted.
        QVERIFY_THROWS_EXCEPTION(DecodingError,
            fromJsonText<RefreshTokenResult>(
                R"({"access":"x","access_token_expiration":"tomorrow"})"));
        const auto refreshed = fromJsonText<RefreshTokenResult>(
            R"({"access":"x","access_token_expiration":"2030-01-01T00:00:00Z"})");
        QCOMPARE(refreshed.access, QStringLiteral("x"));
    }

    void requestBodies()
    {
        const RegistrationAccount account { .email = "a@b.c",
            .firstName = "Ann",
            .lastName = "Lee",
            .password1 = "pw1",
            .password2 = "pw1" };
        // agreed_to_terms and locale were not set above: false and "US" are the model's defaults,
        // and both are still written.
        QCOMPARE(toJsonText(account),
            QByteArray(
                R"({"agreed_to_terms":false,"email":"a@b.c","first_name":"Ann","last_name":"Lee",)"
                R"("locale":"US","password1":"pw1","password2":"pw1"})"));
        // Filled by position: both passwords, then token, then uid. All four are texts, so a
        // swapped pair would compile and show up just in the JSON compared below.
        const ForgotPasswordConfirmModel confirm { "n1", "n2", "tok", "uid9" };
        QCOMPARE(toJsonText(confirm),
            QByteArray(
                R"({"new_password1":"n1","new_password2":"n2","token":"tok","uid":"uid9"})"));
    }

    // Each sensitive value contains the word "secret", so one search finds a leak whichever field
    // it comes from. A new sensitive field needs a value with that word to be covered.
    void secretsNeverInTextForms()
    {
        const AuthResult result { "access-secret", "refresh-secret", User { .email = "e" } };
        const RegistrationAccount account { .password1 = "pw-secret", .password2 = "pw-secret" };
        const ForgotPasswordConfirmModel confirm { "pw-secret", "pw-secret", "token-secret",
            "uid-secret" };
        const RefreshTokenResult refreshed { "access-secret", QDateTime::currentDateTimeUtc() };
        const EmailConfirmEvent confirmation = EmailConfirmRequested { "key-secret" };
        for (const QString& text : { textOf(result), textOf(account), textOf(confirm),
                 textOf(refreshed), textOf(confirmation) }) {
            // The first check alone would accept a text that drops the fields altogether, so the
            // second demands the mask as well.
            QVERIFY2(!text.contains(u"secret"), qPrintable(text));
            QVERIFY(text.contains(u"***"));
        }
        // The user is printed in full form and not masked, so the comparison stops where its own
        // fields begin.
        QVERIFY(textOf(result).startsWith(
            u"AuthResult(accessToken: ***, refreshToken: ***, user: User("));
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code must be
// included after it, as the last line does.
ZQV_GUILESS_TEST_MAIN(AccountModelsTest)
#include "account_models_test.moc"
