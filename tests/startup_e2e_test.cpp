// The application started as main() starts it, App.qml and all, against the sample world
// on loopback, for a user coming back after the session lapsed: the splash while the
// stored sign-in is checked, then the sign-in stack, then the signed-in stack for a patient
// and for a clinician. One start per process (the service locator lives for the run), so
// the cases below run in order on the same window.
//
// The process runs with a throw-away home and a private secret service (PrivateSession):
// the start-up opens its own preferences, database and keyring entries, as it does for a
// user, without touching the user's.
#include "core/blocs/environment/environment_bloc.h"
#include "core/di/app_container.h"
#include "core/di/modules/record_store_module.h"
#include "core/network/http_client.h"
#include "core/services/keychain_secure_store.h"
#include "core/services/package_info.h"
#include "core/services/record_store_service.h"
#include "core/services/secure_store.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/auth/applications/blocs/auth/auth_storage.h"
#include "main.h"
#include "router/app_router.h"
#include "router/stack_router.h"
#include "support/all_routes.h"
#include "support/await_task.h"
#include "support/loopback_world.h"
#include "support/private_session.h"
#include "support/shell_items.h"
#include "support/test_main.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <functional>

using namespace zqv;
using namespace zqv::test;

namespace {

constexpr int patience = 30000; // ms; a loaded machine may be slow, a fault never ends

// The stored session of the returning user: an access token that expired long ago (its
// payload is {"exp":1}) and a refresh token the back end does not know (any more).
const QString lapsedAccessToken = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJleHAiOjF9.c2ln");
const QString lapsedRefreshToken = QStringLiteral("refresh-from-last-year");

QString topName(const StackRouter* router)
{
    return router && !router->pages().isEmpty() ? router->pages().last()->name() : QString();
}

/// The first visible item called `name`, or null.
QQuickItem* findShown(QQuickWindow* window, const QString& name)
{
    QQuickItem* found = nullptr;
    walkItems(window->contentItem(), [&](QQuickItem* item) {
        if (!found && item->objectName() == name && item->isVisible())
            found = item;
    });
    return found;
}

/// Whether a page of the route is on screen: the visible host RouterView made for it.
bool pageShown(QQuickWindow* window, const QString& routeName)
{
    bool shown = false;
    walkItems(window->contentItem(), [&](QQuickItem* item) {
        const auto* page = item->property("page").value<RoutePage*>();
        if (page && page->name() == routeName && item->isVisible())
            shown = true;
    });
    return shown;
}

/// The open dialog made from the QML type `type` (a popup, not an item), or null.
QObject* openDialog(QQuickWindow* window, const char* type)
{
    for (QObject* object : window->findChildren<QObject*>()) {
        if (QByteArray(object->metaObject()->className()).startsWith(type)
            && object->property("opened").toBool())
            return object;
    }
    return nullptr;
}

bool signedInAs(const AuthBloc* bloc, const QString& email)
{
    const auto* state = std::get_if<AuthAuthenticated>(&bloc->state());
    return state && state->user.email == email;
}

} // namespace

class StartupE2eTest : public QObject {
    Q_OBJECT

public:
    explicit StartupE2eTest(QString missingService)
        : m_missingService(std::move(missingService))
    {
    }

private:
    QString m_missingService;
    LoopbackWorld m_world;
    FixtureServer& m_server = m_world.server;
    std::unique_ptr<Runtime> m_runtime;
    std::optional<QCoro::Task<void>> m_started;
    QQuickWindow* m_window = nullptr;
    /// The main stack's top route when the window was made, then at every change.
    QStringList m_mainRoutes;
    bool m_splashLogoAtCreation = false;
    std::unique_ptr<QSignalSpy> m_errors;
    std::unique_ptr<QSignalSpy> m_disclaimers;

    StackRouter* mainRouter() const { return m_runtime->root->router()->mainRouter(); }
    StackRouter* innerRouter() const
    {
        const auto pages = mainRouter()->pages();
        return pages.isEmpty() ? nullptr : pages.first()->childRouter();
    }
    AuthBloc* authBloc() const { return m_runtime->root->authBloc(); }

