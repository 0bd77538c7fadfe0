// Kit parts that stand on a route page and use it: the guest's teaser navigates the page's
// router, the search field knows when its page is on its way out.
#include "core/blocs/holder_ptr.h"
#include "core/blocs/search/search_bloc.h"
#include "router/app_router.h"
#include "router/app_routes.h"
#include "support/all_routes.h"
#include "support/scene_capture.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

/// The signed-out stack with the search page on top of sign-in.
struct SearchPage {
    AppRouter router;
    StackRouter* signedOut = nullptr;
    SearchPage()
    {
        router.mainRouter()->setStack({ NonAuthorizedRoute() });
        signedOut = router.mainRouter()->pages().first()->childRouter();
        signedOut->push(SearchRoute());
    }
    QVariant page() const { return QVariant::fromValue(signedOut->pages().last()); }
};

void click(SceneCapture& scene, QQuickItem* item)
{
    scene.window().grabWindow(); // lays the page out
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, centre.toPoint());
}

} // namespace

class KitRoutePagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void teaserNavigatesToSignIn()
    {
        SearchPage s;
        StackRouter* signedOut = s.signedOut;
        QVERIFY(signedOut);
        QCOMPARE(signedOut->pages().size(), 2);

        // The teaser stands somewhere inside the search page.
        SceneCapture scene("import QtQuick\nimport Zqv\n"
                           "RouteHost { Item { anchors.fill: parent\n"
                           "  UnAuthenticatedTeaser { anchors.fill: parent } } }",
            QSize(400, 800), { { QStringLiteral("page"), s.page() } });
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        auto* link = qobject_cast<QQuickItem*>(scene.find(QStringLiteral("signInLink")));
        QVERIFY(link);
        click(scene, link);
        QCOMPARE(signedOut->pages().size(), 1);
        QCOMPARE(signedOut->pages().first()->name(), QStringLiteral("SignInRoute"));
    }

    // A popped page keeps its items while it animates away; the focus its search field
    // loses then asks for no search. On a page that stays, focus loss searches.
    void searchFieldOnAPageOnItsWayOut_data()
    {
        QTest::addColumn<bool>("popped");
        QTest::newRow("page stays") << false;
        QTest::newRow("page popped") << true;
    }

    void searchFieldOnAPageOnItsWayOut()
    {
        QFETCH(bool, popped);
        SearchPage s;
        const auto search = own(new SearchBloc);
        SceneCapture scene("import QtQuick\nimport Zqv\n"
                           "RouteHost { property alias field: field; property alias other: other\n"
                           "  BlocProvider { anchors.fill: parent; bloc: holder\n"
                           "    ZQVSearchField { id: field; width: 300 } }\n"
                           "  Item { id: other; focus: false } property BlocBase holder }",
            QSize(400, 800),
            { { QStringLiteral("page"), s.page() },
                { QStringLiteral("holder"), QVariant::fromValue<QObject*>(search.get()) } });
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        auto* field = scene.root()->property("field").value<QQuickItem*>();
        auto* other = scene.root()->property("other").value<QQuickItem*>();
        QVERIFY(field && other);
        field->forceActiveFocus();
        QVERIFY(field->hasActiveFocus());
        for (const char c : QByteArrayLiteral("warfarin"))
            QTest::keyClick(&scene.window(), c);
        QCOMPARE(search->searchTerm(), QString()); // typing sends nothing
        if (popped)
            s.signedOut->pop();
        other->forceActiveFocus();
        QCoreApplication::processEvents();
        QCOMPARE(search->searchTerm(), popped ? QString() : QStringLiteral("warfarin"));
    }
};

ZQV_TEST_MAIN(KitRoutePagesTest)
#include "kit_route_pages_test.moc"
