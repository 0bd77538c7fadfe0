#pragma once

#include "support/fixture_server.h"
#include "support/loopback_world.h"
#include "support/qml_fault_guard.h"
#include "support/test_main.h"

#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace zqv {
struct Runtime;
class StackRouter;
class AuthBloc;
} // namespace zqv

namespace zqv::test {

/// The whole application, started as main() starts it (App.qml, the real router, the
/// locator's real entries), against the sample world on loopback, in an offscreen window:
/// what a click-through drives. Every request reaches the world through the recording
/// fixture server, where a test may hold an answer back or give another one. One start per process
/// (the service locator lives for the run), so a test's cases go on from one another on the same
/// window.
///
/// The waits poll the event loop up to a generous patience and return whether what they
/// wait for came; a failed step says why with qWarning. Use them as
/// `QVERIFY(app.click("loginButton"))`. Start it with ZQV_START_APP in initTestCase, and
/// give the test its main() with ZQV_APP_SESSION_MAIN.
class AppSession {
public:
    /// Patience of every wait, in milliseconds: a loaded machine may be slow, a fault never
    /// ends.
    static constexpr int patience = 30000;

    AppSession();
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    /// Starts the sample back end and the application; waits for the sign-in page.
    /// Empty on success, else why not; a text starting with "skip: " means this machine has
    /// no secret service (the start-up needs one). `beforeTheStart` runs once the back end
    /// answers and the application is named (its data folder known), before it starts.
    QString start(const std::function<void()>& beforeTheStart = {});

    FixtureServer& server() { return m_world.server; }
    const FixtureServer& server() const { return m_world.server; }
    /// The sample world's back end: its world as the requests have left it.
    sample::SampleBackend& backend() { return m_world.backend; }
    sample::SampleWorld& world() { return m_world.world(); }
    /// What the sample world answers to `request` (for an answer a test held back).
    FixtureResponse worldAnswer(const RecordedRequest& request) const
    {
        return m_world.answer(request);
    }
    QQuickWindow* window() const { return m_window; }
    AuthBloc* authBloc() const;

    /// The sample account of the user type ("Patient", "Doctor", ...); empty when none.
    sample::SampleSignIn account(const QString& userType) const
    {
        return m_world.account(userType);
    }

    /// Signs in through the sign-in form and waits for the signed-in stack to settle; a
    /// patient's disclaimer is closed with its button.
    bool signIn(const QString& userType);
    bool signIn(const sample::SampleSignIn& account);
    /// Goes back (the bar's back button) to a page with the drawer and signs out through it;
    /// waits for the sign-in page.
    bool signOut();
    /// Starts as `userType` on the search page, from wherever the case before left the
    /// application: a sign-in, or "Continue as Guest" for "Guest".
    bool enterAs(const QString& userType);

    /// The root router's stack (signed-out, signed-in, splash...).
    StackRouter* mainRouter() const;
    /// The router of the page on the main stack (the signed-in or signed-out stack).
    StackRouter* innerRouter() const;
    /// The names of the top pages from the main stack down to the innermost nested router.
    QStringList topChain() const;
    /// The innermost top page's name.
    QString topRoute() const { return topChain().value(topChain().size() - 1); }
    /// Waits until the innermost top page is `routeName` and no stack moves.
    bool waitForTop(const QString& routeName);
    /// Waits until `routeName` is the top page of some router of the chain.
    bool waitForRoute(const QString& routeName);
    /// Waits until no router view's stack is in a transition.
    bool settle();
    /// Scrolls the nearest flickable above `item` until the item is in its upper third, as a
    /// user scrolls to it; false without an item.
    bool bringIntoView(QQuickItem* item);
    /// Goes back with the bar's back button, page by page (at most four), until `routeName`
    /// is the innermost top page.
    bool backTo(const QString& routeName);

    /// The first visible item called `name`, or null.
    QQuickItem* shown(const QString& name) const;
    /// The visible items made from the QML type `type` (its name, e.g. "ZQVButton").
    QList<QQuickItem*> shownOfType(const char* type) const;
    /// The first visible item whose `text` property is `text`, or null.
    QQuickItem* shownWithText(const QString& text) const;
    bool waitForShown(const QString& name);
    bool waitForGone(const QString& name);
    bool waitForText(const QString& text);

    /// A left click in the middle of the item (which must be visible).
    bool click(const QString& name);
    bool click(QQuickItem* item);
    bool clickText(const QString& text);
    /// Gives the field (an item called `name`, or the input in its `field` property) the
    /// focus, clears it and types `text` key by key, as a user does.
    bool typeInto(const QString& name, const QString& text);
    /// As above, into a field that reshapes what is typed: waits until it holds `expected`.
    bool typeInto(const QString& name, const QString& text, const QString& expected);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    /// Opens the drawer with the bar's leading button; null when none opens.
    QObject* openTheDrawer();
    /// Opens the drawer and taps its entry labelled `label` (its translation key or text).
    bool chooseInDrawer(const QString& label);

    /// The open popup (dialog, sheet, drawer) made from the QML type `type`, or null.
    QObject* openPopup(const char* type) const;
    bool waitForPopup(const char* type);
    /// The content item of the open popup of `type`, or null.
    QQuickItem* popupContent(const char* type) const;

    /// Resizes the window; any size goes (the window's minimum is dropped), so that the
    /// phone widths can be tried.
    void resize(int width, int height);
    /// Grabs the window; when ZQV_SCREENSHOT_DIR is set, also writes <name>.png there.
    QImage shot(const QString& name);

    /// The errors shown to the user so far (their texts).
    QStringList errorsShown() const;

private:
    void windowMade(QObject* object);

    // Made when the application starts, over Qt Test's own message handler.
    std::optional<QmlFaultGuard> m_qmlFaults;
    LoopbackWorld m_world;
    std::unique_ptr<Runtime> m_runtime;
    std::optional<QCoro::Task<void>> m_started;
    QQuickWindow* m_window = nullptr;
    std::unique_ptr<QSignalSpy> m_errors;
    std::unique_ptr<QSignalSpy> m_disclaimers;
    std::unique_ptr<QObject> m_context;
};

/// Runs the program with a throw-away home and a private secret service, then the test
/// class `TestClass` (default-constructible, holding an AppSession) offscreen.
int runAppSessionTest(int argc, char** argv, QObject* (*makeTest)());

} // namespace zqv::test

/// Starts the session in initTestCase: skips the test where the machine has no secret
/// service, fails it where the application does not start.
#define ZQV_START_APP(session, ...)                                                                \
    do {                                                                                           \
        const QString zqvWhy = (session).start(__VA_ARGS__);                                       \
        if (zqvWhy.startsWith(QLatin1String("skip: ")))                                            \
            QSKIP(qPrintable(zqvWhy));                                                             \
        QVERIFY2(zqvWhy.isEmpty(), qPrintable(zqvWhy));                                            \
    } while (false)

#define ZQV_APP_SESSION_MAIN(TestClass)                                                            \
    ZQV_TEST_MAIN_FUNCTION(int argc, char** argv)                                                  \
    {                                                                                              \
        return zqv::test::runAppSessionTest(                                                       \
            argc, argv, []() -> QObject* { return new TestClass; });                               \
    }
