/*
 * Checks that the views follow the routers and that the controls act on the right one: a StackView
 * for each nested router on show, and bars, drawer entries, back buttons and close buttons that
 * change the stack they should. Each test makes its own AppRouter and loads QML over it, then
 * changes the router and looks at the items, or clicks an item and looks at the router's pages.
 * Transitions, popups and drawers take time, so the tests wait for them to settle before they
 * click or look further.
 */
#include "core/blocs/environment/environment_bloc.h"
#include "core/blocs/holder_ptr.h"
#include "core/services/package_info.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/settings/application/blocs/app_info/app_info_bloc.h"
#include "router/app_router.h"
#include "styles/app_fonts.h"
#include "support/accounts_harness.h"
#include "support/all_routes.h"
#include "support/layout_checks.h"
#include "support/scene_capture.h"
#include "support/shell_items.h"
#include "support/test_main.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

// The StackViews shown in the view tree, outermost first.
QList<QQuickItem*> stacks(QObject* root)
{
    QList<QQuickItem*> found;
    // The search goes breadth first, so a stack is found before those nested in its pages. With a
    // signed-out stack on show, index 0 is the root stack, 1 the root page's and 2 the signed-out
    // one.
    QList<QObject*> queue { root };
    while (!queue.isEmpty()) {
        QObject* object = queue.takeFirst();
        auto* asItem = qobject_cast<QQuickItem*>(object);
        // A hidden item is skipped with everything below it, so stacks inside a page that
        // StackView has hidden under another are not counted.
        if (asItem && !asItem->isVisible())
            continue;
        if (object->objectName() == QLatin1String("routerStack"))
            found.append(qobject_cast<QQuickItem*>(object));
        // Follows the visual tree, because an item need not be a QObject child of the item it is
        // shown in.
        if (auto* item = qobject_cast<QQuickItem*>(object))
            for (QQuickItem* child : item->childItems())
                queue.append(child);
    }
    return found;
}

// Gives an empty name when the stack is empty or its item carries no page, so that a test fails on
// a comparison and not on a null pointer.
QString topName(QQuickItem* stack)
{
    auto* top = stack->property("currentItem").value<QQuickItem*>();
    auto* page = top ? top->property("page").value<RoutePage*>() : nullptr;
    return page ? page->name() : QString();
}

/// The visible bar's leading button on the page on top.
QQuickItem* leadingButton(QQuickItem* root)
{
    return shownNamed(root, QStringLiteral("leadingButton"));
}

void click(QQuickWindow& window, QQuickItem* item)
{
    clickItem(&window, item);
}

// Answers at once with fixed values, from which the drawer's version line must read "Version:
// 2.4.0 (57)".
class InstalledBuild final : public PackageInfoSource {
public:
    QCoro::Task<PackageInfo> read() override { co_return PackageInfo { "2.4.0", "57" }; }
};

// The routed pages below the application's holders, handed down as App.qml does.
const QByteArray shellQml = R"(
import QtQuick
import Zqv
Item {
    id: root
    required property StackRouter router
    required property BlocBase authBloc
    required property BlocBase environmentBloc
    required property BlocBase appInfoBloc
    BlocProvider {
        anchors.fill: parent
        bloc: root.environmentBloc
        BlocProvider {
            anchors.fill: parent
            bloc: root.authBloc
            BlocProvider {
                anchors.fill: parent
                bloc: root.appInfoBloc
                RouterView { anchors.fill: parent; router: root.router }
            }
        }
    }
}
)";

} // namespace

class RouterViewTest : public QObject {
    Q_OBJECT

    QQmlEngine engine;

private Q_SLOTS:
    void initTestCase()
    {
        // Lets the engine find the Zqv module among the resources. The style set next has to be
        // chosen before any Qt Quick Controls are loaded, since a later choice has no effect.
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQuickStyle::setStyle(QStringLiteral("Material"));
        AppFonts::load();
    }

