// A patient account whose kit is not activated yet, in the real application (the world's
// Nora Quinn, patient 105). Its home is the kit page; it types the kit's code as printed, key
// by key, activates the kit, and its own record opens. On the way it goes back from the form
// and follows the shop's link, meets the form's and the back end's refusals, steps through
// the birth date picker's months and years, and chooses a year and a month in its menus.
#include "router/stack_router.h"
#include "support/app_session.h"
#include "support/shell_items.h"

#include <QDate>
#include <QDesktopServices>
#include <QLocale>
#include <QTest>
#include <QtQuickTest/quicktest.h>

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

    static QString monthName(int month)
    {
        return QLocale(QLocale::English, QLocale::UnitedStates)
            .standaloneMonthName(month, QLocale::LongFormat);
    }

    /// The menu of the picker's box `boxName` (its popup list), open or not.
    QObject* menuOf(const QString& boxName) const
    {
        QQuickItem* box = app.shown(boxName);
        return box ? box->property("popup").value<QObject*>() : nullptr;
    }

    /// Taps the box `boxName` once the picker has opened, and waits until its menu has
    /// opened. (A menu tapped open while the picker still opens is closed again when the
    /// picker has opened: its default action takes the focus.)
    bool openMenu(const QString& boxName)
    {
        if (!app.waitForPopup("BirthDatePickerDialog") || !app.click(boxName))
            return false;
        QObject* menu = menuOf(boxName);
        if (menu
            && QTest::qWaitFor(
                [menu] { return menu->property("opened").toBool(); }, AppSession::patience))
            return true;
        qWarning("The menu of %s does not open", qPrintable(boxName));
        return false;
    }

    /// Waits until the menu of `boxName` has gone (not only closing).
    bool menuGone(const QString& boxName)
    {
        QObject* menu = menuOf(boxName);
        if (menu
            && QTest::qWaitFor(
                [menu] { return !menu->property("visible").toBool(); }, AppSession::patience))
            return true;
        qWarning("The menu of %s does not close", qPrintable(boxName));
        return false;
    }

    /// In the open menu of `boxName`, moves the menu's highlight with the arrow keys until
    /// the row reading `text` shows whole, taps it and waits until the menu has gone.
    bool chooseInMenu(const QString& boxName, const QString& text)
    {
        QQuickItem* box = app.shown(boxName);
        QObject* menu = menuOf(boxName);
        auto* list = menu ? menu->property("contentItem").value<QQuickItem*>() : nullptr;
        int index = -1;
        if (list)
            QMetaObject::invokeMethod(box, "find", Q_RETURN_ARG(int, index), Q_ARG(QString, text));
        if (index < 0) {
            qWarning("The menu of %s has no row \"%s\"", qPrintable(boxName), qPrintable(text));
            return false;
        }
        QQuickItem* row = nullptr;
        for (int keys = 0; keys <= box->property("count").toInt(); ++keys) {
            QQuickTest::qWaitForPolish(app.window());
            QMetaObject::invokeMethod(
                list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
            const qreal top = row ? row->mapToItem(list, QPointF()).y() : 0;
            if (row && row->isVisible() && top >= 0 && top + row->height() <= list->height())
                break;
            const int highlighted = box->property("highlightedIndex").toInt();
            app.key(index > highlighted ? Qt::Key_Down : Qt::Key_Up);
            row = nullptr;
        }
        if (!row) {
            qWarning("The row \"%s\" does not come into view", qPrintable(text));
            return false;
        }
        return app.click(row) && menuGone(boxName);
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

    // The year menu lists this year down to 1900, newest first. A year chosen in it keeps the
    // month shown, a month chosen in the month menu keeps the year, and the day tapped in
    // what they show and "OK" fill the field. Esc closes an open menu and nothing else.
    void theBirthDatePickerMonthAndYearMenus()
    {
        const QDate today = QDate::currentDate();
        // The picker opens on the date the field holds: the first of last month.
        const QDate held = today.addMonths(-1);
        QVERIFY(app.click(QStringLiteral("birthDateArea")));
        QVERIFY(app.waitForShown(QStringLiteral("monthGrid")));
        QQuickItem* monthBox = app.shown(QStringLiteral("monthBox"));
        QQuickItem* yearBox = app.shown(QStringLiteral("yearBox"));
        const auto shownMonth = [&] { return monthBox->property("currentText").toString(); };
        const auto shownYear = [&] { return yearBox->property("currentText").toString(); };
        QCOMPARE(shownMonth(), monthName(held.month()));

        QVERIFY(openMenu(QStringLiteral("monthBox")));
        app.shot(QStringLiteral("new_patient_birth_date_month_menu_400"));
        app.key(Qt::Key_Escape);
        QVERIFY(menuGone(QStringLiteral("monthBox")));
        QVERIFY(app.settle());
        QVERIFY(app.shown(QStringLiteral("monthGrid")));
        QVERIFY(app.openPopup("BirthDatePickerDialog"));
        QCOMPARE(app.topRoute(), QStringLiteral("CreatePatientProfileRoute"));
        QCOMPARE(shownMonth(), monthName(held.month()));
        QCOMPARE(shownYear(), QString::number(held.year()));

        QVERIFY(openMenu(QStringLiteral("yearBox")));
        const int years = yearBox->property("count").toInt();
        QCOMPARE(years, today.year() - 1900 + 1);
        const auto yearAt = [&](int index) {
            QString text;
            QMetaObject::invokeMethod(
                yearBox, "textAt", Q_RETURN_ARG(QString, text), Q_ARG(int, index));
            return text;
        };
        QCOMPARE(yearAt(0), QString::number(today.year()));
        QCOMPARE(yearAt(years - 1), QStringLiteral("1900"));
        QVERIFY(chooseInMenu(QStringLiteral("yearBox"), QStringLiteral("1985")));
        QCOMPARE(shownYear(), QStringLiteral("1985"));
        QCOMPARE(shownMonth(), monthName(held.month()));

        QVERIFY(openMenu(QStringLiteral("monthBox")));
        QVERIFY(chooseInMenu(QStringLiteral("monthBox"), QStringLiteral("October")));
        QCOMPARE(shownMonth(), QStringLiteral("October"));
        QCOMPARE(shownYear(), QStringLiteral("1985"));
        QVERIFY(app.shown(QStringLiteral("nextMonthButton"))->isEnabled());
        app.shot(QStringLiteral("new_patient_birth_date_menus_chosen_400"));

        QVERIFY(app.click(QStringLiteral("pickerDay31")));
        QVERIFY(app.click(QStringLiteral("pickerOkButton")));
        QVERIFY(app.waitForGone(QStringLiteral("monthGrid")));
        QTRY_COMPARE_WITH_TIMEOUT(
            app.shown(QStringLiteral("birthDateField"))->property("text").toString(),
            QStringLiteral("10/31/1985"), AppSession::patience);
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

    // The picker opens on the month the menus chose; its first day is the date sent.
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
        app.server().clearRequests();
        QVERIFY(app.click(QStringLiteral("saveButton")));
        QVERIFY(app.waitForShown(QStringLiteral("kitActivatedMessage")));
        const QList<RecordedRequest> sent
            = app.server().requestsTo(QStringLiteral("/api/v1/patients/"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(
            sample::textOf(sent.first().json().as_object(), "dob"), QStringLiteral("10/01/1985"));
        QVERIFY(app.click(QStringLiteral("kitActivatedCloseButton")));
        QVERIFY(app.waitForGone(QStringLiteral("kitActivatedMessage")));

        // The activation stored the kit and the form on the record; the account read again
        // leads to it.
        const sample::json::object* record = app.world().find("patients", noraId);
        QVERIFY(record);
        QCOMPARE(sample::textOf(*record, "sku"), firstKit());
        QCOMPARE(sample::textOf(*record, "address_city"), QStringLiteral("Salem"));
        QCOMPARE(sample::textOf(*record, "date_of_birth"), QStringLiteral("1985-10-01"));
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
