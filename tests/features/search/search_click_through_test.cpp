// The global search as a user finds it in the real application: a clinician, a patient and
// a guest land on it, search "a" in each mode and open a drug, a disease (and its gene tab)
// and a product; then the disease catalogue at a phone, a tablet and a desktop width.
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "support/app_session.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

class SearchClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;

    /// Types the term into the search field and submits it.
    bool search(const QString& term)
    {
        if (!app.typeInto(QStringLiteral("globalSearchField"), term))
            return false;
        app.key(Qt::Key_Return);
        return true;
    }

    /// Gives the search field the focus again (the chips show only then) and picks a mode.
    bool chooseMode(const QString& label)
    {
        return app.click(QStringLiteral("globalSearchField"))
            && app.waitForShown(QStringLiteral("searchModeChips")) && app.clickText(label);
    }

    /// The first row of the world's answer to the last product search the page sent.
    boost::json::object firstProductFound()
    {
        // The path as sent may keep the client's doubled slash or not.
        std::optional<RecordedRequest> search;
        for (const RecordedRequest& request : app.server().requests())
            if (QString(request.path).replace(QStringLiteral("//"), QStringLiteral("/"))
                == u"/api/v1/mobile/drugs/products/")
                search = request;
        if (!search)
            return {};
        const FixtureResponse answer = app.worldAnswer(*search);
        const boost::json::value page = boost::json::parse(answer.body.toStdString());
        const boost::json::array& rows = page.at("results").as_array();
        return rows.empty() ? boost::json::object() : rows.front().as_object();
    }

private Q_SLOTS:
    void initTestCase() { ZQV_START_APP(app); }

    // The disease's "Gene" tab without a patient chosen: a clinician has none to show, a
    // patient sees her own results for it, a guest is asked to sign in.
    void searchInEachModeAndOpenWhatWasFound_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("geneTabShows");
        QTest::newRow("Doctor at 400")
            << QStringLiteral("Doctor") << 400 << QStringLiteral("geneDataPatientsOnly");
        QTest::newRow("Doctor at 1200")
            << QStringLiteral("Doctor") << 1200 << QStringLiteral("geneDataPatientsOnly");
        QTest::newRow("Patient at 400")
            << QStringLiteral("Patient") << 400 << QStringLiteral("diseaseGeneData");
        QTest::newRow("Guest at 400")
            << QStringLiteral("Guest") << 400 << QStringLiteral("signInLink");
    }
    void searchInEachModeAndOpenWhatWasFound()
    {
        QFETCH(QString, user);
        QFETCH(int, width);
        QFETCH(QString, geneTabShows);
        app.resize(width, 800);
        QVERIFY(app.enterAs(user));
        QVERIFY(app.waitForShown(QStringLiteral("scanPreviewButton")));
        const QString shots = QStringLiteral("search_%1_%2_").arg(user).arg(width);
        app.shot(shots + QStringLiteral("start"));

        QVERIFY(search(QStringLiteral("a")));
        QVERIFY(app.waitForShown(QStringLiteral("drugsListTile")));
        app.shot(shots + QStringLiteral("drugs"));
        QVERIFY(app.click(QStringLiteral("drugsListTile")));
        QVERIFY(app.waitForRoute(QStringLiteral("DrugDetailsRoute")));
        QVERIFY(app.backTo(QStringLiteral("SearchRoute")));

        QVERIFY(chooseMode(QStringLiteral("Diseases")));
        QVERIFY(app.waitForShown(QStringLiteral("diseaseResultRow")));
        app.shot(shots + QStringLiteral("diseases"));
        QVERIFY(app.click(QStringLiteral("diseaseResultRow")));
        QVERIFY(app.waitForTop(QStringLiteral("DiseaseDetailsRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("diseaseName")));
        app.shot(shots + QStringLiteral("disease_details"));
        QVERIFY(app.clickText(QStringLiteral("Gene")));
        QVERIFY(app.waitForShown(geneTabShows));
        app.shot(shots + QStringLiteral("disease_gene"));
        QVERIFY(app.backTo(QStringLiteral("SearchRoute")));

        QVERIFY(chooseMode(QStringLiteral("Products")));
        QVERIFY(app.waitForShown(QStringLiteral("productResultRow")));
        app.shot(shots + QStringLiteral("products"));
        // The first row: a product of a catalogue drug opens in the drug's product tab, one
        // of no drug as a product known only at vendors.
        const boost::json::object first = firstProductFound();
        QVERIFY(!first.empty());
        QVERIFY(app.click(QStringLiteral("productResultRow")));
        QVERIFY(app.waitForRoute(first.at("drug_id").is_null()
                ? QStringLiteral("DrugProductExternalMobileRoute")
                : QStringLiteral("DrugProductDetailsMobileRoute")));
        QVERIFY(app.backTo(QStringLiteral("SearchRoute")));
        QCOMPARE(app.errorsShown(), QStringList());
        // A guest goes back to the sign-in page, where the next case starts.
        if (user == u"Guest")
            QVERIFY(app.backTo(QStringLiteral("SignInRoute")));
    }

    // The catalogue from the drawer: alone with its details as a page on a phone, beside
    // them from a tablet's width.
    void theCatalogueAtThreeWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("400") << 400;
        QTest::newRow("700") << 700;
        QTest::newRow("1200") << 1200;
    }
    void theCatalogueAtThreeWidths()
    {
        QFETCH(int, width);
        app.resize(width, 800);
        const auto* signedIn = std::get_if<AuthAuthenticated>(&app.authBloc()->state());
        if (!signedIn || signedIn->user.email != app.account(QStringLiteral("Doctor")).email)
            QVERIFY(app.enterAs(QStringLiteral("Doctor")));
        QVERIFY(app.chooseInDrawer(QStringLiteral("drawer.disease")));
        QVERIFY(app.waitForTop(QStringLiteral("DiseaseListRoute")));
        QVERIFY(app.waitForShown(QStringLiteral("diseaseRow")));
        const bool phone = width < 470;
        if (!phone)
            QVERIFY(app.waitForShown(QStringLiteral("diseaseName")));
        app.shot(QStringLiteral("catalogue_%1").arg(width));
        QVERIFY(app.click(QStringLiteral("diseaseRow")));
        if (phone) {
            QVERIFY(app.waitForTop(QStringLiteral("DiseaseDetailsRoute")));
            QVERIFY(app.waitForShown(QStringLiteral("diseaseName")));
            app.shot(QStringLiteral("catalogue_details_%1").arg(width));
            QVERIFY(app.click(QStringLiteral("leadingButton")));
            QVERIFY(app.waitForTop(QStringLiteral("DiseaseListRoute")));
        } else {
            QVERIFY(app.settle());
            QCOMPARE(app.topRoute(), QStringLiteral("DiseaseListRoute"));
        }
        QCOMPARE(app.errorsShown(), QStringList());
    }
};

ZQV_APP_SESSION_MAIN(SearchClickThroughTest)

#include "search_click_through_test.moc"
