/*
 * Checks the application's route table in both directions: paths are matched into nested routes
 * and printed back, and route values are built from field maps or path parameters and handed to
 * the page builders. A match is a chain in which each route holds the next as the first of its
 * initialChildren. The helpers walk that chain, so a test can compare the names and the parameters
 * gathered on the way. The tests call the table, the matcher and the builders directly, without a
 * router object or a view.
 */
#include "router/app_router.h"
#include "router/route_matcher.h"
#include "support/all_routes.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;

Q_DECLARE_METATYPE(zqv::RouteArgs)

namespace {

// The route names of a match, from the top level down.
QStringList chainNames(const Route& route)
{
    QStringList names;
    // Stops at a route whose children are absent or empty, so a route without children still gives
    // one name. For "/empty-router-screen/search" the result is MainRoutePage, NonAuthorizedRoute,
    // SearchRoute.
    for (const Route* r = &route; r; r = r->initialChildren && !r->initialChildren->isEmpty()
             ? &r->initialChildren->first()
             : nullptr)
        names.append(r->name);
    return names;
}

// The deepest route of a match with the parameters of it and of its ancestors.
std::pair<Route, PathParams> leafOf(const Route& route)
{
    // Ancestors are read first, so where two levels hold the same name the deeper value wins. The
    // gathering is needed because a child's arguments may come from its parent: in
    // "/empty-router-screen/drug/5/0%20123" the 5 belongs to DrugDetailsRoute, yet the product
    // page below it needs it too.
    PathParams params;
    const Route* r = &route;
    while (true) {
        for (auto it = r->params.cbegin(); it != r->params.cend(); ++it)
            params.insert(it.key(), it.value());
        if (!r->initialChildren || r->initialChildren->isEmpty())
            break;
        r = &r->initialChildren->first();
    }
    // The route is copied out, because r points into the caller's match.
    return { *r, params };
}

// The name has to be in the table: findEntry gives null for one it does not find, and the result
// is dereferenced here without a check.
const RouteEntry& entryOf(const char* name)
{
    const auto& main = appRouteTable().first();
    return *findEntry(main.children, QString::fromUtf8(name));
}

} // namespace

class RouteTableTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyPathParsesAndPrintsBack_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("chain");
        QTest::addColumn<RouteArgs>("args"); // of the deepest route, from its path
        QTest::addColumn<QString>("printed");

        // Without args the test leaves out the argument check. Without printed the path must come
        // back exactly as it was given, so a path not in its normal form needs its own printed
        // text.
        const auto row = [](const char* tag, const char* path, QStringList chain,
                             RouteArgs args = {}, const char* printed = nullptr) {
            QTest::newRow(tag) << QString::fromUtf8(path) << chain << args
                               << QString::fromUtf8(printed ? printed : path);
        };
        // Both stacks lie under the same path, "/empty-router-screen". A path that both know, such
        // as search, is expected in the signed-out stack; one that only the signed-in stack knows,
        // such as settings, must still be found there.
        const QString so = QStringLiteral("NonAuthorizedRoute");
        const QString si = QStringLiteral("AuthorizedRoute");
        const QString m = QStringLiteral("MainRoutePage");

        row("root", "/", { m });
        row("splash", "/splash", { m, "SplashRoute" });
        row("signed-out stack opens on sign-in", "/empty-router-screen", { m, so, "SignInRoute" });
        // The path has the uid first and the token second, while the arguments hold the token
        // first. The %2F is a slash inside the token: it must not split the segment, and printing
        // has to encode it again.
        row("reset confirmation", "/forgotpassword/confirm/u1/t%2F1",
            { m, "ForgotPasswordConfirmationRoute" },
            ForgotPasswordConfirmationRouteArgs { "t/1", "u1" });
        row("pdf", "/PdfPreviewScreen", { m, "PdfPreviewRoute" });
        row("forgot password", "/empty-router-screen/forgotpassword",
            { m, so, "ForgotPasswordRoute" });
        row("create account", "/empty-router-screen/createaccount",
            { m, so, "CreateAccountRoute" });
        row("search", "/empty-router-screen/search", { m, so, "SearchRoute" });
        row("ddi", "/empty-router-screen/interaciton/5", { m, so, "DdiRoute" }, DdiRouteArgs { 5 });
        row("ddi watchlist", "/empty-router-screen/interaciton/5/12",
            { m, so, "DdiRoute", "DrugDrugWatchlistInteractionRoute" });
        // ":watchlistId" comes first in the table, so it also takes "drug".
        row("ddi drug by table order", "/empty-router-screen/interaciton/5/drug",
            { m, so, "DdiRoute", "DrugDrugWatchlistInteractionRoute" });
        // Nothing follows the 5, so DrugDetailsRoute opens on its default child. That child adds
        // nothing to the path, which therefore prints back unchanged.
        row("drug details opens on products", "/empty-router-screen/drug/5",
            { m, so, "DrugDetailsRoute", "DrugProductListMobileRoute" },
            DrugProductListMobileRouteArgs { 5 });
        // The %20 becomes a space in the argument and %20 again in print. The last argument is not
        // in the path and stays null.
        row("product details", "/empty-router-screen/drug/5/0%20123",
            { m, so, "DrugDetailsRoute", "DrugProductDetailsMobileRoute" },
            DrugProductDetailsMobileRouteArgs { 5, "0 123", std::nullopt });
        // The code is kept as text, since a number would lose the leading zero of 042.
        row("not found", "/empty-router-screen/product/notfound/042",
            { m, so, "DrugProductNotFoundMobileRoute" },
            DrugProductNotFoundMobileRouteArgs { "042" });
        row("external", "/empty-router-screen/product/external/042",
            { m, so, "DrugProductExternalMobileRoute" },
            DrugProductExternalMobileRouteArgs { "042" });
        row("diseases", "/empty-router-screen/diseases",
            { m, so, "DiseasesRoute", "DiseaseListRoute" });
        row("disease details", "/empty-router-screen/diseases/7",
            { m, so, "DiseasesRoute", "DiseaseDetailsRoute" });
        row("patients", "/empty-router-screen/patients",
            { m, si, "PatientsRouter", "PatientsListRoute" });
        // The 9 leads to PatientDetailsRoute, which opens on its default child,
        // PatientDetailsBody.
        row("patient details", "/empty-router-screen/patients/empty-router-page/9",
            { m, si, "PatientsRouter", "PatientDetailsRouter", "PatientDetailsRoute",
                "PatientDetailsBody" });
        row("department management",
            "/empty-router-screen/patients/empty-router-page/9/departments/3",
            { m, si, "PatientsRouter", "PatientDetailsRouter", "PatientDetailsRoute",
                "DepartmentsManagementRoute" });
        // One segment after departments, as in the row above, stays inside PatientDetailsRoute.
        // Three segments lead to a container that sits beside that route, directly under
        // PatientDetailsRouter. The comma is accepted as it is but printed as %2C, so this row
        // states its printed form.
        row("department details",
            "/empty-router-screen/patients/empty-router-page/9/departments/Cardiology/1,2/2",
            { m, si, "PatientsRouter", "PatientDetailsRouter",
                "PatientDepartmentDetailsContainer" },
            PatientDepartmentDetailsContainerArgs { 9, "Cardiology", "1,2", 2 },
            "/empty-router-screen/patients/empty-router-page/9/departments/Cardiology/1%2C2/2");
        row("watchlists", "/empty-router-screen/watchlists",
            { m, si, "WatchlistRoute", "WatchListRoute" });
        row("watchlist edit", "/empty-router-screen/watchlists/createUpdate",
            { m, si, "WatchlistRoute", "WatchlistCreateUpdateRoute" });
        row("watchlist manage", "/empty-router-screen/watchlists/manage",
            { m, si, "WatchlistRoute", "WatchlistManageViewRoute", "WatchlistManageView" });
        row("patient profile", "/empty-router-screen/createpatientprofile",
            { m, si, "CreatePatientProfileRoute" });
        row("drugs", "/empty-router-screen/drugs", { m, si, "DrugsScreenRoute", "DrugListRoute" });
        row("scan history", "/empty-router-screen/scanhistory",
            { m, si, "ProductScanHistoryRoute" });
        row("delete account", "/empty-router-screen/account", { m, si, "DeleteAccountRoute" });
        row("settings", "/empty-router-screen/settings", { m, si, "SettingsRoute" });
        // Empty segments from doubled or trailing slashes are dropped in matching, and the printed
        // path is the normal form.
        row("doubled slashes", "//empty-router-screen//search/", { m, so, "SearchRoute" }, {},
            "/empty-router-screen/search");
    }

    void everyPathParsesAndPrintsBack()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, chain);
        QFETCH(RouteArgs, args);
        QFETCH(QString, printed);

        const auto match = matchPath(appRouteTable(), path);
        // QVERIFY leaves the slot when it fails, so match is dereferenced below only if it holds a
        // route.
        QVERIFY(match);
        QCOMPARE(chainNames(*match), chain);
        const auto [leaf, params] = leafOf(*match);
        if (!args.isNone()) {
            const auto built = argsFromParams(leaf.name, params);
            QVERIFY(built);
            // The text shows the differing values when a row fails. The equality check after it is
            // still needed, since the text of a reset confirmation masks its values and would be
            // the same for different ones.
            QCOMPARE(built->text(), args.text());
            QVERIFY(*built == args);
        }
        // A route that cannot be printed gives an empty string here, which equals no row's printed
        // path.
        QCOMPARE(pathOf(*match).value_or(QString()), printed);
    }

    void unknownPathsMatchNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("unknown") << "/nowhere";
        // The confirmation needs both a uid and a token. With only u1 the path must fail, not
        // match with an empty token.
        QTest::newRow("empty parameter") << "/forgotpassword/confirm/u1";
        // Matching is all or nothing: patients is known, but the rest is not, so the match must
        // not stop at the patients page. The next row fails in the same way after the splash.
        QTest::newRow("no such patient page") << "/empty-router-screen/patients/nobody";
        QTest::newRow("too long") << "/splash/more";
    }

    void unknownPathsMatchNothing()
    {
        QFETCH(QString, path);
        QVERIFY(!matchPath(appRouteTable(), path));
    }

    void stacksOpenOnTheirFirstRoute()
    {
        const auto names = [](const QList<Route>& routes) {
            QStringList out;
            for (const auto& r : routes)
                out.append(r.name);
            return out;
        };
        // This is the stack a level opens with when no child is asked for. Each of the two holds a
        // single route.
        QCOMPARE(names(defaultStack(entryOf("NonAuthorizedRoute").children)),
            QStringList { "SignInRoute" });
        // The signed-in stack's empty path is redirected to "search".
        QCOMPARE(names(defaultStack(entryOf("AuthorizedRoute").children)),
            QStringList { "SearchRoute" });
    }

    void routesSitInTheirStacks_data()
    {
        // Both stacks are checked for each name, so a route that strays into the wrong stack fails
        // just as a missing one does. A signed-in page found in the signed-out stack could be
        // opened there without an account.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("signedOut");
        QTest::addColumn<bool>("signedIn");
        for (const char* both :
            { "SearchRoute", "DdiRoute", "DrugDetailsRoute", "DrugProductNotFoundMobileRoute",
                "DrugProductExternalMobileRoute", "DiseasesRoute" })
            QTest::newRow(both) << QString::fromUtf8(both) << true << true;
        for (const char* in :
            { "PatientsRouter", "WatchlistRoute", "CreatePatientProfileRoute", "DrugsScreenRoute",
                "ProductScanHistoryRoute", "DeleteAccountRoute", "SettingsRoute" })
            QTest::newRow(in) << QString::fromUtf8(in) << false << true;
        for (const char* out : { "SignInRoute", "ForgotPasswordRoute", "CreateAccountRoute" })
            QTest::newRow(out) << QString::fromUtf8(out) << true << false;
    }

    void routesSitInTheirStacks()
    {
        QFETCH(QString, name);
        QFETCH(bool, signedOut);
        QFETCH(bool, signedIn);
        QCOMPARE(findEntry(entryOf("NonAuthorizedRoute").children, name) != nullptr, signedOut);
        QCOMPARE(findEntry(entryOf("AuthorizedRoute").children, name) != nullptr, signedIn);
    }

    void routeValuesCarryTheirParameters()
    {
        // The disease id travels as "id" although the pattern names it "diseaseId".
        const Route disease = DiseaseDetailsRoute({ .id = 7 });
        QCOMPARE(disease.params, (PathParams { { "id", qint64(7) } }));
        // The department id stays in the arguments and is not among the path parameters.
        QCOMPARE(DepartmentsManagementRoute({ .departmentId = 3 }).params, PathParams());
        // The same goes for pateintId: the 8 is left out of the parameters, so it would not
        // survive a trip through a path.
        QCOMPARE(DrugDetailsRoute({ .drugId = 5, .pateintId = 8 }).params,
            (PathParams { { "drugId", qint64(5) } }));
        QCOMPARE(DrugProductDetailsMobileRoute({ .drugId = 5, .upc = "042" }).params,
            (PathParams { { "drugId", qint64(5) }, { "upc", QString("042") } }));
        // The two stacks share a path, so equality has to look at more than that; otherwise a
        // change from signed out to signed in could pass for no change.
        QCOMPARE(NonAuthorizedRoute().path, AuthorizedRoute().path);
        QVERIFY(!(Route(NonAuthorizedRoute()) == Route(AuthorizedRoute())));

        QCOMPARE(RouteArgs(DrugDetailsRouteArgs { 5, std::nullopt }).text(),
            QStringLiteral("DrugDetailsRouteArgs{drugId: 5, pateintId: null}"));
        // The reset link's token and user id are secrets.
        QCOMPARE(RouteArgs(ForgotPasswordConfirmationRouteArgs { "t", "u" }).text(),
            QStringLiteral("ForgotPasswordConfirmationRouteArgs{token: ***, uid: ***}"));
        // The disease ids are one text that contains a comma, printed without quotes. This form is
        // for reading and cannot be split back into fields.
        QCOMPARE(RouteArgs(PatientDepartmentDetailsContainerArgs { 1, "Heart", "1,2", 2 }).text(),
            QStringLiteral("PatientDepartmentDetailsContainerArgs{patientId: 1, "
                           "departmentName: Heart, diseaseIds: 1,2, selectedDiseaseId: 2}"));
    }

    void aRouteValuePrintsTheSamePathItIsParsedFrom()
    {
        Route drug = DrugDetailsRoute({ .drugId = 5 });
        Route outside = NonAuthorizedRoute();
        // Builds by hand the chain a match would give, from the inside out: the drug in the
        // signed-out stack, and that in the root page.
        outside.initialChildren = QList<Route> { drug };
        Route main = MainRoutePage();
        main.initialChildren = QList<Route> { outside };
        const auto path = pathOf(main);
        QCOMPARE(path.value_or(QString()), QStringLiteral("/empty-router-screen/drug/5"));
        // The path can be dereferenced here: had there been none, the comparison above would have
        // failed and left the slot.
        const auto back = matchPath(appRouteTable(), *path);
        QVERIFY(back);
        const auto [leaf, params] = leafOf(*back);
        QCOMPARE(leaf.name, QStringLiteral("DrugProductListMobileRoute"));
        // Parsing goes one level deeper than the printed chain, since DrugDetailsRoute fills in
        // its default child. The arguments are therefore rebuilt under the parent's name, not the
        // leaf's.
        QVERIFY(argsFromParams(u"DrugDetailsRoute", params) == RouteArgs(drug.args));
    }

    void parametersReadAsWholeNumbers_data()
    {
        QTest::addColumn<QVariant>("patientId"); // invalid: left out
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QVariant() << "null";
        QTest::newRow("text") << QVariant(QStringLiteral("12")) << "12";
        QTest::newRow("number unchanged") << QVariant(qint64(12)) << "12";
        QTest::newRow("negative") << QVariant(QStringLiteral("-3")) << "-3";
        QTest::newRow("letters") << QVariant(QStringLiteral("12a")) << "null";
        // This is stricter than QString::toLongLong(), which ignores surrounding blanks and takes
        // a leading plus.
        QTest::newRow("blank around") << QVariant(QStringLiteral(" 12")) << "null";
        QTest::newRow("plus") << QVariant(QStringLiteral("+12")) << "null";
        // Beyond the largest qint64, 9223372036854775807. It has to give null, not a wrapped or
        // clipped number.
        QTest::newRow("too large") << QVariant(QStringLiteral("99999999999999999999")) << "null";
        QTest::newRow("empty") << QVariant(QString()) << "null";
    }

    void parametersReadAsWholeNumbers()
    {
        QFETCH(QVariant, patientId);
        QFETCH(QString, expected);
        // The other two parameters are valid in each row, so only patientId decides the result.
        PathParams params { { "drugId", QString("5") }, { "upc", QString("042") } };
        // The branch goes by type, not by emptiness: an empty text is still inserted as a
        // parameter, while an invalid QVariant leaves the key out.
        if (patientId.metaType().id() == QMetaType::QString)
            params.insert("patientId", patientId.toString());
        else if (patientId.isValid())
            params.insert("patientId", patientId.toLongLong());
        const auto args = argsFromParams(u"DrugProductDetailsMobileRoute", params);
        // An unreadable patientId makes only that one field null; the arguments as a whole must
        // still be built.
        QVERIFY(args);
        QCOMPARE(textOf(args->as<DrugProductDetailsMobileRouteArgs>()->patientId), expected);
    }

    void pagesAreBuiltFromRecordsOrPaths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withRecord");
        QTest::addColumn<bool>("builds");

        // Disease, department and watchlist pages build nothing from path texts alone. A drug page
        // needs only the id that a path carries, and the search page needs nothing.
        QTest::newRow("disease by record") << "DiseaseDetailsRoute" << true << true;
        QTest::newRow("disease by path") << "DiseaseDetailsRoute" << false << false;
        QTest::newRow("department by record") << "DepartmentsManagementRoute" << true << true;
        QTest::newRow("department by path") << "DepartmentsManagementRoute" << false << false;
        QTest::newRow("watchlist by path") << "WatchlistRoute" << false << false;
        QTest::newRow("drug by path") << "DrugDetailsRoute" << false << true;
        QTest::newRow("search") << "SearchRoute" << false << true;
    }

    void pagesAreBuiltFromRecordsOrPaths()
    {
        QFETCH(QString, name);
        QFETCH(bool, withRecord);
        QFETCH(bool, builds);

        const auto builders = AppRouter::pageBuilders();
        QVERIFY(builders.contains(name));
        // One map serves all rows. It holds more fields than any one of the routes uses, and the
        // extra ones must not stop a route from being made.
        QVariantMap fields { { "id", 7 }, { "departmentId", 3 }, { "patientId", 4 },
            { "drugId", 5 } };
        auto route = routeFromMap(name, fields);
        QVERIFY(route);
        // A path gives texts, and no record.
        PathParams params { { "diseaseId", QString("7") }, { "departmentId", QString("3") },
            { "drugId", QString("5") } };
        if (!withRecord)
            route->args = RouteArgs();
        // With a record the builder gets the route's own parameters, otherwise the texts above.
        const auto page = builders[name](RouteData { *route, withRecord ? route->params : params });
        QCOMPARE(page.has_value(), builds);
        if (page && name != QLatin1String("SearchRoute")) {
            // A disease page gets its id under the record's name, id, and not under the pattern's
            // diseaseId. The last case is reached only for DrugDetailsRoute, because the watchlist
            // row builds no page.
            const auto field = name == QLatin1String("DiseaseDetailsRoute") ? "id"
                : name == QLatin1String("DepartmentsManagementRoute")       ? "departmentId"
                                                                            : "drugId";
            QVERIFY(page->args.properties().contains(field));
        }
    }

    void qmlFieldsMakeRouteValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QString>("text"); // empty: no route

        QTest::newRow("drug")
            << "DrugDetailsRoute" << QVariantMap { { "drugId", 5 } }
            << "DrugDetailsRoute(DrugDetailsRouteArgs{drugId: 5, pateintId: null})";
        // JavaScript numbers can arrive as doubles. 5.0 is whole and becomes 5, while the 5.5 in
        // the next row gives no route at all, not a rounded id.
        QTest::newRow("drug with patient")
            << "DrugDetailsRoute" << QVariantMap { { "drugId", 5.0 }, { "pateintId", 2 } }
            << "DrugDetailsRoute(DrugDetailsRouteArgs{drugId: 5, pateintId: 2})";
        QTest::newRow("fraction") << "DrugDetailsRoute" << QVariantMap { { "drugId", 5.5 } } << "";
        // A field has to be a number already, unlike a path parameter, which is read from text.
        QTest::newRow("text for number") << "DdiRoute" << QVariantMap { { "drugId", "5" } } << "";
        // A required field that is left out gives no route, whereas a missing pateintId merely
        // reads as null.
        QTest::newRow("missing field") << "DdiRoute" << QVariantMap {} << "";
        QTest::newRow("plain") << "SearchRoute" << QVariantMap {} << "SearchRoute()";
        QTest::newRow("unknown") << "NoSuchRoute" << QVariantMap {} << "";
    }

    void qmlFieldsMakeRouteValues()
    {
        QFETCH(QString, name);
        QFETCH(QVariantMap, fields);
        QFETCH(QString, text);
        const auto route = routeFromMap(name, fields);
        // An empty text can stand for no route, because a real route's text contains its name.
        QCOMPARE(route ? route->text() : QString(), text);
    }
};

ZQV_GUILESS_TEST_MAIN(RouteTableTest)
#include "route_table_test.moc"
