// The application started as main() starts it, App.qml and all, against the sample back end
// on loopback, for a user coming back after the session lapsed: the splash while the
// stored sign-in is checked, then the sign-in stack, then the signed-in stack for a patient
// and for a clinician. One start per process (the service locator lives for the run), so
// the cases below run in order on the same window.
//
// The process runs with a throw-away home and a private secret service (PrivateSession):
// the start-up opens its own preferences, database and keyring entries, as it does for a
// user, without touching the user's.
#include "core/di/app_container.h"
#include "core/di/modules/record_store_module.h"
#include "core/network/http_client.h"
#include "core/services/keychain_secure_store.h"
#include "core/services/record_store_service.h"
#include "core/services/secure_store.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/auth/applications/blocs/auth/auth_storage.h"
#include "main.h"
#include "router/app_router.h"
#include "router/stack_router.h"
#include "support/await_task.h"
#include "support/fixture_server.h"
#include "support/private_session.h"
#include "support/sample_backend.h"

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

/// Every item below the window's root, dialogs and pages off screen included.
void walkItems(QQuickItem* item, const std::function<void(QQuickItem*)>& visit)
{
    visit(item);
    for (QQuickItem* child : item->childItems())
        walkItems(child, visit);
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

/// No page moves: every router view's stack has finished its transition.
bool stacksSettled(QQuickWindow* window)
{
    bool busy = false;
    walkItems(window->contentItem(), [&](QQuickItem* item) {
        if (item->objectName() == QLatin1String("routerStack") && item->property("busy").toBool())
            busy = true;
    });
    return !busy;
}

/// The first visible item made from the QML type `type`, or null.
QQuickItem* findShownOfType(QQuickItem* root, const char* type)
{
    QQuickItem* found = nullptr;
    walkItems(root, [&](QQuickItem* item) {
        if (!found && item->isVisible()
            && QByteArray(item->metaObject()->className()).startsWith(type))
            found = item;
    });
    return found;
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
    FixtureServer m_server;
    SampleBackend m_backend { m_server };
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
        QTRY_VERIFY_WITH_TIMEOUT(stacksSettled(m_window), patience);
    }

    void signIn(const SampleSignIn& account)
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
        QTRY_VERIFY_WITH_TIMEOUT(stacksSettled(m_window), patience);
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

    SampleSignIn account(const QString& userType) const
    {
        for (const SampleSignIn& signIn : m_backend.signIns())
            if (signIn.userType == userType)
                return signIn;
        return {};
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
        QVERIFY(m_server.start());
        m_backend.install();

        // As runApplication does, up to the event loop; the lapsed session is stored where
        // the named application keeps its data.
        nameApplication();
        {
            const SampleSignIn patient = account(QStringLiteral("Patient"));
            auto records = std::make_shared<RecordStoreService>(StoreRef::main(),
                awaitTask(RecordStoreModule::provideDb(QStringLiteral("zqv.db"))));
            AuthStorage storage(std::make_shared<KeychainSecureStore>(), records);
            awaitTask(storage.storeAuth(AuthResult {
                lapsedAccessToken, lapsedRefreshToken, User { .pk = 1, .email = patient.email } }));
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

    void aPatientSignsIn()
    {
        const SampleSignIn patient = account(QStringLiteral("Patient"));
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
        clickItem(findShownOfType(dialogItem, "ZQVDialogCloseButton"),
            QStringLiteral("the disclaimer's button"));
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(!openDialog(m_window, "DisclaimerDialog"), patience);
        QCOMPARE(m_errors->size(), 0);
    }

    void aClinicianSignsInAfterTheSignOut()
    {
        authBloc()->add(AuthLogoutRequested {});
        waitForSignInScreen();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(!storedAccessToken(), patience);

        const SampleSignIn clinician = account(QStringLiteral("Doctor"));
        QVERIFY(!clinician.email.isEmpty());
        signIn(clinician);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(signedInType(), QStringLiteral("Doctor"));
        QCOMPARE(m_mainRoutes,
            (QStringList { "SplashRoute", "NonAuthorizedRoute", "AuthorizedRoute",
                "NonAuthorizedRoute", "AuthorizedRoute" }));
        QCOMPARE(m_disclaimers->size(), 1); // not for a clinician
        QCOMPARE(m_errors->size(), 0);
    }

    void cleanupTestCase()
    {
        m_runtime.reset();
    }
};

int main(int argc, char** argv)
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