    void showsEveryLevelOfTheStack()
    {
        // Declared before the view, which gets a plain pointer to it, so the router is destroyed
        // last.
        AppRouter router;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Zqv\nRouterView { width: 400; height: 600 }",
            QUrl(QStringLiteral("qrc:/test/View.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // Initial properties are set before creation completes, so the view starts out with its
        // router.
        std::unique_ptr<QObject> view(component.createWithInitialProperties(
            { { "router", QVariant::fromValue(static_cast<QObject*>(&router)) } }));
        QVERIFY2(view, qPrintable(component.errorString()));

        auto all = stacks(view.get());
        QCOMPARE(all.size(), 2); // the root stack and the root page's own
        QCOMPARE(topName(all[0]), QStringLiteral("MainRoutePage"));
        // Nothing has been put on the nested router yet: its stack is there, but empty.
        QCOMPARE(all[1]->property("depth").toInt(), 0);

        auto* main = router.pages().first()->childRouter();
        main->setStack({ NonAuthorizedRoute() });
        // The stacks are collected again because the new page brought one of its own, opened on
        // its default route.
        all = stacks(view.get());
        QCOMPARE(all.size(), 3);
        QCOMPARE(topName(all[1]), QStringLiteral("NonAuthorizedRoute"));
        QCOMPARE(topName(all[2]), QStringLiteral("SignInRoute"));

        auto* signedOut = main->pages().first()->childRouter();
        signedOut->push(ForgotPasswordRoute());
        // The list is not collected again from here on: push, pop and replace change what a
        // StackView holds, not the StackView itself.
        QCOMPARE(all[2]->property("depth").toInt(), 2);
        QCOMPARE(topName(all[2]), QStringLiteral("ForgotPasswordRoute"));
        signedOut->pop();
        QCOMPARE(all[2]->property("depth").toInt(), 1);
        signedOut->replace(CreateAccountRoute());
        QCOMPARE(topName(all[2]), QStringLiteral("CreateAccountRoute"));

        // A page that stays keeps its item.
        auto* kept = all[1]->property("currentItem").value<QQuickItem*>();
        main->setStack({ NonAuthorizedRoute() });
        QCOMPARE(all[1]->property("currentItem").value<QQuickItem*>(), kept);

        main->setStack({ SplashRoute() });
        // Only the two outer stacks may still be read. The third belonged to the page that the
        // splash has just replaced.
        QCOMPARE(topName(all[1]), QStringLiteral("SplashRoute"));
        QCOMPARE(all[1]->property("depth").toInt(), 1);
    }

    void signedInPagesCarryTheBarAndTheFedDrawer_data()
    {
        // A narrow and a wide window, with the same expectations for both.
        QTest::addColumn<int>("width");
        QTest::newRow("phone") << 400;
        QTest::newRow("desktop") << 1200;
    }

    // A signed-in patient's pages each have the bar, whose menu opens the drawer that the
    // holders feed; its entries replace the page.
    void signedInPagesCarryTheBarAndTheFedDrawer()
    {
        QFETCH(int, width);
        AccountsHarness harness;
        QVERIFY(harness.ok());
        const sample::SampleSignIn patient = harness.world.account(QStringLiteral("Patient"));
        QVERIFY(!patient.email.isEmpty());
        harness.signIn(patient.email, patient.password);
        const auto appInfo = own(new AppInfoBloc(std::make_shared<InstalledBuild>()));
        AppRouter router;
        router.mainRouter()->setStack({ AuthorizedRoute() });
        // The router the drawer's entries have to act on, whichever page the drawer was opened
        // from.
        auto* signedIn = router.mainRouter()->pages().first()->childRouter();
        {
            // The scene ends with this block, while the router and the blocs it was given are
            // still alive.
            SceneCapture scene(shellQml, QSize(width, 760),
                { { "router", QVariant::fromValue<QObject*>(&router) },
                    { "authBloc", QVariant::fromValue<QObject*>(harness.authBloc.get()) },
                    { "environmentBloc",
                        QVariant::fromValue<QObject*>(harness.environmentBloc.get()) },
                    { "appInfoBloc", QVariant::fromValue<QObject*>(appInfo.get()) } });
            QVERIFY2(scene.ok(), qPrintable(scene.errors()));
            // During a transition a click could miss an item that is still moving.
            QTRY_VERIFY(stacksSettled(scene.root()));
            QCOMPARE(shownOfType(scene.root(), "ZQVAppBar").size(), 1);
            click(scene.window(), leadingButton(scene.root()));
            QTRY_VERIFY(openDrawer(scene.root()));
            QObject* drawer = openDrawer(scene.root());
            // At 1.0 the drawer is fully open. Before that its entries are still sliding in, and a
            // click or a screenshot would come too early.
            QTRY_COMPARE(drawer->property("position").toDouble(), 1.0);
            QCOMPARE(drawerLabels(drawer),
                (QStringList { "drawer.home", "drawer.disease", "drawer.drugs", "SCAN HISTORY",
                    "drawer.watchlists", "ACCOUNT", "drawer.logout" }));
            QVERIFY(selectedTiles(drawer).isEmpty()); // the search page has no entry
            // A drawer is a popup, shown in the window's overlay and not below the scene's root
            // item, so its lines are searched for from its own content item.
            auto* content = drawer->property("contentItem").value<QQuickItem*>();
            QTRY_COMPARE(shownNamed(content, "versionLine")->property("text").toString(),
                QStringLiteral("Version: 2.4.0 (57)"));
            QVERIFY(shownNamed(content, "nameRow"));
            QVERIFY(!shownNamed(content, "environmentLine")); // production
            scene.shot(QStringLiteral("shell_drawer_%1").arg(width));

            // An entry replaces the page; the new page's drawer marks its own entry, through
            // the nested router of the diseases page.
            click(scene.window(), drawerTile(drawer, "drawer.disease"));
            // A size of 1 shows that the entry replaced the search page and was not pushed over
            // it.
            QTRY_COMPARE(signedIn->pages().size(), 1);
            QCOMPARE(signedIn->pages().first()->name(), QStringLiteral("DiseasesRoute"));
            // Both have to hold before the next click: the old drawer is closed and the new page,
            // with its own bar, is at rest.
            QTRY_VERIFY(stacksSettled(scene.root()) && !openDrawer(scene.root()));
            click(scene.window(), leadingButton(scene.root()));
            QTRY_VERIFY(openDrawer(scene.root()));
            // The drawer is fetched anew, since the earlier pointer belonged to the page that was
            // replaced.
            drawer = openDrawer(scene.root());
            QCOMPARE(selectedTiles(drawer), QStringList { "drawer.disease" });

            // From the nested stack, the entry goes to the router that knows the route.
            QTRY_COMPARE(drawer->property("position").toDouble(), 1.0);
            click(scene.window(), drawerTile(drawer, "drawer.drugs"));
            QTRY_COMPARE(signedIn->pages().first()->name(), QStringLiteral("DrugsScreenRoute"));
            QCOMPARE(signedIn->pages().size(), 1);
            QTRY_VERIFY(stacksSettled(scene.root()));
            // The drugs page and its nested list show one bar between them.
            QCOMPARE(shownOfType(scene.root(), "ZQVAppBar").size(), 1);

            // Off production the environment line shows.
            harness.environmentBloc->send(QStringLiteral("environmentSet"), { { "env", "demo" } });
            click(scene.window(), leadingButton(scene.root()));
            QTRY_VERIFY(openDrawer(scene.root()));
            drawer = openDrawer(scene.root());
            content = drawer->property("contentItem").value<QQuickItem*>();
            // The line may appear a moment after the drawer, so it is waited for before its text
            // is read through the pointer.
            QTRY_VERIFY(shownNamed(content, "environmentLine"));
            QVERIFY(shownNamed(content, "environmentLine")
                        ->property("text")
                        .toString()
                        .startsWith(QStringLiteral("Environment: ")));
            QTRY_COMPARE(drawer->property("position").toDouble(), 1.0);
            scene.shot(QStringLiteral("shell_drawer_demo_%1").arg(width));

            // Signing out from it only tells the AuthBloc.
            click(scene.window(), drawerTile(drawer, "drawer.logout"));
            QTRY_VERIFY(std::holds_alternative<AuthUnauthenticated>(harness.authBloc->state()));
        }
    }

    // The kit's back and close buttons go by the page they are on: its router and those
    // above it, the state of which they follow as it changes.
    void backAndCloseButtonsFollowTheStack()
    {
        AppRouter router;
        router.mainRouter()->setStack({ AuthorizedRoute() });
        auto* signedIn = router.mainRouter()->pages().first()->childRouter();
        // This page stays at the bottom of its stack through the whole test, so the pointer given
        // to the scene remains valid.
        RoutePage* search = signedIn->pages().first();
        // There is no RouterView here. The attached StackRouter.page tells the controls which page
        // they are on, so the same items stay on show while the routers change, and a click is
        // judged by the router's pages alone.
        SceneCapture scene(R"(
import QtQuick
import QtQuick.Controls
import Zqv
Item {
    id: root
    required property RoutePage routePage
    StackRouter.page: routePage
    ZQVAppBar { objectName: "bar"; width: 400; title: "Search" }
    ZQVCloseButton { objectName: "close"; y: 100 }
    Popup {
        objectName: "popup"
        y: 200
        width: 100
        height: 100
        ZQVCloseButton { objectName: "closeInPopup" }
    }
}
)",
            QSize(400, 400), { { "routePage", QVariant::fromValue<QObject*>(search) } });
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        QObject* bar = scene.find("bar");
        // The search page is alone in its stack and nothing lies above that stack, so there is
        // nothing to go back to.
        QCOMPARE(bar->property("leading").toString(), QStringLiteral("none"));

        signedIn->push(SettingsRoute());
        // The bar still stands for the search page, now covered, and changes because its router
        // has a page to pop.
        QCOMPARE(bar->property("leading").toString(), QStringLiteral("back"));
        click(scene.window(), qobject_cast<QQuickItem*>(scene.find("close")));
        QCOMPARE(signedIn->pages().size(), 1);
        QCOMPARE(bar->property("leading").toString(), QStringLiteral("none"));

        // A page above the signed-in stack makes the search page's bar a back button too;
        // it pops the top-most page.
        router.mainRouter()->push(PdfPreviewRoute());
        QCOMPARE(bar->property("leading").toString(), QStringLiteral("back"));
        click(scene.window(), leadingButton(scene.root()));
        // The signed-in stack has only one page at this point, so the pop has to reach the main
        // router and take the preview from there.
        QCOMPARE(router.mainRouter()->pages().size(), 1);
        QCOMPARE(bar->property("leading").toString(), QStringLiteral("none"));

        // From a popup's content the nearest router is that of the place it was declared.
        signedIn->push(SettingsRoute());
        QObject* popup = scene.find("popup");
        QMetaObject::invokeMethod(popup, "open");
        // A popup counts as opened only after its enter transition, when the button is at its
        // final place.
        QTRY_VERIFY(popup->property("opened").toBool());
        // The button is shown in the window's overlay, so a search up its visual parents would not
        // meet the item that sets StackRouter.page.
        click(scene.window(), qobject_cast<QQuickItem*>(scene.find("closeInPopup")));
        QCOMPARE(signedIn->pages().size(), 1);
        QCOMPARE(signedIn->pages().first()->name(), QStringLiteral("SearchRoute"));
    }

    // The back button's tip is the page's: a change of page takes it away, though the
    // pointer stays on the button.
    void aTipGoesWhenItsPageChanges()
    {
        AppRouter router;
        router.mainRouter()->setStack({ AuthorizedRoute() });
        auto* signedIn = router.mainRouter()->pages().first()->childRouter();
        RoutePage* search = signedIn->pages().first();
        SceneCapture scene(R"(
import QtQuick
import Zqv
Item {
    required property RoutePage routePage
    StackRouter.page: routePage
    ZQVAppBar { width: 400; title: "Search" }
}
)",
            QSize(400, 400), { { "routePage", QVariant::fromValue<QObject*>(search) } });
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        // With a page to pop, the bar gets the back button that carries the tip.
        signedIn->push(SettingsRoute());
        QQuickItem* button = leadingButton(scene.root());
        QVERIFY(button);
        button->setProperty("hoverEnabled", true); // as on a desktop, whatever the platform says
        const auto tipShown = [&] {
            // The tip is a popup too, so the search starts at the window's content item, which
            // also holds the overlay.
            return !allShownWithText(scene.window().contentItem(), QStringLiteral("Back"))
                        .isEmpty();
        };
        // The two points lie one pixel apart, so the second event is a real move and the pointer
        // comes to rest inside the button.
        QTest::mouseMove(&scene.window(), button->mapToScene(QPointF(20, 20)).toPoint());
        QTest::mouseMove(&scene.window(), button->mapToScene(QPointF(21, 21)).toPoint());
        // The longer limit leaves room for the delay before a tip appears.
        QTRY_VERIFY_WITH_TIMEOUT(tipShown(), 3000);
        // The change is made in the router above the page's own, so the tip has to follow that one
        // as well.
        router.mainRouter()->push(PdfPreviewRoute());
        QTRY_VERIFY_WITH_TIMEOUT(!tipShown(), 3000);
    }

