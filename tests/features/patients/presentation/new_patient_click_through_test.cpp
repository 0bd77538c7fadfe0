// A patient account just created and confirmed, in the real application: it has no patient
// record and no kit yet. Its home is the kit page; it types the kit's code as printed, key by
// key, activates the kit, and its own record opens.
#include "router/stack_router.h"
#include "support/app_session.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

const SampleSignIn newAccount { QStringLiteral("fresh.patient@corvantis.example"),
    QStringLiteral("Sample-fresh-1"), QStringLiteral("Patient") };

BackendAccount confirmedWithoutRecord()
{
    return { newAccount.email, newAccount.password,
        User { .pk = 2001,
            .email = newAccount.email,
            .firstName = QStringLiteral("Ada"),
            .lastName = QStringLiteral("Fresh") },
        Account { .id = 2001,
            .accountStatus = AccountStatus::start,
            .locale = QStringLiteral("US"),
            .userType = QStringLiteral("Patient") } };
}

} // namespace

class NewPatientClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;

    QQuickItem* codeInput() const
    {
        QQuickItem* field = app.shown(QStringLiteral("activationCodeField"));
        return field ? field->property("field").value<QQuickItem*>() : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        ZQV_START_APP(app);
        app.backend().auth().addAccount(confirmedWithoutRecord());
        app.resize(400, 800);
    }

    void theHomeOfAnAccountWithoutARecordIsTheKitPage()
    {
        QVERIFY(app.signIn(newAccount));
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.home")));
        QVERIFY(app.waitForRoute(QStringLiteral("PatientsRouter")));
        QVERIFY(app.waitForShown(QStringLiteral("patientKitPage")));
        QVERIFY(app.shownWithText(QStringLiteral("Order Your Digiral Twin")));
        // Ends at the phone width, where the form is filled in (the shot lays the page out).
        for (const int width : { 700, 1200, 400 }) {
            app.resize(width, 800);
            QVERIFY(app.settle());
            app.shot(QStringLiteral("new_patient_kit_page_%1").arg(width));
        }
        QVERIFY(app.click(QStringLiteral("kitActivationLink")));
        QVERIFY(app.waitForTop(QStringLiteral("CreatePatientProfileRoute")));
        QVERIFY(app.settle());
    }

    // The code as printed on the kit, typed key by key with or without its dashes, in either
    // case, takes the printed shape, and the cursor stays behind the last key.
    void typingThePrintedCode_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("as printed") << "CRVN-2024-0001-0042";
        QTest::newRow("lower case with dashes") << "crvn-2024-0001-0042";
        QTest::newRow("upper case without dashes") << "CRVN202400010042";
        QTest::newRow("lower case without dashes") << "crvn202400010042";
        QTest::newRow("some dashes") << "crvn2024-0001-0042";
    }

    void typingThePrintedCode()
    {
        QFETCH(QString, keys);
        const QString printed = QString::fromLatin1(SampleBackend::sampleKits[0]);
        QVERIFY(app.typeInto(QStringLiteral("activationCodeField"), keys, printed));
        QCOMPARE(codeInput()->property("cursorPosition").toInt(), printed.size());
    }

    void theActivationOpensTheNewRecord()
    {
        QVERIFY(app.typeInto(QStringLiteral("phoneField"), QStringLiteral("+1 555 0199")));
        QVERIFY(app.typeInto(QStringLiteral("address1Field"), QStringLiteral("4 Elm Road")));
        QVERIFY(app.typeInto(QStringLiteral("cityField"), QStringLiteral("Salem")));
        QVERIFY(app.typeInto(QStringLiteral("stateField"), QStringLiteral("OR")));
        QVERIFY(app.typeInto(QStringLiteral("zipCodeField"), QStringLiteral("97301")));
        QVERIFY(app.click(QStringLiteral("sexBox")));
        QVERIFY(app.waitForText(QStringLiteral("Female")));
        QVERIFY(app.clickText(QStringLiteral("Female")));
        QVERIFY(app.click(QStringLiteral("birthDateArea")));
        QVERIFY(app.waitForShown(QStringLiteral("pickerDay1")));
        QVERIFY(app.click(QStringLiteral("pickerDay1")));
        QVERIFY(app.click(QStringLiteral("pickerOkButton")));
        QVERIFY(app.waitForGone(QStringLiteral("monthGrid")));
        QVERIFY(app.click(QStringLiteral("saveButton")));
        QVERIFY(app.waitForShown(QStringLiteral("kitActivatedMessage")));
        QVERIFY(app.click(QStringLiteral("kitActivatedCloseButton")));
        QVERIFY(app.waitForGone(QStringLiteral("kitActivatedMessage")));

        // The activation made the record; the account read again leads to it.
        const BackendAccount* account = app.backend().auth().account(newAccount.email);
        QVERIFY(account && account->account.patientId());
        QCOMPARE(account->account.sku.value_or(QString()),
            QString::fromLatin1(SampleBackend::sampleKits[0]));
        QVERIFY(app.waitForRoute(QStringLiteral("PatientDetailsRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("patientStatusPage")));
        QVERIFY(app.shownWithText(QStringLiteral("We Are Waiting For Your Sample")));
        QVERIFY(!app.shown(QStringLiteral("patientKitPage")));
        QTRY_VERIFY(
            !app.server()
                 .requestsTo(
                     QStringLiteral("/api/v1/patients/%1/").arg(*account->account.patientId()))
                 .isEmpty());
        app.shot(QStringLiteral("new_patient_record_400"));
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(NewPatientClickThroughTest)

#include "new_patient_click_through_test.moc"
