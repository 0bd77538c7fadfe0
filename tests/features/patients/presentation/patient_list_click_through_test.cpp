// The patient list in the real application: a clinician opens it from the drawer, narrows it
// by a disease and by a drug picked among the catalogue's suggestions (the list asks the back
// end again with the picked id), and switches to the grid, on a desktop and a phone width.
#include "support/app_session.h"
#include "support/layout_checks.h"

#include <QTest>
#include <QUrlQuery>

using namespace zqv::test;

class PatientListClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;

    /// The value of `key` in the request's query, decoded; empty when it has none.
    static QString queryOf(const RecordedRequest& request, const QString& key)
    {
        return QUrlQuery(QString::fromUtf8(request.rawQuery))
            .queryItemValue(key, QUrl::FullyDecoded);
    }

    /// The id of the record of the world's list `name` called `recordName`; 0 when none.
    qint64 worldId(const char* name, const QString& recordName)
    {
        for (const auto& record : app.world().list(name))
            if (zqv::sample::textOf(record.as_object(), "name") == recordName)
                return zqv::sample::idOf(record.as_object());
        return 0;
    }

    /// The ids of the patients whose rows or tiles are shown.
    QList<qint64> shownPatients() const
    {
        QList<qint64> ids;
        for (QQuickItem* link :
            allShownNamed(app.window()->contentItem(), QStringLiteral("patientLink")))
            ids.append(link->parentItem()->property("patient").toMap().value("id").toLongLong());
        std::ranges::sort(ids);
        return ids;
    }

    /// The shown suggestion row whose text is `text`, or null.
    QQuickItem* suggestionWithText(const QString& text) const
    {
        for (QQuickItem* row :
            allShownNamed(app.window()->contentItem(), QStringLiteral("suggestionRow")))
            if (row->property("text").toString() == text)
                return row;
        return nullptr;
    }

    /// The newest request of the patient list, or none.
    std::optional<RecordedRequest> lastListRequest() const
    {
        const auto requests = app.server().requestsTo(QStringLiteral("/api/v1/patients/"));
        if (requests.isEmpty())
            return std::nullopt;
        return requests.last();
    }