    void windowMade(QObject* object)
    {
        m_window = qobject_cast<QQuickWindow*>(object);
        if (!m_window || !m_runtime->root)
            return; // the start-up error window: the first case says why
        // What the window holds before the event loop has run once: the state of the start.
        m_mainRoutes.append(topName(mainRouter()));
        m_splashLogoAtCreation = findShown(m_window, QStringLiteral("splashLogo")) != nullptr;
        connect(mainRouter(), &StackRouter::stackChanged, this,
            [this] { m_mainRoutes.append(topName(mainRouter())); });
        m_errors = std::make_unique<QSignalSpy>(m_runtime->root.get(), &ZQVApp::errorRaised);
        m_disclaimers
            = std::make_unique<QSignalSpy>(m_runtime->root.get(), &ZQVApp::disclaimerRequested);
        // The build's origins are placeholders; the environment holder has just set the
        // production one. Nothing was sent yet (the check of the stored sign-in waits for the
        // keyring): from here on, ours.
        AppContainer::locator().get<HttpClient>()->setBaseUrl(m_server.baseUrl());
    }

    void type(const QString& fieldName, const QString& text)
    {
        QObject* field = findShown(m_window, fieldName);
        QVERIFY2(field, qPrintable(fieldName + QStringLiteral(" is not shown")));
        auto* input = field->property("field").value<QQuickItem*>();
        QVERIFY(input);
        input->forceActiveFocus();
        QTRY_VERIFY_WITH_TIMEOUT(input->hasActiveFocus(), patience);
        for (const QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
        QTRY_COMPARE_WITH_TIMEOUT(input->property("text").toString(), text, patience);
    }

    void click(const QString& name) { clickItem(findShown(m_window, name), name); }

    void clickItem(QQuickItem* item, const QString& what)
    {
        QVERIFY2(item, qPrintable(what + QStringLiteral(" is not shown")));
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    }

    void waitForSignInScreen()
    {
        QTRY_COMPARE_WITH_TIMEOUT(
            topName(mainRouter()), QStringLiteral("NonAuthorizedRoute"), patience);
        QCOMPARE(topName(innerRouter()), QStringLiteral("SignInRoute"));
        QTRY_VERIFY_WITH_TIMEOUT(findShown(m_window, QStringLiteral("emailField"))
                && findShown(m_window, QStringLiteral("passwordField"))
                && findShown(m_window, QStringLiteral("loginButton")),
            patience);
        QTRY_VERIFY_WITH_TIMEOUT(stacksSettled(m_window->contentItem()), patience);
    }

    void signIn(const sample::SampleSignIn& account)
    {
        type(QStringLiteral("emailField"), account.email);
        type(QStringLiteral("passwordField"), account.password);
        click(QStringLiteral("loginButton"));
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(signedInAs(authBloc(), account.email), patience);
        QTRY_COMPARE_WITH_TIMEOUT(
            topName(mainRouter()), QStringLiteral("AuthorizedRoute"), patience);
        QTRY_VERIFY_WITH_TIMEOUT(pageShown(m_window, QStringLiteral("AuthorizedRoute")), patience);
        QTRY_VERIFY_WITH_TIMEOUT(stacksSettled(m_window->contentItem()), patience);
        // The signed-out stack is gone, not merely covered.
        QVERIFY(!pageShown(m_window, QStringLiteral("NonAuthorizedRoute")));
        QVERIFY(!findShown(m_window, QStringLiteral("loginButton")));
    }

    QString signedInType() const
    {
        const auto* state = std::get_if<AuthAuthenticated>(&authBloc()->state());
        return state ? state->account.userType : QString();
    }

    static std::optional<QString> storedAccessToken()
    {
        KeychainSecureStore keyring;
        return awaitTask(keyring.read(QString::fromLatin1(AuthStorage::accessTokenKey)));
    }

    /// Opens the drawer of the page on top with its bar's menu button; null when none opens.
    QObject* openTheDrawer()
    {
        QObject* drawer = nullptr;
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(stacksSettled(m_window->contentItem()), patience);
            click(QStringLiteral("leadingButton"));
            QTRY_VERIFY_WITH_TIMEOUT(openDrawer(m_window->contentItem()), patience);
            drawer = openDrawer(m_window->contentItem());
            QTRY_COMPARE_WITH_TIMEOUT(drawer->property("position").toDouble(), 1.0, patience);
        }();
        return drawer;
    }

    void choose(QObject* drawer, const QString& label)
    {
        clickItem(drawerTile(drawer, label), label);
    }

