// A patient account whose kit is not activated yet, in the real application (the world's
// Nora Quinn, patient 105). Its home is the kit page; it types the kit's code as printed, key
// by key, activates the kit, and its own record opens. On the way it goes back from the form
// and follows the shop's link, meets the form's and the back end's refusals, and steps
// through the birth date picker's months and years.
#include "router/stack_router.h"
#include "support/app_session.h"
#include "support/shell_items.h"

#include <QDate>
#include <QDesktopServices>
#include <QLocale>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

class NewPatientClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;
    static constexpr qint64 noraId = 105;

    /// The world's patient without a kit.
    static sample::SampleSignIn nora()
    {
        return { .email = QStringLiteral("newpatient@corvantis.example"),
            .password = QStringLiteral("Sample-newpatient-1") };
    }

    QString firstKit() { return app.backend().kitCodes().value(0); }

    /// What the application handed to the system's browser.
    QList<QUrl> opened;

    /// The text of the open warning, once it shows; empty when none opens.
    QString warningShown()
    {
        if (!app.waitForPopup("FormMessageDialog"))
            return {};
        QQuickItem* message
            = shownNamed(app.popupContent("FormMessageDialog"), QStringLiteral("formMessage"));
        return message ? message->property("text").toString() : QString();
    }

    /// Closes the open warning with its "OK": the form stays as it was, and takes taps again
    /// (a tap on the birth date opens the picker, which is cancelled). On a loaded machine the
    /// first tap right after the warning has gone was seen to be dropped now and then: that
    /// one is tapped again, and said.
    void acceptTheWarning()
    {
        // Gone, not only closing: until then its modal shade takes the taps.
        const auto shows = [this] {
            for (QObject* dialog : app.window()->findChildren<QObject*>())
                if (isOfType(dialog, "FormMessageDialog") && dialog->property("visible").toBool())
                    return true;
            return false;
        };
        QVERIFY(app.click(QStringLiteral("okButton")));
        QTRY_VERIFY_WITH_TIMEOUT(!shows(), AppSession::patience);
        QVERIFY(app.waitForTop(QStringLiteral("CreatePatientProfileRoute")));

        QVERIFY(app.click(QStringLiteral("birthDateArea")));
        const bool picker
            = QTest::qWaitFor([&] { return app.shown(QStringLiteral("monthGrid")); }, 3000);
        if (!picker) {
            qWarning("The form dropped the first tap after its warning had closed");
            QVERIFY(app.click(QStringLiteral("birthDateArea")));
        }
        QVERIFY(app.waitForShown(QStringLiteral("monthGrid")));
        QVERIFY(app.click(QStringLiteral("pickerCancelButton")));
        QVERIFY(app.waitForGone(QStringLiteral("monthGrid")));
        QVERIFY(app.settle());
    }

    QQuickItem* codeInput() const
    {
        QQuickItem* field = app.shown(QStringLiteral("activationCodeField"));
        return field ? field->property("field").value<QQuickItem*>() : nullptr;
    }

public Q_SLOTS:
    void urlOpened(const QUrl& url) { opened.append(url); }

