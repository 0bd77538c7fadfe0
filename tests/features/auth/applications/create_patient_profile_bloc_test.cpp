// The kit activation form over loopback HTTP against the sample world.
#include "../world_accounts.h"
#include "core/network/http_client.h"
#include "core/services/translations.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/auth/applications/blocs/create_patient_profile/create_patient_profile_bloc.h"
#include "features/auth/data/api/auth_client.h"
#include "features/patients/data/api/patients_client.h"
#include "support/accounts_harness.h"
#include "support/await_task.h"
#include "support/close_and_drain.h"
#include "support/test_main.h"
#include "support/test_paths.h"

#include <QTest>
#include <ctime>

using namespace zqv;
using namespace zqv::test;

namespace {

// A submit sends its PUT here; reading one record uses the same path followed by the record's id
// and a slash.
constexpr auto profilePath = "/api/v1/patients/";
// Asked for again after a successful activation, so the number of requests to it tells whether the
// account was reloaded.
constexpr auto accountPath = "/api/v1/accounts/my/";

// Gives null unless the bloc is in the authenticated state. The pointer leads into the bloc's
// current state, so callers fetch it anew after each wait instead of keeping it, and sign in
// before they dereference it.
const AuthAuthenticated* signedIn(const AuthBloc& bloc)
{
    return std::get_if<AuthAuthenticated>(&bloc.state());
}

/// The profile typed in full but for the second address line (and the sex when `sex` is
/// null).
void fillIn(const HolderPtr<CreatePatientProfileBloc>& bloc, const QString& code,
    const QString& sex = QStringLiteral("Female"))
{
    // Edits take effect inside add, so a test may compare the state straight after this function
    // without spinning the event loop.
    bloc->add(CreatePatientProfileActiivationCodeChanged { code });
    bloc->add(CreatePatientProfilePhoneChanged { QStringLiteral("+1 555 0199") });
    // Month first: this is 4 March 1985, the day that the prefill rows write as 1985-03-04.
    bloc->add(CreatePatientProfileBirthDateChanged { QStringLiteral("03/04/1985") });
    bloc->add(CreatePatientProfileAddress1Changed { QStringLiteral("7 Birch Lane") });
    bloc->add(CreatePatientProfileCityChanged { QStringLiteral("Salem") });
    bloc->add(CreatePatientProfileStateChanged { QStringLiteral("OR") });
    bloc->add(CreatePatientProfileZipCodeChanged { QStringLiteral("97301") });
    // A null QString sends no event and leaves the sex input pure. An empty but non-null string
    // would still be sent, and that counts as an edit.
    if (!sex.isNull())
        bloc->add(CreatePatientProfileSexChanged { sex });
}

// The condition also holds for a form that was never submitted, so call this after the Submit
// event. It does not tell success from failure; the caller compares the status it finds.
void waitWhileSubmitting(const HolderPtr<CreatePatientProfileBloc>& bloc)
{
    spinUntil([&] { return bloc->state().status != FormStatus::submissionInProgress; });
}

} // namespace

// Each test makes a bloc on a fresh harness, feeds it events, waits for the state to settle, then
// compares both the state and the requests that the loopback server recorded.
class CreatePatientProfileBlocTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AccountsHarness> h;
    /// The world's patient whose kit is not activated yet, and a kit that can be activated.
    sample::SampleSignIn newPatient;
    QString kit;

    // The bloc gets a plain pointer to the harness's auth bloc, so it must be gone before cleanup
    // resets the harness. Tests end with closeAndDrain for that reason.
    HolderPtr<CreatePatientProfileBloc> makeBloc()
    {
        return own(new CreatePatientProfileBloc(h->authBloc.get(), h->client, h->patients));
    }

    // Finds the record by e-mail on each call and returns a reference into the world, so a write
    // through it changes what the server will answer. The dereference relies on init having
    // checked that the record exists.
    sample::json::object& newPatientRecord()
    {
        return *patientRecordOf(h->world, newPatient.email);
    }

