/*
 * Drives the real application in one process against a sample back end, as a user would with mouse
 * and keys. start() brings up the fixture server and the runtime, and windowMade() then points the
 * HTTP client at that server. The later steps act on the window it stores, so start() must have
 * returned an empty string before them. Actions such as click(), typeInto() and signIn() poll the
 * live item tree and router stacks through waitFor(), then mostly settle() so that the next input
 * does not land in a transition. Failures come back as false with a warning, which lets steps be
 * chained with &&.
 */
#include "support/app_session.h"

#include "app.h"
#include "core/di/app_container.h"
#include "core/network/http_client.h"
#include "core/services/keychain_secure_store.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "main.h"
#include "router/app_router.h"
#include "router/stack_router.h"
#include "support/await_task.h"
#include "support/fast_animations.h"
#include "support/private_session.h"
#include "support/shell_items.h"

#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <algorithm>
#include <functional>

namespace zqv::test {

namespace {

// Polls while events are processed, so the condition may itself do work, as the scrolling in
// bringIntoView() does. It must stand being called many times. A condition that already holds
// returns at once; running out of patience logs the reason and yields false.
bool waitFor(const std::function<bool()>& condition, const QString& what)
{
    if (QTest::qWaitFor(condition, AppSession::patience))
        return true;
    qWarning("AppSession: %s", qPrintable(what));
    return false;
}

QString topName(const StackRouter* router)
{
    return router && !router->pages().isEmpty() ? router->pages().last()->name() : QString();
}

} // namespace

AppSession::AppSession() = default;

// The shell is unloaded while its window and engine still exist. Resetting the runtime here, in
// the body, ends it before the destructors of the members run, so the server and the signal spies
// outlive it.
AppSession::~AppSession()
{
    if (m_runtime && m_window)
        unloadShell(*m_window);
    m_runtime.reset();
}

// Returns an empty string on success, otherwise the reason for stopping. The hook runs once the
// server listens and the application is named, but before the interface and the runtime are made,
// so what it stores is there for the start-up to find.
QString AppSession::start(const std::function<void()>& beforeTheStart)
{
    // A trial write shows whether the keyring answers before anything is started. Its failure is
    // reported with the prefix "skip: ", which sets a machine without a secret service apart from
    // a real failure.
    try {
        KeychainSecureStore probe(QStringLiteral("zqv-app-session-probe"));
        awaitTask(probe.write(QStringLiteral("probe"), QStringLiteral("1")));
    } catch (const SecureStoreError& e) {
        return QStringLiteral("skip: no secret service could be started: ") + e.what();
    }
    m_qmlFaults.emplace();
    if (!m_world.start())
        return QStringLiteral("the fixture server did not start");

    nameApplication();
    if (beforeTheStart)
        beforeTheStart();
    prepareInterface();
    m_runtime = std::make_unique<Runtime>();
    m_context = std::make_unique<QObject>();
    // Connected before startUp(), or the creation of the window could be missed. The context
    // object is the receiver, so destroying it also cuts the connection to this session.
    QObject::connect(&m_runtime->engine, &QQmlApplicationEngine::objectCreated, m_context.get(),
        [this](QObject* object, const QUrl&) { windowMade(object); });
    m_started.emplace(startUp(*m_runtime, std::nullopt));
    // If the engine could not create its object it reports null, m_window stays null and this wait
    // runs out.
    if (!waitFor([this] { return m_window != nullptr; }, QStringLiteral("no window was made")))
        return QStringLiteral("the application made no window");
    // A window without a root is the error window, for which windowMade() sets up neither the
    // spies nor the server's address.
    if (!m_runtime->root)
        return QStringLiteral("the start-up failed: its error window shows");
    if (!QTest::qWaitForWindowExposed(m_window))
        return QStringLiteral("the window was not shown");
    if (!waitForTop(QStringLiteral("SignInRoute")))
        return QStringLiteral("the sign-in page did not show (top: %1)").arg(topChain().join('/'));
    return {};
}

// Runs inside the engine's objectCreated signal. The spies are attached here, so they count from
// the window's creation on; with no root they stay null, which errorsShown() allows for.
void AppSession::windowMade(QObject* object)
{
    m_window = qobject_cast<QQuickWindow*>(object);
    if (!m_window || !m_runtime->root)
        return;
    m_errors = std::make_unique<QSignalSpy>(m_runtime->root.get(), &ZQVApp::errorRaised);
    m_disclaimers
        = std::make_unique<QSignalSpy>(m_runtime->root.get(), &ZQVApp::disclaimerRequested);
    // The build's origins are placeholders; nothing was sent yet (the check of a stored
    // sign-in waits for the keyring): from here on, the sample back end answers.
    AppContainer::locator().get<HttpClient>()->setBaseUrl(server().baseUrl());
}

// Null until the runtime has a root; signIn() and enterAs() use the result unchecked and so need a
// completed start().
AuthBloc* AppSession::authBloc() const
{
    return m_runtime && m_runtime->root ? m_runtime->root->authBloc() : nullptr;
}

bool AppSession::signIn(const QString& userType)
{
    const sample::SampleSignIn found = account(userType);
    if (found.email.isEmpty()) {
        qWarning("AppSession: the sample has no %s account", qPrintable(userType));
        return false;
    }
    return signIn(found);
}

// Signs in through the form and ends with the stacks at rest, the disclaimer closed if one came
// up. A user still signed in is signed out first.
bool AppSession::signIn(const sample::SampleSignIn& account)
{
    // The spy keeps counting over the whole session, so only a rise above this number means that
    // this sign-in asked for the disclaimer.
    const qsizetype disclaimersBefore = m_disclaimers->size();
    // A test that stopped half-way left its user signed in.
    if (std::holds_alternative<AuthAuthenticated>(authBloc()->state()) && !signOut())
        return false;
    // A stack in a transition takes no taps: the page slides in from the splash.
    if (!waitForTop(QStringLiteral("SignInRoute")) || !waitForShown(QStringLiteral("emailField"))
        || !settle() || !typeInto(QStringLiteral("emailField"), account.email)
        || !typeInto(QStringLiteral("passwordField"), account.password)
        || !click(QStringLiteral("loginButton")))
        return false;
    const bool signedIn = waitFor(
        [&] {
            // Both halves are needed: the state must carry this very address, and the main stack
            // must have moved on to the signed-in page, before the next step looks for items
            // there.
            const auto* state = std::get_if<AuthAuthenticated>(&authBloc()->state());
            return state && state->user.email == account.email
                && topName(mainRouter()) == QLatin1String("AuthorizedRoute");
        },
        QStringLiteral("%1 was not signed in").arg(account.email));
    if (!signedIn || !settle())
        return false;
    // A patient is shown the disclaimer at each sign-in; its button closes it.
    if (m_disclaimers->size() > disclaimersBefore) {
        if (!waitForPopup("DisclaimerDialog"))
            return false;
        QQuickItem* content = popupContent("DisclaimerDialog");
        const QList<QQuickItem*> buttons
            = content ? test::shownOfType(content, "ZQVDialogCloseButton") : QList<QQuickItem*>();
        if (buttons.isEmpty() || !click(buttons.first()))
            return false;
        // Looks at "visible" and not "opened": a popup stops being opened as soon as its exit
        // transition begins, yet stays visible until that ends.
        const auto gone = [this] {
            const QList<QObject*> objects = m_window->findChildren<QObject*>();
            return std::ranges::none_of(objects, [](const QObject* o) {
                return isOfType(o, "DisclaimerDialog") && o->property("visible").toBool();
            });
        };
        if (!waitFor(gone, QStringLiteral("the disclaimer did not close")))
            return false;
    }
    return settle();
}

// Ends on the sign-in page. At most ten back steps are taken, so a stack that does not shrink
// cannot hold the loop for ever.
bool AppSession::signOut()
{
    // As a user would: back through the bars' back buttons to a page with the drawer.
    for (int step = 0; step < 10 && settle(); ++step) {
        QQuickItem* button = shown(QStringLiteral("leadingButton"));
        // The button itself may not tell what it does, so the parents are climbed to the first
        // object with a "leading" property. Any value but "back", or no such object, ends the walk
        // back.
        QObject* bar = button ? button->parent() : nullptr;
        while (bar && !bar->property("leading").isValid())
            bar = bar->parent();
        if (!bar || bar->property("leading").toString() != QLatin1String("back"))
            break;
        click(button);
    }
    return chooseInDrawer(QStringLiteral("drawer.logout"))
        && waitForTop(QStringLiteral("SignInRoute"));
}

// Ends on the search page for guests and users alike. A guest needs a signed-out application, so a
// present user is signed out here; for a named user type signIn() does that itself.
bool AppSession::enterAs(const QString& userType)
{
    const auto signedIn
        = [this] { return std::holds_alternative<AuthAuthenticated>(authBloc()->state()); };
    if (userType == u"Guest" && signedIn() && !signOut())
        return false;
    // A guest goes back to the sign-in page with the bar's back button.
    if (!signedIn() && topRoute() != u"SignInRoute" && !backTo(QStringLiteral("SignInRoute")))
        return false;
    if (userType != u"Guest")
        return signIn(userType) && waitForTop(QStringLiteral("SearchRoute"));
    return click(QStringLiteral("guestButton")) && waitForTop(QStringLiteral("SearchRoute"));
}

StackRouter* AppSession::mainRouter() const
{
    return m_runtime && m_runtime->root ? m_runtime->root->router()->mainRouter() : nullptr;
}

// The router nested in the main stack's top page, or null when the stack is empty.
StackRouter* AppSession::innerRouter() const
{
    const StackRouter* main = mainRouter();
    return main && !main->pages().isEmpty() ? main->pages().last()->childRouter() : nullptr;
}

// Names from the outermost stack inwards, following each top page's child router until there is
// none or it is empty. With AuthorizedRoute on the main stack and SearchRoute on top of its child
// router, the chain starts AuthorizedRoute, SearchRoute.
QStringList AppSession::topChain() const
{
    QStringList chain;
    for (const StackRouter* router = mainRouter(); router && !router->pages().isEmpty();) {
        const RoutePage* top = router->pages().last();
        chain.append(top->name());
        router = top->childRouter();
    }
    return chain;
}

bool AppSession::waitForTop(const QString& routeName)
{
    return waitFor([&] { return topRoute() == routeName; },
               QStringLiteral("%1 is not on top (the stacks' tops: %2)")
                   .arg(routeName, topChain().join('/')))
        && settle();
}

// Looser than waitForTop(): the name may stand anywhere in the chain, so a page that hosts an
// inner stack also counts while another page shows inside it.
bool AppSession::waitForRoute(const QString& routeName)
{
    return waitFor([&] { return topChain().contains(routeName); },
               QStringLiteral("%1 is not a top page (the stacks' tops: %2)")
                   .arg(routeName, topChain().join('/')))
        && settle();
}

bool AppSession::settle()
{
    return waitFor([this] { return stacksSettled(m_window->contentItem()); },
        QStringLiteral("a page transition does not end"));
}

// Returns true only once the item's middle is visible and the stacks are at rest. Waiting handles
// events that may delete the item, hence the guarded pointer; a deleted item makes the wait fail.
bool AppSession::bringIntoView(QQuickItem* item)
{
    if (!item)
        return false;
    QList<QQuickItem*> flickables; // the item's, innermost first
    // Matches subclasses such as ListView too, since inherits() looks at the whole class chain.
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem())
        if (up->inherits("QQuickFlickable"))
            flickables.append(up);
    // The page may still be growing (pictures and answers coming in), so each flickable is
    // scrolled again until the item's middle lies in all of their views and in the window.
    const QPointer<QQuickItem> target = item;
    const auto scrolled = [&] {
        if (!target)
            return false;
        for (QQuickItem* flickable : std::as_const(flickables)) {
            // Measured in the content's own coordinates, so the result does not depend on how far
            // the view is scrolled already.
            const QPointF at = target->mapToItem(
                flickable->property("contentItem").value<QQuickItem*>(), QPointF(0, 0));
            // The furthest the view can scroll; zero when the content fits, and then the position
            // is left alone.
            const qreal maxY
                = qMax(0.0, flickable->property("contentHeight").toReal() - flickable->height());
            // Puts the item's top a third of the way down the view. With a view 600 high and
            // content 2000 high, an item at 900 gives contentY 700; one at 100 would give -100 and
            // is held at 0.
            if (maxY > 0)
                flickable->setProperty(
                    "contentY", qBound(0.0, at.y() - flickable->height() / 3, maxY));
        }
        const QPointF middle = target->mapToScene(target->boundingRect().center());
        return m_window->contentItem()->boundingRect().contains(middle)
            && std::all_of(flickables.cbegin(), flickables.cend(), [&](QQuickItem* flickable) {
                   return flickable->mapRectToScene(flickable->boundingRect()).contains(middle);
               });
    };
    return waitFor(scrolled, QStringLiteral("the item does not come into view")) && settle();
}

