// The kit activation screen clicked through offscreen against the sample world, inside the
// application's router.
#include "../world_accounts.h"
#include "core/services/translations.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "router/app_router.h"
#include "support/accounts_harness.h"
#include "support/all_routes.h"
#include "support/await_task.h"
#include "support/scene_capture.h"
#include "support/screen_driver.h"
#include "support/test_main.h"
#include "support/test_paths.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

/// What the profileScene reads of the test (QML singleton `Harness`).
class ProfileHarnessFace : public QObject {
    Q_OBJECT
    Q_PROPERTY(zqv::BlocBase* authBloc MEMBER authBloc CONSTANT)
    Q_PROPERTY(zqv::StackRouter* router MEMBER router CONSTANT)
public:
    BlocBase* authBloc = nullptr;
    StackRouter* router = nullptr;
};

AccountsHarness* currentHarness = nullptr;
AppRouter* profileRouter = nullptr;

const QByteArray profileScene = "import QtQuick\nimport Zqv\nimport ProfileTest\n"
                                "BlocProvider { bloc: Harness.authBloc\n"
                                "  RouterView { anchors.fill: parent; router: Harness.router } }\n";

QQuickItem* inputOf(QQuickItem* field)
{
    return field ? field->property("field").value<QQuickItem*>() : nullptr;
}

const AuthAuthenticated* signedIn(const AuthBloc& bloc)
{
    return std::get_if<AuthAuthenticated>(&bloc.state());
}

} // namespace

class CreatePatientProfileScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AccountsHarness> h;
    std::unique_ptr<AppRouter> router;
    StackRouter* signedInRouter = nullptr;
    /// The world's patient whose kit is not activated yet, signed in.
    sample::SampleSignIn newPatient;

    /// A value of that patient's record as the world holds it now.
    QString recordText(const char* key) const
    {
        return sample::textOf(*patientRecordOf(h->world, newPatient.email), key);
    }

    /// The signed-in stack with the profile form pushed on its first page.
    std::unique_ptr<SceneCapture> openForm(int width = 400)
    {
        auto capture = std::make_unique<SceneCapture>(profileScene, QSize(width, 800));
        if (!capture->ok())
            return capture;
        signedInRouter->push(CreatePatientProfileRoute());
        return capture;
    }

    /// Waits for the prefill to reach the fields.
    void waitForPrefill(QQuickWindow& w)
    {
        QQuickItem* phone = waitForShown(w, "phoneField");
        spinUntil([&] {
            QCoreApplication::processEvents();
            return phone->property("text").toString() == recordText("phone_number");
        });
        waitForTransitions(w);
    }

    /// Opens the birth date picker of the prefilled form; its month grid.
    QQuickItem* openPicker(QQuickWindow& w)
    {
        waitForPrefill(w);
        click(w, findShown(w, "birthDateArea"));
        return waitForShown(w, "monthGrid");
    }

    /// Chooses the picker's month in its menus: the `yearIndex`th year of the year menu
    /// (this year first) and the `monthIndex`th month (January first).
    void chooseMonth(QQuickWindow& w, int yearIndex, int monthIndex)
    {
        QMetaObject::invokeMethod(findShown(w, "yearBox"), "activated", Q_ARG(int, yearIndex));
        QMetaObject::invokeMethod(findShown(w, "monthBox"), "activated", Q_ARG(int, monthIndex));
        settle();
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!Translations::instance().load())
            Translations::instance().load(
                QStringLiteral("en"), sourceDir() + QStringLiteral("/assets/translations"));
        qmlRegisterSingletonType<ProfileHarnessFace>(
            "ProfileTest", 1, 0, "Harness", [](QQmlEngine*, QJSEngine*) {
                auto* face = new ProfileHarnessFace;
                face->authBloc = currentHarness->authBloc.get();
                face->router = profileRouter;
                return face;
            });
    }
    void init()
    {
        h = std::make_unique<AccountsHarness>();
        QVERIFY(h->ok());
        newPatient = patientWithoutKit(h->world);
        QVERIFY(patientRecordOf(h->world, newPatient.email));
        currentHarness = h.get();
        router = std::make_unique<AppRouter>();
        profileRouter = router.get();
        router->mainRouter()->setStack({ AuthorizedRoute() });
        signedInRouter = router->mainRouter()->pages().first()->childRouter();
        QVERIFY(signedInRouter);
        h->signIn(newPatient.email, newPatient.password);
    }
    void cleanup()
    {
        currentHarness = nullptr;
        profileRouter = nullptr;
        router.reset();
        h.reset();
    }

    void formAtTwoWidths()
    {
        for (const int width : { 400, 1200 }) {
            auto capture = openForm(width);
            QVERIFY2(capture->ok(), qPrintable(capture->errors()));
            QQuickWindow& w = capture->window();
            waitForPrefill(w);
            QCOMPARE(textOfItem(findShown(w, "greeting")),
                QStringLiteral("Welcome %1 %2")
                    .arg(recordText("first_name"), recordText("last_name")));
            capture->shot(QStringLiteral("create_patient_profile_%1").arg(width));
            click(w, findShown(w, "birthDateArea"));
            QVERIFY(waitForShown(w, "monthGrid"));
            capture->shot(QStringLiteral("create_patient_profile_picker_%1").arg(width));
            click(w, findShown(w, "pickerCancelButton"));
            signedInRouter->pop();
            settle();
        }
    }

    // A patient whose kit is not activated yet fills in the form, types the code and picks
    // the birthday; the kit is activated, the form closes and "Success" stays over the page.
    void activatingTheKit()
    {
        auto capture = openForm();
        QVERIFY2(capture->ok(), qPrintable(capture->errors()));
        QQuickWindow& w = capture->window();
        waitForPrefill(w);
        // The record's values, the code left empty, no birthday (the record has none).
        QCOMPARE(textOfItem(findShown(w, "address1Field")), recordText("address_street_1"));
        QCOMPARE(textOfItem(findShown(w, "cityField")), recordText("address_city"));
        QCOMPARE(textOfItem(findShown(w, "stateField")), recordText("address_state"));
        QCOMPARE(textOfItem(findShown(w, "zipCodeField")), recordText("address_postal"));
        QCOMPARE(recordText("gender"), QStringLiteral("female"));
        QCOMPARE(
            findShown(w, "sexBox")->property("currentText").toString(), QStringLiteral("Female"));
        QCOMPARE(textOfItem(findShown(w, "birthDateField")), QString());
        QCOMPARE(textOfItem(findShown(w, "activationCodeField")), QString());

        // What is missing is said, once per tap.
        for (int tap = 0; tap < 2; ++tap) {
            click(w, findShown(w, "saveButton"));
            QCOMPARE(textOfItem(waitForShown(w, "formMessage")),
                QStringLiteral("Corvantis Id is required\nDate of Birth is required\n"));
            if (tap == 0)
                capture->shot(QStringLiteral("create_patient_profile_warning_400"));
            click(w, findShown(w, "okButton"));
            spinUntil([&] { return !findShown(w, "formMessage"); });
        }
        QVERIFY(h->server.requestsTo("/api/v1/patients/").isEmpty());

        // The code takes its shape while typed; a 17th character changes nothing.
        const QString kit = h->world.backend.kitCodes().value(0);
        QCOMPARE(kit.size(), 19);
        QQuickItem* code = findShown(w, "activationCodeField");
        type(w, code, kit.toLower().remove(u'-'));
        QCOMPARE(textOfItem(code), kit);
        type(w, code, QStringLiteral("7"));
        QCOMPARE(textOfItem(code), kit);
        QCOMPARE(inputOf(code)->property("cursorPosition").toInt(), 19);

        // Sex: the other item of the list, then back.
        click(w, findShown(w, "sexBox"));
        click(w, waitForShown(w, QString(), QStringLiteral("Male")));
        QCOMPARE(
            findShown(w, "sexBox")->property("currentText").toString(), QStringLiteral("Male"));

        // The picker opens on today; a day of the month before is picked.
        click(w, findShown(w, "birthDateArea"));
        QQuickItem* grid = waitForShown(w, "monthGrid");
        const QDate today = QDate::currentDate();
        QCOMPARE(grid->property("month").toInt() + 1, today.month());
        QCOMPARE(grid->property("year").toInt(), today.year());
        QVERIFY(!findShown(w, "nextMonthButton")->isEnabled());
        if (today.day() < today.daysInMonth())
            QVERIFY(!findShown(w, QStringLiteral("pickerDay%1").arg(today.day() + 1))->isEnabled());
        click(w, findShown(w, "previousMonthButton"));
        click(w, findShown(w, "pickerDay15"));
        click(w, findShown(w, "pickerOkButton"));
        spinUntil([&] { return !findShown(w, "monthGrid"); });
        const QDate picked(today.addMonths(-1).year(), today.addMonths(-1).month(), 15);
        const QString birthday = picked.toString(QStringLiteral("MM/dd/yyyy"));
        QCOMPARE(textOfItem(findShown(w, "birthDateField")), birthday);

        // Opened again, the picker starts at the field's date.
        click(w, findShown(w, "birthDateArea"));
        grid = waitForShown(w, "monthGrid");
        QCOMPARE(grid->property("month").toInt() + 1, picked.month());
        click(w, findShown(w, "pickerCancelButton"));
        spinUntil([&] { return !findShown(w, "monthGrid"); });

        click(w, findShown(w, "saveButton"));
        QCOMPARE(textOfItem(waitForShown(w, "kitActivatedMessage")),
            QStringLiteral("Kit was successfully activated"));
        QCOMPARE(signedInRouter->pages().size(), 1); // the form is closed at once
        spinUntil([&] {
            QCoreApplication::processEvents();
            return !findShown(w, "activationCodeField");
        });
        capture->shot(QStringLiteral("create_patient_profile_success_400"));
        QVERIFY(findShown(w, "kitActivatedMessage")); // still over the page below
        click(w, findShown(w, "kitActivatedCloseButton"));
        spinUntil([&] { return !findShown(w, "kitActivatedMessage"); });

        const auto sent = h->server.requestsTo("/api/v1/patients/");
        QCOMPARE(sent.size(), 1);
        const auto body = sent.first().json().as_object();
        QVERIFY(body.at("sku").as_string() == kit.toStdString());
        QVERIFY(body.at("dob").as_string() == birthday.toStdString());
        QVERIFY(body.at("gender").as_string() == "Male");
        QVERIFY(body.at("address_street_2").as_string().empty());
        spinUntil([&] { return signedIn(*h->authBloc)->account.isKitActivated(); });
        QCOMPARE(recordText("sku"), kit);
        QVERIFY(h->errors.shown.isEmpty());
    }

    void refusalWhileWaitingAndGoBackSendsNothing()
    {
        auto capture = openForm();
        QVERIFY2(capture->ok(), qPrintable(capture->errors()));
        QQuickWindow& w = capture->window();
        waitForPrefill(w);
        type(w, findShown(w, "activationCodeField"), QStringLiteral("crvn000000000000"));
        click(w, findShown(w, "birthDateArea"));
        click(w, waitForShown(w, "pickerDay1"));
        click(w, findShown(w, "pickerOkButton"));
        spinUntil([&] { return !findShown(w, "monthGrid"); });
        // The answer is held back: the button shows the spinner, and a second tap sends nothing.
        // The refusal is the case's own: the world refuses no field of a complete form.
        std::optional<FixtureReply> held;
        h->server.onDeferred("PUT", QStringLiteral("/api/v1/patients/"),
            [&](const RecordedRequest&, FixtureReply reply) { held = reply; });
        click(w, findShown(w, "saveButton"));
        spinUntil([&] { return held.has_value(); });
        QVERIFY(waitForShown(w, "buttonLoading"));
        click(w, findShown(w, "saveButton"));
        held->send(
            FixtureResponse::json(R"({"sku":["Invalid kit code."],"dob":["Too old."]})", 400));
        QCOMPARE(textOfItem(waitForShown(w, "formMessage")),
            QStringLiteral("Invalid kit code.\nToo old.\n"));
        QVERIFY(!findShown(w, "buttonLoading"));
        click(w, findShown(w, "okButton"));
        spinUntil([&] { return !findShown(w, "formMessage"); });
        QCOMPARE(h->server.requestsTo("/api/v1/patients/").size(), 1);

        click(w, findShown(w, "goBackButton"));
        QCOMPARE(signedInRouter->pages().size(), 1);
        waitForTransitions(w);
        QVERIFY(!findShown(w, "activationCodeField"));
        QCOMPARE(h->server.requestsTo("/api/v1/patients/").size(), 1);
        QVERIFY(!signedIn(*h->authBloc)->account.isKitActivated());
    }

    void pickerStopsAtItsRange()
    {
        auto capture = openForm();
        QVERIFY2(capture->ok(), qPrintable(capture->errors()));
        QQuickWindow& w = capture->window();
        QQuickItem* grid = openPicker(w);
        const int count = findShown(w, "yearBox")->property("count").toInt();
        QCOMPARE(count, QDate::currentDate().year() - 1900 + 1);
        chooseMonth(w, count - 1, 0);
        QCOMPARE(grid->property("year").toInt(), 1900);
        QCOMPARE(grid->property("month").toInt(), 0);
        QVERIFY(!findShown(w, "previousMonthButton")->isEnabled());
        QVERIFY(findShown(w, "pickerDay1")->isEnabled());
        click(w, findShown(w, "pickerDay1"));
        click(w, findShown(w, "pickerCancelButton"));
        spinUntil([&] { return !findShown(w, "monthGrid"); });
        // Closed without a date: nothing is sent.
        QCOMPARE(textOfItem(findShown(w, "birthDateField")), QString());
    }

    // Each day stands in the column of its weekday, under its heading: a month starting on
    // a Tuesday (1 December 1992) leaves Sunday and Monday of its first week empty.
    void daysStandUnderTheirWeekday_data()
    {
        QTest::addColumn<int>("yearIndexFromLast");
        QTest::addColumn<int>("monthIndex");
        const int thisYear = QDate::currentDate().year();
        QTest::newRow("December 1992") << thisYear - 1992 << 11;
        QTest::newRow("February 1992, from a Saturday") << thisYear - 1992 << 1;
        QTest::newRow("January 1900, from a Monday") << thisYear - 1900 << 0;
    }
    void daysStandUnderTheirWeekday()
    {
        QFETCH(int, yearIndexFromLast);
        QFETCH(int, monthIndex);
        auto capture = openForm();
        QVERIFY2(capture->ok(), qPrintable(capture->errors()));
        QQuickWindow& w = capture->window();
        QQuickItem* grid = openPicker(w);
        chooseMonth(w, yearIndexFromLast, monthIndex);
        const QDate first(grid->property("year").toInt(), grid->property("month").toInt() + 1, 1);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        // Where a day's cell and its weekday's heading stand across the window (the dialog
        // may still be growing into place as it opens).
        auto centreX = [](QQuickItem* item) {
            return item ? item->mapToScene(item->boundingRect().center()).x() : -100.0;
        };
        for (int day : { 1, 2, 15, first.daysInMonth() }) {
            const QDate date = first.addDays(day - 1);
            const QString heading = english.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            const QString cell = QStringLiteral("pickerDay%1").arg(day);
            QTRY_VERIFY2(
                qAbs(centreX(findShown(w, QString(), heading)) - centreX(findShown(w, cell))) <= 2,
                qPrintable(QStringLiteral("%1 stands at %2, its heading %3 at %4")
                               .arg(date.toString(Qt::ISODate))
                               .arg(centreX(findShown(w, cell)))
                               .arg(heading)
                               .arg(centreX(findShown(w, QString(), heading)))));
        }
        click(w, findShown(w, "pickerCancelButton"));
        spinUntil([&] { return !findShown(w, "monthGrid"); });
    }
};

ZQV_TEST_MAIN(CreatePatientProfileScreenTest)
#include "create_patient_profile_screen_test.moc"
