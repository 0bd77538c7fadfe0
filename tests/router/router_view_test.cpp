#include "router/app_router.h"
#include "support/all_routes.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

using namespace zqv;

namespace {

// The StackViews shown in the view tree, outermost first.
QList<QQuickItem*> stacks(QObject* root)
{
    QList<QQuickItem*> found;
    QList<QObject*> queue { root };
    while (!queue.isEmpty()) {
        QObject* object = queue.takeFirst();
        auto* asItem = qobject_cast<QQuickItem*>(object);
        if (asItem && !asItem->isVisible())
            continue;
        if (object->objectName() == QLatin1String("routerStack"))
            found.append(qobject_cast<QQuickItem*>(object));
        if (auto* item = qobject_cast<QQuickItem*>(object))
            for (QQuickItem* child : item->childItems())
                queue.append(child);
    }
    return found;
}

QString topName(QQuickItem* stack)
{
    auto* top = stack->property("currentItem").value<QQuickItem*>();
    auto* page = top ? top->property("page").value<RoutePage*>() : nullptr;
    return page ? page->name() : QString();
}

} // namespace

class RouterViewTest : public QObject {
    Q_OBJECT

    QQmlEngine engine;

private Q_SLOTS:
    void initTestCase() { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    void showsEveryLevelOfTheStack()
    {
        AppRouter router;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Zqv\nRouterView { width: 400; height: 600 }",
            QUrl(QStringLiteral("qrc:/test/View.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> view(component.createWithInitialProperties(
            { { "router", QVariant::fromValue(static_cast<QObject*>(&router)) } }));
        QVERIFY2(view, qPrintable(component.errorString()));

        auto all = stacks(view.get());
        QCOMPARE(all.size(), 2); // the root stack and the root page's own
        QCOMPARE(topName(all[0]), QStringLiteral("MainRoutePage"));
        QCOMPARE(all[1]->property("depth").toInt(), 0);

        auto* main = router.pages().first()->childRouter();
        main->setStack({ NonAuthorizedRoute() });
        all = stacks(view.get());
        QCOMPARE(all.size(), 3);
        QCOMPARE(topName(all[1]), QStringLiteral("NonAuthorizedRoute"));
        QCOMPARE(topName(all[2]), QStringLiteral("SignInRoute"));

        auto* signedOut = main->pages().first()->childRouter();
        signedOut->push(ForgotPasswordRoute());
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
        QCOMPARE(topName(all[1]), QStringLiteral("SplashRoute"));
        QCOMPARE(all[1]->property("depth").toInt(), 1);
    }

    void pageKindsChooseTheirTransition()
    {
        AppRouter router;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Zqv\nRouterView { width: 400; height: 600 }",
            QUrl(QStringLiteral("qrc:/test/View.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> view(component.createWithInitialProperties(
            { { "router", QVariant::fromValue(static_cast<QObject*>(&router)) } }));
        QVERIFY(view);
        auto* main = router.pages().first()->childRouter();
        main->setStack({ AuthorizedRoute() });
        auto* signedIn = main->pages().first()->childRouter();
        signedIn->push(DdiRoute({ .drugId = 5 }));
        auto* ddi = signedIn->pages().last()->childRouter();
        auto all = stacks(view.get());
        QCOMPARE(all.size(), 4); // the root, the root page's, the signed-in and the checker's
        QVERIFY(all[2]->property("busy").toBool()); // an adaptive page moves in

        ddi->push(*routeFromMap(u"DrugDrugInteractionRoute", {}));
        QCOMPARE(topName(all[3]), QStringLiteral("DrugDrugInteractionRoute"));
        QVERIFY(!all[3]->property("busy").toBool()); // no transition: in place at once
        ddi->push(*routeFromMap(u"DrugDrugWatchlistInteractionRoute", {}));
        QCOMPARE(all[3]->property("depth").toInt(), 2);
        QVERIFY(!all[3]->property("busy").toBool());
    }
};

QTEST_MAIN(RouterViewTest)
#include "router_view_test.moc"