// Looks before each click, so being there already costs none. After the fourth click the final
// wait decides.
bool AppSession::backTo(const QString& routeName)
{
    for (int page = 0; page < 4 && settle(); ++page) {
        if (topRoute() == routeName)
            return true;
        if (!click(QStringLiteral("leadingButton")))
            return false;
    }
    return waitForTop(routeName);
}

QQuickItem* AppSession::shown(const QString& name) const
{
    return shownNamed(m_window->contentItem(), name);
}

QList<QQuickItem*> AppSession::shownOfType(const char* type) const
{
    return test::shownOfType(m_window->contentItem(), type);
}

// The first match in walking order, compared exactly. An item without a "text" property reads as
// an empty string, so the text sought should not be empty.
QQuickItem* AppSession::shownWithText(const QString& text) const
{
    QQuickItem* found = nullptr;
    walkItems(m_window->contentItem(), [&](QQuickItem* item) {
        if (!found && item->isVisible() && item->property("text").toString() == text)
            found = item;
    });
    return found;
}

bool AppSession::waitForShown(const QString& name)
{
    return waitFor([&] { return shown(name) != nullptr; }, name + QStringLiteral(" is not shown"));
}

bool AppSession::waitForGone(const QString& name)
{
    return waitFor(
        [&] { return shown(name) == nullptr; }, name + QStringLiteral(" is still shown"));
}