private Q_SLOTS:
    // Qt Test runs this once before the first test, so the time zone is in force before a test
    // converts a date.
    void initTestCase()
    {
        // West of Greenwich, where a UTC-midnight birthday read as local time is the day before.
        qputenv("TZ", "America/Los_Angeles");
        // Makes the C library take up the TZ value just set.
        tzset();
        // If the default lookup fails, the English texts are loaded from the source tree by
        // explicit path.
        if (!Translations::instance().load())
            Translations::instance().load(
                QStringLiteral("en"), sourceDir() + QStringLiteral("/assets/translations"));
    }
    // Runs before each test and each data row, so a replaced server answer or an activated kit
    // cannot leak into the next one. When a check in here fails, Qt Test skips the test body,
    // which may therefore count on the record and the kit.
    void init()
    {
        h = std::make_unique<AccountsHarness>();
        QVERIFY(h->ok());
        newPatient = patientWithoutKit(h->world);
        QVERIFY(patientRecordOf(h->world, newPatient.email));
        // With no kit in the world, value(0) gives an empty string instead of reading out of
        // range, and the next check reports it.
        kit = h->world.backend.kitCodes().value(0);
        QVERIFY(!kit.isEmpty());
    }
    // Qt Test calls this after a failed test as well, so the old server and world are gone before
    // init builds new ones.
    void cleanup() { h.reset(); }

    // An invalid QVariant stands for a missing value and so differs from empty text. The second
    // address line comes as "" in one row and as null in others; both must leave the input pure,
    // while "Apt 4" makes it dirty.
    void prefillFromThePatientRecord_data()
    {
        QTest::addColumn<QVariant>("dob"); // ISO text; none: absent
        QTest::addColumn<QVariant>("gender"); // "male", "female"; none: absent
        QTest::addColumn<QVariant>("address2"); // none: absent
        QTest::addColumn<QVariant>("birthDate"); // none: pure
        QTest::addColumn<QVariant>("sex"); // none: pure
        QTest::addColumn<bool>("address2Pure");
        const QVariant none;

        QTest::newRow("placeholder birthday") // 1 January 1900 local, female, empty line
            << QVariant("1900-01-01T00:00:00") << QVariant("female") << QVariant("") << none
            << QVariant("Female") << true;
        // In Los Angeles this instant is 16:00 on 31 December 1899. A check of the local date
        // alone would miss the placeholder and show a birthday, where the row expects a pure
        // input.
        QTest::newRow("placeholder sent as UTC")
            << QVariant("1900-01-01T00:00:00Z") << QVariant("male") << QVariant("Apt 4") << none
            << QVariant("Male") << false;
        // Midnight UTC on 4 March is 16:00 on 3 March in the test's zone, so a conversion to local
        // time would give 03/03/1985. The expected 03/04/1985 needs the date as it is written.
        QTest::newRow("UTC midnight stays that day")
            << QVariant("1985-03-04T00:00:00Z") << QVariant("male") << none
            << QVariant("03/04/1985") << QVariant("Male") << true;
        QTest::newRow("local time") << QVariant("1985-03-04T00:00:00") << none << none
                                    << QVariant("03/04/1985") << none << true;
        QTest::newRow("absent") << none << none << none << none << none << true;
    }
    void prefillFromThePatientRecord()
    {
        QFETCH(QVariant, dob);
        QFETCH(QVariant, gender);
        QFETCH(QVariant, address2);
        QFETCH(QVariant, birthDate);
        QFETCH(QVariant, sex);
        QFETCH(bool, address2Pure);

        // The record as the row has it; the world keeps no such birthdays of its own.
        sample::json::object& record = newPatientRecord();
        // A missing value becomes an explicit JSON null; the key itself stays in the record.
        const auto textOrNull = [](const QVariant& value) {
            return value.isValid() ? sample::json::value(sample::jsonText(value.toString()))
                                   : sample::json::value(nullptr);
        };
        // The row must be in the record before DataLoaded is added, because the bloc then reads it
        // over HTTP.
        record["date_of_birth"] = textOrNull(dob);
        record["gender"] = textOrNull(gender);
        record["address_street_2"] = textOrNull(address2);
        h->signIn(newPatient.email, newPatient.password);

        auto bloc = makeBloc();
        bloc->add(CreatePatientProfileDataLoaded {});
        // The phone number marks the arrival of the record, as it turns dirty in each row.
        // Birthday, sex and second address line may rightly stay pure and would leave the wait
        // hanging.
        spinUntil([&] { return !bloc->state().phone.pure; });
        const CreatePatientProfileState& s = bloc->state();
        QCOMPARE(s.phone, PhoneInput::dirty(sample::textOf(record, "phone_number")));
        QCOMPARE(s.address1, TextInput::dirty(sample::textOf(record, "address_street_1")));
        QCOMPARE(s.city.value, sample::textOf(record, "address_city"));
        QCOMPARE(s.state.value, sample::textOf(record, "address_state"));
        QCOMPARE(s.zipCode.value, sample::textOf(record, "address_postal"));
        // Comparing with a default DateInput checks value and pure flag together, so a placeholder
        // date left behind in a pure input would fail as well.
        QCOMPARE(s.birthDate,
            birthDate.isValid() ? DateInput::dirty(birthDate.toString()) : DateInput {});
        QCOMPARE(s.sex, sex.isValid() ? SexInput::dirty(sex.toString()) : SexInput {});
        QCOMPARE(s.address2.pure, address2Pure);
        QCOMPARE(s.actiivationCode, ActivationCodeInput {});
        // Filling the inputs makes them dirty but does not validate the form.
        QCOMPARE(s.status, FormStatus::pure);
        QVERIFY(h->errors.shown.isEmpty());
        closeAndDrain(bloc);
    }

    // Three cases share this test: edits made while the record is loading, a record that cannot be
    // read, and an account without a patient record.
    void prefillKeepsATypedCodeAndNeedsAPatient()
    {
        h->signIn(newPatient.email, newPatient.password);
        auto bloc = makeBloc();
        bloc->add(CreatePatientProfileDataLoaded {});
        // Both edits are made before the event loop runs again, so the answer to the load arrives
        // after them and could overwrite either.
        bloc->add(CreatePatientProfileActiivationCodeChanged { QStringLiteral("CRVN-") });
        bloc->add(CreatePatientProfileCityChanged { QStringLiteral("Typed") });
        spinUntil([&] { return !bloc->state().phone.pure; });
        // The record replaces the typed fields, but the code field shows what was typed.
        QCOMPARE(bloc->state().city.value, sample::textOf(newPatientRecord(), "address_city"));
        QCOMPARE(
            bloc->state().actiivationCode, ActivationCodeInput::dirty(QStringLiteral("CRVN-")));
        closeAndDrain(bloc);

        // A record that cannot be read is shown once; the form stays as it was.
        h->server.on("GET",
            QStringLiteral("/api/v1/patients/%1/").arg(sample::idOf(newPatientRecord())),
            FixtureResponse::json(R"({"detail":"Not found."})", 404));
        bloc = makeBloc();
        bloc->add(CreatePatientProfileDataLoaded {});
        // A failed load leaves the form state unchanged, so the wait has to watch the error
        // dialog's list instead.
        spinUntil([&] { return !h->errors.shown.isEmpty(); });
        QCOMPARE(h->errors.shown.first().messages, QList<QString> { QStringLiteral("Not found.") });
        QCOMPARE(bloc->state(), CreatePatientProfileState {});
        closeAndDrain(bloc);

        // A clinician has no own record: nothing is asked for.
        h->server.clearRequests();
        const sample::SampleSignIn clinician = h->world.account(QStringLiteral("Doctor"));
        h->signIn(clinician.email, clinician.password);
        // Signing in sends requests of its own; they are cleared so that the log holds just what
        // the form asks for.
        h->server.clearRequests();
        bloc = makeBloc();
        bloc->add(CreatePatientProfileDataLoaded {});
        // Gives a request sent by mistake a chance to show up before the log is checked.
        QCoreApplication::processEvents();
        QVERIFY(h->server.requests().isEmpty());
        closeAndDrain(bloc);
    }

    // No sign-in is needed here, since the submit ends at validation, before a request is made.
    void untouchedSubmitListsEveryField()
    {
        auto bloc = makeBloc();
        bloc->add(CreatePatientProfileSubmit {});
        // With no input touched the status stays pure, whereas a partly filled form turns invalid.
        // Both cases still set the error message.
        QCOMPARE(bloc->state().status, FormStatus::pure);
        QCOMPARE(bloc->state().errorMessage.value_or(QStringLiteral("<none>")),
            QStringLiteral(
                "Corvantis Id is required\nPhone Number is required\nDate of Birth is required\n"
                "Address Street is required\nCity is required\nState is required\n"
                "Zipcode is required\nSex is required\n"));
        bloc->add(CreatePatientProfileResetMessage {});
        QVERIFY(!bloc->state().errorMessage);
        QVERIFY(h->server.requestsTo(profilePath).isEmpty());
        QVERIFY(textOf(bloc->state()).startsWith(u"CreatePatientProfileState(actiivationCode: "));
        QCOMPARE(textOf(CreatePatientProfileEvent(
                     CreatePatientProfilePhoneChanged { QStringLiteral("555") })),
            QStringLiteral("CreatePatientProfileEvent.phoneChanged(phone: 555)"));
        closeAndDrain(bloc);
    }

    // Each row breaks one field of a form that is otherwise complete, so the expected message is a
    // single line.
    void incompleteFormsAreNotSent_data()
    {
        QTest::addColumn<QString>("sex"); // null: never chosen
        QTest::addColumn<bool>("clearCity");
        QTest::addColumn<QString>("message");
        QTest::newRow("sex never chosen") << QString() << false << "Sex is required\n";
        QTest::newRow("sex of another value")
            << "female" << false << "Sex should be Male or Female\n";
        // A cleared city is dirty and empty. It gives the same wording as a city that was never
        // typed.
        QTest::newRow("city cleared") << "Male" << true << "City is required\n";
    }
    void incompleteFormsAreNotSent()
    {
        QFETCH(QString, sex);
        QFETCH(bool, clearCity);
        QFETCH(QString, message);
        auto bloc = makeBloc();
        fillIn(bloc, kit, sex);
        if (clearCity)
            bloc->add(CreatePatientProfileCityChanged { QString() });
        QCOMPARE(bloc->state().status, FormStatus::pure); // edits do not validate
        bloc->add(CreatePatientProfileSubmit {});
        QCOMPARE(bloc->state().status, FormStatus::invalid);
        QCOMPARE(bloc->state().errorMessage.value_or(QStringLiteral("<none>")), message);
        // An edit drops the complaint but keeps the status until the next submit.
        bloc->add(CreatePatientProfileZipCodeChanged { QStringLiteral("97302") });
        QVERIFY(!bloc->state().errorMessage);
        QCOMPARE(bloc->state().status, FormStatus::invalid);
        QVERIFY(h->server.requestsTo(profilePath).isEmpty());
        closeAndDrain(bloc);
    }

    // A patient whose kit is not activated yet activates it: the form is sent as shown and
    // the reloaded account carries the kit.
    void activationReloadsTheAccount()
    {
        h->signIn(newPatient.email, newPatient.password);
        // Guards the wait further down: if the kit were active already, that wait would end at
        // once and prove nothing.
        QVERIFY(!signedIn(*h->authBloc)->account.isKitActivated());
        auto bloc = makeBloc();
        fillIn(bloc, kit);
        // Drops what signing in sent, so the counts below belong to the submit alone.
        h->server.clearRequests();
        bloc->add(CreatePatientProfileSubmit {});
        // The status changes inside add, before the request is answered, and so the second submit
        // is certain to meet a running one.
        QCOMPARE(bloc->state().status, FormStatus::submissionInProgress);
        bloc->add(CreatePatientProfileSubmit {}); // dropped while one runs
        waitWhileSubmitting(bloc);
        QCOMPARE(bloc->state().status, FormStatus::submissionSuccess);
        QVERIFY(!bloc->state().errorMessage);
        QVERIFY(!bloc->state().resultMessage);

        const auto sent = h->server.requestsTo(profilePath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QByteArray("PUT"));
        // The text is compared byte for byte, with the keys in alphabetical order. The empty
        // second address line is sent as "", the birthday goes out as typed, and the country is
        // "US" although fillIn enters none.
        QCOMPARE(sent.first().body,
            QString::fromUtf8(
                R"({"address_street_1":"7 Birch Lane","address_street_2":"","city":"Salem",)"
                R"("country":"US","dob":"03/04/1985","gender":"Female","phone_number":"+1 555 0199",)"
                R"("sku":"%1","state":"OR","zipcode":"97301"})")
                .arg(kit)
                .toUtf8());

        // The form reports success on the answer to the PUT; the account is reloaded separately,
        // so it needs its own wait.
        spinUntil([&] { return signedIn(*h->authBloc)->account.isKitActivated(); });
        QCOMPARE(signedIn(*h->authBloc)->account.sku.value_or(QString()), kit);
        QCOMPARE(h->server.requestsTo(accountPath).size(), 1); // one checkAuthRequested
        // The record now holds the profile; its birthday reads back as the same day.
        const PatientModel record = awaitTask(h->patients->get(sample::idOf(newPatientRecord())));
        QCOMPARE(record.sku.value_or(QString()), kit);
        // The mapping from record to form is a static function, so the stored birthday can be
        // checked without loading a second form.
        QCOMPARE(CreatePatientProfileBloc::prefilled(record).birthDate.value,
            QStringLiteral("03/04/1985"));
        QVERIFY(h->errors.shown.isEmpty());
        closeAndDrain(bloc);
    }

    // Each row fills just one of the two message columns. Lists of field messages sent with 400
    // end in resultMessage, the other refusals in errorMessage.
    void refusedActivations_data()
    {
        QTest::addColumn<QString>("userType"); // "Patient": the patient without a kit
        QTest::addColumn<QString>("code"); // empty: the world's kit
        QTest::addColumn<QByteArray>("answer"); // empty: the world's own
        QTest::addColumn<int>("answerStatus");
        QTest::addColumn<QVariant>("errorMessage");
        QTest::addColumn<QVariant>("resultMessage");
        const QString unreadable
            = QStringLiteral("The server's answer could not be read. Please try again later.");
        const QVariant none;

        QTest::newRow("unknown kit") << "Patient"
                                     << "CRVN-0000-0000-0000" << QByteArray() << 0
                                     << QVariant("This activation code is not valid.") << none;
        QTest::newRow("a clinician's account")
            << "Doctor" << QString() << QByteArray() << 0
            << QVariant("Only a patient account can activate a kit.") << none;
        // Answers the world does not give to a complete form: a refusal of its fields, and
        // bodies other than its own "status" and "message".
        QTest::newRow("two field messages")
            << "Patient" << QString()
            << QByteArray(R"({"sku":["Invalid kit code."],"dob":["Too old."]})") << 400 << none
            << QVariant("Invalid kit code.\nToo old.\n");
        // The comparison is case-sensitive: "Success" is not "success", so even an answer with
        // HTTP 200 counts as a refusal and its message is shown.
        QTest::newRow("status other than success")
            << "Patient" << QString()
            << QByteArray(R"({"status":"Success","message":"Try later."})") << 200
            << QVariant("Try later.") << none;
        QTest::newRow("refusal without a message")
            << "Patient" << QString() << QByteArray(R"({"status":"error"})") << 200
            << QVariant(unreadable) << none;
        QTest::newRow("no status") << "Patient" << QString() << QByteArray(R"({"detail":"ok"})")
                                   << 200 << QVariant(unreadable) << none;
        QTest::newRow("not JSON") << "Patient" << QString() << QByteArray("<html>done</html>")
                                  << 200 << QVariant(unreadable) << none;
        // Valid JSON, but not an object: the word "success" inside an array does not count as a
        // status.
        QTest::newRow("JSON array") << "Patient" << QString() << QByteArray(R"(["success"])") << 200
                                    << QVariant(unreadable) << none;
    }
    void refusedActivations()
    {
        QFETCH(QString, userType);
        QFETCH(QString, code);
        QFETCH(QByteArray, answer);
        QFETCH(int, answerStatus);
        QFETCH(QVariant, errorMessage);
        QFETCH(QVariant, resultMessage);
        // Without an answer in the row the world decides by itself, as for the unknown kit and the
        // clinician.
        if (!answer.isEmpty())
            h->server.on("PUT", profilePath, FixtureResponse::json(answer, answerStatus));
        const sample::SampleSignIn account
            = userType == u"Patient" ? newPatient : h->world.account(userType);
        h->signIn(account.email, account.password);
        if (code.isEmpty())
            code = kit;
        // A copy, so it keeps the old values for the comparison even if the auth state is replaced
        // meanwhile.
        const Account before = signedIn(*h->authBloc)->account;
        auto bloc = makeBloc();
        fillIn(bloc, code);
        h->server.clearRequests();
        bloc->add(CreatePatientProfileSubmit {});
        waitWhileSubmitting(bloc);
        QCOMPARE(bloc->state().status, FormStatus::submissionFailure);
        // The optional is turned into a QVariant so that an absent message equals the invalid
        // QVariant the table uses for none.
        QCOMPARE(bloc->state().errorMessage ? QVariant(*bloc->state().errorMessage) : QVariant(),
            errorMessage);
        // The two-field row expects "Invalid kit code.\nToo old.\n": sku before dob, as in the
        // body, with a line break after each.
        QCOMPARE(bloc->state().resultMessage ? QVariant(*bloc->state().resultMessage) : QVariant(),
            resultMessage);
        QCOMPARE(h->server.requestsTo(profilePath).size(), 1);
        QCoreApplication::processEvents();
        QVERIFY(h->server.requestsTo(accountPath).isEmpty()); // no reload
        QCOMPARE(signedIn(*h->authBloc)->account, before);
        QVERIFY(h->errors.shown.isEmpty()); // the form shows it, not the error dialog

        // The form may be sent again after a refusal.
        bloc->add(CreatePatientProfileResetMessage {});
        // Submits are dropped while one is running, not after a failure, so this one sends a
        // second request.
        bloc->add(CreatePatientProfileSubmit {});
        waitWhileSubmitting(bloc);
        QCOMPARE(h->server.requestsTo(profilePath).size(), 2);
        closeAndDrain(bloc);
    }

    void activationWithoutAnAnswerStillEnds()
    {
        h->signIn(newPatient.email, newPatient.password);
        // Changed after signing in, which still needs the real server. Port 1 on loopback is
        // expected to refuse the connection, so the PUT gets no answer at all.
        h->http->setBaseUrl(QStringLiteral("http://127.0.0.1:1"));
        auto bloc = makeBloc();
        fillIn(bloc, kit);
        bloc->add(CreatePatientProfileSubmit {});
        waitWhileSubmitting(bloc);
        QCOMPARE(bloc->state().status, FormStatus::submissionFailure);
        // The message is present but empty; the fallback text would show up if it were absent.
        QCOMPARE(bloc->state().resultMessage.value_or(QStringLiteral("<none>")), QString());
        QVERIFY(!bloc->state().errorMessage);
        closeAndDrain(bloc);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
ZQV_GUILESS_TEST_MAIN(CreatePatientProfileBlocTest)
#include "create_patient_profile_bloc_test.moc"