private Q_SLOTS:
    void initTestCase()
    {
        ZQV_START_APP(app);
        // The system's browser is never started: the address is only recorded.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "urlOpened");
        app.resize(400, 800);
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    void theHomeOfAnAccountWithoutARecordIsTheKitPage()
    {
        QVERIFY(app.signIn(nora()));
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

    // "Go Back" leaves the form for the kit page; "Get your DNA kit." hands the shop's page
    // to the system's browser and leaves the page as it is.
    void goBackAndTheShopsLink()
    {
        QVERIFY(app.click(QStringLiteral("goBackButton")));
        QVERIFY(app.waitForTop(QStringLiteral("PatientDetailsBody")));
        QVERIFY(app.waitForShown(QStringLiteral("patientKitPage")));
        QVERIFY(app.world().find("patients", noraId)->at("sku").is_null());

        opened.clear();
        QVERIFY(app.click(QStringLiteral("kitShopLink")));
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, AppSession::patience);
        QCOMPARE(opened.first(), QUrl(QStringLiteral("https://corvantis.example/shop")));
        QVERIFY(app.settle());
        QVERIFY(app.shown(QStringLiteral("patientKitPage")));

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
        const QString printed = firstKit();
        QCOMPARE(printed, QStringLiteral("CRVN-2024-0001-0042"));
        QVERIFY(app.typeInto(QStringLiteral("activationCodeField"), keys, printed));
        QCOMPARE(codeInput()->property("cursorPosition").toInt(), printed.size());
    }

    // Saved without a birth date, the form says what is missing in a warning; its "OK" closes
    // it and keeps what was typed. Nothing reaches the back end.
    void aFormWithoutABirthDateIsRefused()
    {
        app.server().clearRequests();
        QVERIFY(app.click(QStringLiteral("saveButton")));
        const QString warning = warningShown();
        QVERIFY2(warning.contains(u"Date of Birth"), qPrintable(warning));
        app.shot(QStringLiteral("new_patient_form_refused_400"));
        acceptTheWarning();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(codeInput()->property("text").toString(), firstKit());
        QVERIFY(app.server().requestsTo(QStringLiteral("/api/v1/patients/")).isEmpty());
    }

    // The picker opens on today's month, with nothing after it; its arrows step a month back
    // and forth; the day tapped and "OK" fill the field.
    void theBirthDatePickerStepsThroughMonthsAndYears()
    {
        const QDate today = QDate::currentDate();
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const auto monthName
            = [&](int month) { return english.standaloneMonthName(month, QLocale::LongFormat); };
        QVERIFY(app.click(QStringLiteral("birthDateArea")));
        QVERIFY(app.waitForShown(QStringLiteral("monthGrid")));
        QQuickItem* monthBox = app.shown(QStringLiteral("monthBox"));
        QQuickItem* yearBox = app.shown(QStringLiteral("yearBox"));
        QCOMPARE(monthBox->property("currentText").toString(), monthName(today.month()));
        QCOMPARE(yearBox->property("currentText").toString(), QString::number(today.year()));
        // Nothing after today.
        QVERIFY(!app.shown(QStringLiteral("nextMonthButton"))->isEnabled());

        QVERIFY(app.click(QStringLiteral("previousMonthButton")));
        const QDate before = today.addMonths(-1);
        QTRY_COMPARE_WITH_TIMEOUT(monthBox->property("currentText").toString(),
            monthName(before.month()), AppSession::patience);
        QCOMPARE(yearBox->property("currentText").toString(), QString::number(before.year()));

        // A second step back, and one forward again.
        QVERIFY(app.click(QStringLiteral("previousMonthButton")));
        const QDate twoBefore = today.addMonths(-2);
        QTRY_COMPARE_WITH_TIMEOUT(monthBox->property("currentText").toString(),
            monthName(twoBefore.month()), AppSession::patience);
        QCOMPARE(yearBox->property("currentText").toString(), QString::number(twoBefore.year()));
        QVERIFY(app.shown(QStringLiteral("nextMonthButton"))->isEnabled());
        QVERIFY(app.click(QStringLiteral("nextMonthButton")));
        QTRY_COMPARE_WITH_TIMEOUT(monthBox->property("currentText").toString(),
            monthName(before.month()), AppSession::patience);
        QCOMPARE(yearBox->property("currentText").toString(), QString::number(before.year()));
        app.shot(QStringLiteral("new_patient_birth_date_picker_400"));
        QVERIFY(app.click(QStringLiteral("pickerDay1")));
        QVERIFY(app.click(QStringLiteral("pickerOkButton")));
        QVERIFY(app.waitForGone(QStringLiteral("monthGrid")));
        QTRY_COMPARE_WITH_TIMEOUT(
            app.shown(QStringLiteral("birthDateField"))->property("text").toString(),
            before.toString(QStringLiteral("MM/01/yyyy")), AppSession::patience);
    }

    // A code that is no kit's: the back end refuses it, its words show in the warning, and
    // the kit stays unactivated.
    void aCodeTheBackEndRefusesShowsItsWarning()
    {
        QVERIFY(app.typeInto(
            QStringLiteral("activationCodeField"), QStringLiteral("CRVN-2024-9999-0000")));
        app.server().clearRequests();
        QVERIFY(app.click(QStringLiteral("saveButton")));
        QCOMPARE(warningShown(), QStringLiteral("This activation code is not valid."));
        QCOMPARE(app.server().requestsTo(QStringLiteral("/api/v1/patients/")).size(), 1);
        acceptTheWarning();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(app.world().find("patients", noraId)->at("sku").is_null());
        QVERIFY(app.shown(QStringLiteral("saveButton")));
    }

    void theActivationOpensTheNewRecord()
    {
        QVERIFY(app.typeInto(QStringLiteral("activationCodeField"), firstKit()));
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

        // The activation stored the kit and the form on the record; the account read again
        // leads to it.
        const sample::json::object* record = app.world().find("patients", noraId);
        QVERIFY(record);
        QCOMPARE(sample::textOf(*record, "sku"), firstKit());
        QCOMPARE(sample::textOf(*record, "address_city"), QStringLiteral("Salem"));
        QCOMPARE(sample::textOf(*record, "date_of_birth"),
            QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyy-MM-01")));
        QCOMPARE(sample::textOf(*app.world().accountByEmail(nora().email), "account_status"),
            QStringLiteral("Activated"));
        QVERIFY(app.waitForRoute(QStringLiteral("PatientDetailsRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("patientStatusPage")));
        QVERIFY(app.shownWithText(QStringLiteral("We Are Waiting For Your Sample")));
        QVERIFY(!app.shown(QStringLiteral("patientKitPage")));
        QTRY_VERIFY(
            !app.server().requestsTo(QStringLiteral("/api/v1/patients/%1/").arg(noraId)).isEmpty());
        app.shot(QStringLiteral("new_patient_record_400"));
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(NewPatientClickThroughTest)

#include "new_patient_click_through_test.moc"