bool AppSession::waitForText(const QString& text)
{
    return waitFor([&] { return shownWithText(text) != nullptr; },
        QStringLiteral("no item shows \"%1\"").arg(text));
}

bool AppSession::click(const QString& name)
{
    if (!waitForShown(name))
        return false;
    return click(shown(name));
}

// True means that the click was sent, not that the item acted on it: the event goes to the window
// at a point, and whatever lies on top there receives it.
bool AppSession::click(QQuickItem* item)
{
    if (!item || !item->isVisible()) {
        qWarning("AppSession: the item to click is not shown");
        return false;
    }
    // Where the item is once the layouts that the last input changed have run; scrolled to
    // where the page has grown since it was brought into view.
    const auto centre = [&] {
        QQuickTest::qWaitForPolish(m_window);
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    };
    QPointF at = centre();
    // An item 40 high whose top is at 700 has its centre at 720, outside a window 600 high, and
    // must be scrolled to first. Its position is then measured anew.
    if (!m_window->contentItem()->boundingRect().contains(at)) {
        const QPointer<QQuickItem> target = item;
        if (!bringIntoView(item) || !target)
            return false;
        at = centre();
    }
    QTest::mouseClick(m_window, Qt::LeftButton, {}, at.toPoint());
    return true;
}

bool AppSession::clickText(const QString& text)
{
    return waitForText(text) && click(shownWithText(text));
}