    // The report preview, pushed above the signed-in stack, has the back button; it leads
    // back to the page beneath.
    void thePreviewGoesBack()
    {
        AppRouter router;
        router.mainRouter()->setStack({ AuthorizedRoute() });
        SceneCapture scene("import QtQuick\nimport Zqv\nRouterView {}", QSize(500, 700),
            { { "router", QVariant::fromValue<QObject*>(&router) } });
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        router.mainRouter()->push(PdfPreviewRoute());
        QTRY_VERIFY(stacksSettled(scene.root()));
        QTRY_VERIFY(!shownOfType(scene.root(), "PdfPreviewScreen").isEmpty());
        const auto bars = shownOfType(scene.root(), "ZQVAppBar");
        // The bar of the signed-in page beneath must be hidden; otherwise there would be two.
        QCOMPARE(bars.size(), 1);
        QCOMPARE(bars.first()->property("leading").toString(), QStringLiteral("back"));
        click(scene.window(), leadingButton(scene.root()));
        QCOMPARE(router.mainRouter()->pages().size(), 1);
        // The router has dropped the page already, but the view takes it away with a transition,
        // so the preview's absence can be checked only once the stacks are at rest.
        QTRY_VERIFY(stacksSettled(scene.root()));
        QVERIFY(shownOfType(scene.root(), "PdfPreviewScreen").isEmpty());
    }
};

// These tests open windows and so need a GUI application, which the route tests do without.
ZQV_TEST_MAIN(RouterViewTest)
#include "router_view_test.moc"