    /// The drawer's footer: the user's name, the version of this build and, off production,
    /// the environment line.
    void checkFooter(QObject* drawer, const QString& environmentLine)
    {
        auto* content = drawer->property("contentItem").value<QQuickItem*>();
        QTRY_VERIFY_WITH_TIMEOUT(shownNamed(content, QStringLiteral("versionLine")), patience);
        const PackageInfo build = BuildPackageInfoSource::compiledIn();
        QTRY_COMPARE_WITH_TIMEOUT(
            shownNamed(content, QStringLiteral("versionLine"))->property("text").toString(),
            QStringLiteral("Version: %1 (%2)").arg(build.version, build.buildNumber), patience);
        QVERIFY(shownNamed(content, QStringLiteral("nameRow")));
        QQuickItem* line = shownNamed(content, QStringLiteral("environmentLine"));
        if (environmentLine.isEmpty())
            QVERIFY(!line);
        else
            QTRY_COMPARE_WITH_TIMEOUT(
                shownNamed(content, QStringLiteral("environmentLine"))->property("text").toString(),
                environmentLine, patience);
    }

    /// Selects an environment as the sign-in page's hidden dialog does, then points the
    /// client back at the sample world.
    void selectEnvironment(const QString& type)
    {
        EnvironmentBloc* bloc = m_runtime->root->environmentBloc();
        QVERIFY(bloc->send(QStringLiteral("environmentSet"), { { "env", type } }));
        QTRY_COMPARE_WITH_TIMEOUT(
            bloc->stateValue().toMap().value("environment").toMap().value("type").toString(), type,
            patience);
        AppContainer::locator().get<HttpClient>()->setBaseUrl(m_server.baseUrl());
    }

    void signOutThroughTheDrawer()
    {
        QObject* drawer = openTheDrawer();
        if (!drawer)
            return;
        choose(drawer, QStringLiteral("drawer.logout"));
        waitForSignInScreen();
        QTRY_VERIFY_WITH_TIMEOUT(!storedAccessToken(), patience);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!m_missingService.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no private secret service: ") + m_missingService));
        try {
            KeychainSecureStore probe(QStringLiteral("zqv-e2e-probe"));
            awaitTask(probe.write(QStringLiteral("probe"), QStringLiteral("1")));
        } catch (const SecureStoreError& e) {
            QSKIP(qPrintable(QStringLiteral("no secret service could be started: ") + e.what()));
        }
        QVERIFY(m_world.start());

        // As runApplication does, up to the event loop; the lapsed session is stored where
        // the named application keeps its data.
        nameApplication();
        {
            const sample::SampleSignIn patient = m_world.account(QStringLiteral("Patient"));
            const sample::json::object* own = m_world.world().accountByEmail(patient.email);
            QVERIFY(own);
            auto records = std::make_shared<RecordStoreService>(StoreRef::main(),
                awaitTask(RecordStoreModule::provideDb(QStringLiteral("zqv.db"))));
            AuthStorage storage(std::make_shared<KeychainSecureStore>(), records);
            awaitTask(storage.storeAuth(AuthResult { lapsedAccessToken, lapsedRefreshToken,
                User { .pk = sample::idOf(*own), .email = patient.email } }));
        }
        prepareInterface();
        m_runtime = std::make_unique<Runtime>();
        connect(&m_runtime->engine, &QQmlApplicationEngine::objectCreated, this,
            [this](QObject* object, const QUrl&) { windowMade(object); });
        m_started.emplace(startUp(*m_runtime, std::nullopt));
    }

    // Every case after the first goes on from the window the first one waited for.
    void init()
    {
        if (QByteArray(QTest::currentTestFunction()) != "startsOnTheSplash")
            QVERIFY2(m_window && m_runtime->root, "the application did not start");
    }