private Q_SLOTS:
    void initTestCase()
    {
        ZQV_START_APP(app);
        app.resize(1200, 800);
        QVERIFY(app.signIn(QStringLiteral("Doctor")));
    }

    // Picking a suggestion of the disease or drug input reloads the list with that id: the
    // world's Familial hypercholesterolemia and Clopidogrel.
    void narrowByAPickedSuggestion_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("list");
        QTest::newRow("disease") << "Disease"
                                 << "patientSearchByDisease"
                                 << "hyperchol"
                                 << "diseases" << QByteArray("diseases");
        QTest::newRow("drug") << "Drug"
                              << "patientSearchByDrugs"
                              << "clopi"
                              << "drugsv2" << QByteArray("drugs");
    }
    void narrowByAPickedSuggestion()
    {
        QFETCH(QString, chip);
        QFETCH(QString, input);
        QFETCH(QString, term);
        QFETCH(QString, query);
        QFETCH(QByteArray, list);
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.patient")));
        QVERIFY(app.waitForTop(QStringLiteral("PatientsListRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("patientsList")));
        if (!app.shown(QStringLiteral("patientListSearchFilters")))
            QVERIFY(app.click(QStringLiteral("filterButton")));
        QVERIFY(app.waitForShown(QStringLiteral("patientListSearchFilters")));
        QVERIFY(app.clickText(chip));
        QVERIFY(app.typeInto(input, term));
        QVERIFY(app.waitForShown(QStringLiteral("suggestionRow")));
        app.shot(QStringLiteral("patients_suggestions_%1").arg(query));
        const QString picked
            = app.shown(QStringLiteral("suggestionRow"))->property("text").toString();
        QVERIFY2(picked.contains(term, Qt::CaseInsensitive), qPrintable(picked));
        const qint64 pickedId = worldId(list.constData(), picked);
        QVERIFY2(pickedId > 0, qPrintable(picked));
        QVERIFY(app.click(QStringLiteral("suggestionRow")));
        QTRY_COMPARE_WITH_TIMEOUT(
            lastListRequest() ? queryOf(*lastListRequest(), query) : QString(),
            QString::number(pickedId), AppSession::patience);
        QVERIFY(app.settle());
        app.shot(QStringLiteral("patients_narrowed_%1").arg(query));
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // The "Status" chip's field offers every status on a tap; the one picked narrows the
    // list to the world's patients of that status: Nora Quinn, awaiting her sample.
    void theStatusChipNarrowsToTheChosenStatus()
    {
        app.resize(1200, 800);
        QVERIFY(app.settle());
        if (!app.shown(QStringLiteral("patientListSearchFilters")))
            QVERIFY(app.click(QStringLiteral("filterButton")));
        QVERIFY(app.waitForShown(QStringLiteral("patientListSearchFilters")));
        const QList<QQuickItem*> chips = allShownWithText(
            app.shown(QStringLiteral("patientListSearchFilters")), QStringLiteral("Status"));
        QVERIFY(!chips.isEmpty());
        QVERIFY(app.click(chips.first()));
        // Whatever is typed, the field offers every status.
        QVERIFY(app.typeInto(QStringLiteral("patientSearchByStatus"), QStringLiteral("a")));
        QVERIFY(app.waitForShown(QStringLiteral("suggestionRow")));
        // The top of the list, where a user taps without scrolling.
        QQuickItem* awaiting = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((awaiting = suggestionWithText(QStringLiteral("Awaiting Sample"))),
            AppSession::patience);
        // The list offers every status, the world's three among them.
        QStringList offered;
        for (const QVariant& status :
            app.shown(QStringLiteral("patientSearchByStatus"))->property("suggestions").toList())
            offered.append(status.toMap().value(QStringLiteral("label")).toString());
        QCOMPARE(offered.size(), 10);
        for (const char* status : { "Awaiting Sample", "Completed", "Analyzing" })
            QVERIFY2(offered.contains(QLatin1StringView(status)), status);
        app.shot(QStringLiteral("patients_statuses_1200"));
        QVERIFY(app.click(awaiting));
        // The status's space goes as a form's "+", which the world reads as a space.
        QTRY_COMPARE_WITH_TIMEOUT(
            lastListRequest() ? queryOf(*lastListRequest(), QStringLiteral("statuses")) : QString(),
            QStringLiteral("Awaiting+Sample"), AppSession::patience);
        QTRY_COMPARE_WITH_TIMEOUT(shownPatients(), QList<qint64> { 105 }, AppSession::patience);
        app.shot(QStringLiteral("patients_awaiting_sample_1200"));
        QCOMPARE(app.errorsShown(), QStringList());
    }

    void theGridAtTwoWidths()
    {
        QVERIFY(app.clickText(QStringLiteral("Name")));
        QVERIFY(app.waitForShown(QStringLiteral("patientsList")));
        QVERIFY(app.click(QStringLiteral("viewChangeButton")));
        QVERIFY(app.waitForShown(QStringLiteral("patientsGrid")));
        app.shot(QStringLiteral("patients_grid_1200"));
        app.resize(400, 800);
        QVERIFY(app.settle());
        QVERIFY(
            app.shown(QStringLiteral("patientsGrid")) || app.shown(QStringLiteral("patientsList")));
        app.shot(QStringLiteral("patients_400"));
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // At a tablet width the bar keeps the view button: it switches between the list and the
    // grid there too.
    void theViewButtonAtATabletWidth()
    {
        app.resize(700, 800);
        QVERIFY(app.settle());
        // The new width may switch the view (a grid chosen on a wider window comes back
        // above the phone width), fading one into the other: the view is read once one alone
        // shows, and so between the taps.
        const auto oneViewAlone = [this] {
            QTest::qWait(200);
            return bool(app.shown(QStringLiteral("patientsGrid")))
                != bool(app.shown(QStringLiteral("patientsList")));
        };
        QTRY_VERIFY_WITH_TIMEOUT(oneViewAlone(), AppSession::patience);
        const bool grid = app.shown(QStringLiteral("patientsGrid"));
        for (const QString shows :
            { QStringLiteral("patientsList"), QStringLiteral("patientsGrid") }) {
            if (grid == (shows == u"patientsGrid"))
                continue;
            QVERIFY(app.click(QStringLiteral("viewChangeButton")));
            QVERIFY(app.waitForShown(shows));
            QTRY_VERIFY_WITH_TIMEOUT(oneViewAlone(), AppSession::patience);
        }
        QVERIFY(app.click(QStringLiteral("viewChangeButton")));
        QVERIFY(app.waitForShown(
            grid ? QStringLiteral("patientsGrid") : QStringLiteral("patientsList")));
        app.shot(QStringLiteral("patients_view_700"));
        QVERIFY(!shownPatients().isEmpty());
        QCOMPARE(app.errorsShown(), QStringList());
        // Back at the phone width, where the next case goes on: its bar once it has changed.
        app.resize(400, 800);
        QTRY_VERIFY_WITH_TIMEOUT(
            app.shown(QStringLiteral("searchButton")) || app.shown(QStringLiteral("cancelSearch")),
            AppSession::patience);
    }

    // At a phone width the search button opens the name field with the keyboard in it: the
    // user types at once.
    void thePhoneSearchTakesTheKeys()
    {
        app.resize(400, 800);
        QVERIFY(app.settle());
        if (app.shown(QStringLiteral("cancelSearch")))
            QVERIFY(app.click(QStringLiteral("cancelSearch")));
        QVERIFY(app.waitForShown(QStringLiteral("searchButton")));
        QVERIFY(app.click(QStringLiteral("searchButton")));
        QVERIFY(app.waitForShown(QStringLiteral("patientSearchByName")));
        QTRY_VERIFY_WITH_TIMEOUT(app.shown(QStringLiteral("patientSearchByName"))->hasActiveFocus(),
            AppSession::patience);
        for (const char c : { 'O', 'k' })
            QTest::keyClick(app.window(), c);
        app.key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(lastListRequest()
                && queryOf(*lastListRequest(), QStringLiteral("search")) == QStringLiteral("Ok"),
            AppSession::patience);
        // The world's one patient of the clinician so named: James Okafor.
        QTRY_COMPARE_WITH_TIMEOUT(shownPatients(), QList<qint64> { 102 }, AppSession::patience);
        QCOMPARE(app.errorsShown(), QStringList());
    }

    // "Cancel" closes the phone search and drops its term: the list asks for every patient
    // of the clinician again.
    void theCancelOfThePhoneSearch()
    {
        QVERIFY(app.waitForShown(QStringLiteral("cancelSearch")));
        QVERIFY(app.click(QStringLiteral("cancelSearch")));
        QVERIFY(app.waitForGone(QStringLiteral("patientSearchByName")));
        QVERIFY(app.waitForShown(QStringLiteral("searchButton")));
        QTRY_VERIFY_WITH_TIMEOUT(
            lastListRequest() && queryOf(*lastListRequest(), QStringLiteral("search")).isEmpty(),
            AppSession::patience);
        QList<qint64> clinicians;
        for (const auto& patient : app.world().list("patients"))
            if (zqv::sample::idOf(patient.as_object(), "doctor") == 1)
                clinicians.append(zqv::sample::idOf(patient.as_object()));
        QTRY_COMPARE_WITH_TIMEOUT(shownPatients(), clinicians, AppSession::patience);
        app.shot(QStringLiteral("patients_search_cancelled_400"));
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(PatientListClickThroughTest)

#include "patient_list_click_through_test.moc"