bool AppSession::typeInto(const QString& name, const QString& text)
{
    return typeInto(name, text, text);
}

// Replaces the field's content and waits until it reads `expected`, which differs from `text`
// where the field reformats or cuts what is typed.
bool AppSession::typeInto(const QString& name, const QString& text, const QString& expected)
{
    if (!waitForShown(name))
        return false;
    QQuickItem* item = shown(name);
    // A composite control exposes its real input as "field"; focus and text are then checked on
    // that inner item.
    if (auto* input = item->property("field").value<QQuickItem*>())
        item = input;
    item->forceActiveFocus(Qt::MouseFocusReason);
    if (!waitFor(
            [item] { return item->hasActiveFocus(); }, name + QStringLiteral(" takes no focus")))
        return false;
    // Select all and delete, or the new text would be added to the old.
    QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_window, Qt::Key_Backspace);
    // The character travels as the event's text and the key code stays unknown, so characters
    // without a key of their own can be typed as well.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, m_window, Qt::Key_unknown, QString(c), Qt::NoModifier);
    return waitFor([&] { return item->property("text").toString() == expected; },
        QStringLiteral("%1 holds \"%2\", not \"%3\"")
            .arg(name, item->property("text").toString(), expected));
}

void AppSession::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_window, key, modifiers);
}