    void startsOnTheSplash()
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_window, patience);
        QVERIFY2(m_runtime->root, "the start-up failed: its error window shows");
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->minimumSize(), QSize(470, 470));
        // The stored sign-in is being checked when the window is made: the splash shows.
        QCOMPARE(m_mainRoutes.value(0), QStringLiteral("SplashRoute"));
        QVERIFY(m_splashLogoAtCreation);
    }

    void thenShowsTheSignInStack()
    {
        waitForSignInScreen();
        if (QTest::currentTestFailed())
            return;
        // Straight from the splash to signing in: the lapsed session was tried once with the
        // back end, refused and forgotten.
        QCOMPARE(m_mainRoutes, (QStringList { "SplashRoute", "NonAuthorizedRoute" }));
        QVERIFY(std::holds_alternative<AuthUnauthenticated>(authBloc()->state()));
        const auto refreshes = m_server.requestsTo(QStringLiteral("/api/v1/auth/token/refresh/"));
        QCOMPARE(refreshes.size(), 1);
        const boost::json::value body = refreshes.first().json();
        QCOMPARE(QString::fromStdString(std::string(body.as_object().at("refresh").as_string())),
            lapsedRefreshToken);
        QTRY_VERIFY_WITH_TIMEOUT(!storedAccessToken(), patience);
        QVERIFY(!findShown(m_window, QStringLiteral("splashLogo")));
        QVERIFY(findShown(m_window, QStringLiteral("createAccountButton")));
        QVERIFY(findShown(m_window, QStringLiteral("forgotPasswordButton")));
        QCOMPARE(m_errors->size(), 0);
    }

    // A tap anywhere outside the focused field puts the keyboard away: the field gives up
    // its focus. A tap on the field keeps it.
    void tapsOutsideTheFieldPutTheKeyboardAway()
    {
        auto* input = findShown(m_window, QStringLiteral("emailField"))
                          ->property("field")
                          .value<QQuickItem*>();
        QVERIFY(input);
        input->forceActiveFocus();
        QTRY_VERIFY_WITH_TIMEOUT(input->hasActiveFocus(), patience);
        clickItem(input, QStringLiteral("the e-mail field"));
        QVERIFY(input->hasActiveFocus());
        // The page's empty margin, on top of which the page host lies.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, QPoint(4, m_window->height() / 2));
        QTRY_VERIFY_WITH_TIMEOUT(!input->hasActiveFocus(), patience);
    }

    void aPatientSignsIn()
    {
        const sample::SampleSignIn patient = m_world.account(QStringLiteral("Patient"));
        QVERIFY(!patient.email.isEmpty());
        signIn(patient);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(signedInType(), QStringLiteral("Patient"));

        // The sign-in went into the keyring, where the next start finds it.
        const std::optional<QString> stored = storedAccessToken();
        QVERIFY(stored && *stored != lapsedAccessToken && !stored->isEmpty());

        // A patient signing in is shown the disclaimer once; its button closes it.
        QTRY_COMPARE_WITH_TIMEOUT(m_disclaimers->size(), 1, patience);
        QTRY_VERIFY_WITH_TIMEOUT(openDialog(m_window, "DisclaimerDialog"), patience);
        auto* dialogItem = openDialog(m_window, "DisclaimerDialog")
                               ->property("contentItem")
                               .value<QQuickItem*>();
        QVERIFY(dialogItem);
        clickItem(shownOfType(dialogItem, "ZQVDialogCloseButton").value(0),
            QStringLiteral("the disclaimer's button"));
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(!openDialog(m_window, "DisclaimerDialog"), patience);
        QCOMPARE(m_errors->size(), 0);
    }

    // Every signed-in page can be left: the search page's bar opens the drawer, whose entries
    // replace the page; the settings page (which no entry leads to) has the same drawer;
    // the report preview goes back; and the drawer signs out.
    void thePatientGoesWhereTheDrawerLeads()
    {
        QCOMPARE(topName(innerRouter()), QStringLiteral("SearchRoute"));
        // The disclaimer has gone: its closing no longer covers the page.
        QTRY_VERIFY_WITH_TIMEOUT(
            std::ranges::none_of(m_window->findChildren<QObject*>(),
                [](const QObject* o) {
                    return QByteArray(o->metaObject()->className()).startsWith("DisclaimerDialog")
                        && o->property("visible").toBool();
                }),
            patience);
        QObject* drawer = openTheDrawer();
        QVERIFY(drawer);
        const QStringList entries { "drawer.home", "drawer.disease", "drawer.drugs", "SCAN HISTORY",
            "drawer.watchlists", "ACCOUNT", "drawer.logout" };
        QCOMPARE(drawerLabels(drawer), entries);
        checkFooter(drawer, QString());
        if (QTest::currentTestFailed())
            return;

        choose(drawer, QStringLiteral("ACCOUNT"));
        QTRY_COMPARE_WITH_TIMEOUT(
            topName(innerRouter()), QStringLiteral("DeleteAccountRoute"), patience);
        QCOMPARE(innerRouter()->pages().size(), 1); // replaced, not pushed
        QTRY_VERIFY_WITH_TIMEOUT(
            findShown(m_window, QStringLiteral("deleteAccountButton")), patience);
        drawer = openTheDrawer();
        QVERIFY(drawer);
        QCOMPARE(selectedTiles(drawer), QStringList { "ACCOUNT" });

        // The watchlists of the patient's own record.
        choose(drawer, QStringLiteral("drawer.watchlists"));
        QTRY_COMPARE_WITH_TIMEOUT(
            topName(innerRouter()), QStringLiteral("WatchlistRoute"), patience);
        const auto* state = std::get_if<AuthAuthenticated>(&authBloc()->state());
        QVERIFY(state && state->account.patientId());
        QCOMPARE(
            pathValueInt(innerRouter()->pages().last()->params().value("patientId")).value_or(-1),
            *state->account.patientId());

        innerRouter()->push(SettingsRoute());
        QTRY_VERIFY_WITH_TIMEOUT(pageShown(m_window, QStringLiteral("SettingsRoute")), patience);
        drawer = openTheDrawer();
        QVERIFY(drawer);
        QCOMPARE(drawerLabels(drawer), entries);
        selectEnvironment(QStringLiteral("demo"));
        checkFooter(drawer, QStringLiteral("Environment: Demo"));
        selectEnvironment(QStringLiteral("production"));
        checkFooter(drawer, QString());
        if (QTest::currentTestFailed())
            return;
        choose(drawer, QStringLiteral("drawer.disease"));
        QTRY_COMPARE_WITH_TIMEOUT(
            topName(innerRouter()), QStringLiteral("DiseasesRoute"), patience);
        QCOMPARE(innerRouter()->pages().size(), 2);

        mainRouter()->push(PdfPreviewRoute());
        QTRY_VERIFY_WITH_TIMEOUT(pageShown(m_window, QStringLiteral("PdfPreviewRoute")), patience);
        QTRY_VERIFY_WITH_TIMEOUT(stacksSettled(m_window->contentItem()), patience);
        click(QStringLiteral("leadingButton"));
        QTRY_COMPARE_WITH_TIMEOUT(
            topName(mainRouter()), QStringLiteral("AuthorizedRoute"), patience);
        QCOMPARE(topName(innerRouter()), QStringLiteral("DiseasesRoute"));

        signOutThroughTheDrawer();
        QCOMPARE(m_errors->size(), 0);
    }

    void aClinicianSignsInAfterTheSignOut()
    {
        if (!std::holds_alternative<AuthUnauthenticated>(authBloc()->state()))
            authBloc()->add(AuthLogoutRequested {});
        waitForSignInScreen();
        if (QTest::currentTestFailed())
            return;
        const sample::SampleSignIn clinician = m_world.account(QStringLiteral("Doctor"));
        QVERIFY(!clinician.email.isEmpty());
        signIn(clinician);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(signedInType(), QStringLiteral("Doctor"));
        QCOMPARE(m_mainRoutes,
            (QStringList { "SplashRoute", "NonAuthorizedRoute", "AuthorizedRoute",
                "PdfPreviewRoute", "AuthorizedRoute", "NonAuthorizedRoute", "AuthorizedRoute" }));
        QCOMPARE(m_disclaimers->size(), 1); // not for a clinician
        QCOMPARE(m_errors->size(), 0);
    }

    // A clinician's drawer leads to the patient list, not to watchlists; its account page
    // and its sign-out work as the patient's.
    void theClinicianGoesWhereTheDrawerLeads()
    {
        QObject* drawer = openTheDrawer();
        QVERIFY(drawer);
        QCOMPARE(drawerLabels(drawer),
            (QStringList { "drawer.patient", "drawer.disease", "drawer.drugs", "SCAN HISTORY",
                "ACCOUNT", "drawer.logout" }));
        checkFooter(drawer, QString());
        choose(drawer, QStringLiteral("drawer.patient"));
        QTRY_COMPARE_WITH_TIMEOUT(
            topName(innerRouter()), QStringLiteral("PatientsRouter"), patience);
        drawer = openTheDrawer();
        QVERIFY(drawer);
        QCOMPARE(selectedTiles(drawer), QStringList { "drawer.patient" });
        choose(drawer, QStringLiteral("ACCOUNT"));
        QTRY_VERIFY_WITH_TIMEOUT(
            findShown(m_window, QStringLiteral("deleteAccountButton")), patience);
        signOutThroughTheDrawer();
        QCOMPARE(m_errors->size(), 0);
    }

    void cleanupTestCase()
    {
        if (m_runtime && m_window)
            unloadShell(*m_window);
        m_runtime.reset();
    }
};

ZQV_TEST_MAIN_FUNCTION(int argc, char** argv)
{
    // Before anything reads the home or the session bus.
    PrivateSession session(argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    StartupE2eTest test(session.missingService());
    return QTest::qExec(&test, argc, argv);
}

#include "startup_e2e_test.moc"