// Waits for position 1.0, the end of the slide, because the tiles are still moving before that.
// The page on show must have the drawer's button in its bar, not a back button.
QObject* AppSession::openTheDrawer()
{
    if (!settle() || !click(QStringLiteral("leadingButton")))
        return nullptr;
    QObject* drawer = nullptr;
    waitFor(
        [&] {
            drawer = openDrawer(m_window->contentItem());
            return drawer && drawer->property("position").toDouble() == 1.0;
        },
        QStringLiteral("no drawer opened"));
    return drawer;
}

bool AppSession::chooseInDrawer(const QString& label)
{
    QObject* drawer = openTheDrawer();
    if (!drawer)
        return false;
    QQuickItem* tile = drawerTile(drawer, label);
    if (!tile) {
        qWarning("AppSession: the drawer has no entry %s (it has: %s)", qPrintable(label),
            qPrintable(drawerLabels(drawer).join(QStringLiteral(", "))));
        return false;
    }
    // Until its closing transition ends, the drawer's shade takes the clicks meant for the
    // page.
    const QPointer<QObject> closing = drawer;
    // The choice may replace the page and delete the drawer with it; a drawer that is gone counts
    // as closed.
    return click(tile)
        && waitFor([&] { return !closing || !closing->property("visible").toBool(); },
            QStringLiteral("the drawer did not close"))
        && settle();
}

// Only a popup whose enter transition has ended counts as opened, so waitForPopup() also waits for
// that transition.
QObject* AppSession::openPopup(const char* type) const
{
    for (QObject* object : m_window->findChildren<QObject*>())
        if (isOfType(object, type) && object->property("opened").toBool())
            return object;
    return nullptr;
}

bool AppSession::waitForPopup(const char* type)
{
    return waitFor([&] { return openPopup(type) != nullptr; },
        QStringLiteral("no %1 is open").arg(QLatin1String(type)));
}

QQuickItem* AppSession::popupContent(const char* type) const
{
    QObject* popup = openPopup(type);
    return popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
}

void AppSession::resize(int width, int height)
{
    // With a minimum size in force, a smaller request would not be met and the wait below would
    // run out.
    m_window->setMinimumSize(QSize(0, 0));
    m_window->resize(width, height);
    waitFor([&] { return m_window->width() == width && m_window->height() == height; },
        QStringLiteral("the window keeps its size"));
    settle();
}

// The picture is returned in any case; it is written to disk only when the folder variable is set
// and a name is given.
QImage AppSession::shot(const QString& name)
{
    settle();
    QTest::qWait(50); // the frame after the last change
    QImage image = m_window->grabWindow();
    const QString folder = qEnvironmentVariable("ZQV_SCREENSHOT_DIR");
    if (!folder.isEmpty() && !name.isEmpty()) {
        QDir().mkpath(folder);
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
    return image;
}

// The first argument of each errorRaised signal since the window was made, oldest first; empty if
// no root was there to watch.
QStringList AppSession::errorsShown() const
{
    QStringList texts;
    if (m_errors)
        for (const QList<QVariant>& raised : *m_errors)
            texts.append(raised.value(0).toString());
    return texts;
}

// The order of the locals matters: they are destroyed in reverse, so the test object goes first,
// while the application and the private session still exist.
int runAppSessionTest(int argc, char** argv, QObject* (*makeTest)())
{
    // Before anything reads the home or the session bus.
    PrivateSession session(argc, argv);
    // Must come before QGuiApplication, which picks its platform on construction. A platform set
    // by the caller is kept, so a run can be watched on a real screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Each step waits for the transitions it set off to end.
    const FastAnimations animations;
    const std::unique_ptr<QObject> test(makeTest());
    return QTest::qExec(test.get(), argc, argv);
}

} // namespace zqv::test
