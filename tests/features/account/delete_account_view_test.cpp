/*
 * Clicks through DeleteAccountView in a window and takes pictures of it. A small QML page puts the
 * view under a BlocProvider, and the click test hands in its own cubit, so that a confirmed
 * deletion ends at a local server and in a counted sign-out. Items are looked up by object name
 * each time, because the confirmation's buttons come and go.
 */
#include "core/blocs/holder_ptr.h"
#include "core/errors/error_services.h"
#include "core/network/http_client.h"
#include "features/account/application/bloc/delete_account_page/delete_account_page_cubit.h"
#include "features/account/data/api/account_client.h"
#include "support/fixture_server.h"
#include "support/scene_capture.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

// Names only the type of the bloc. The click test sets the provider's "bloc" property from
// outside, while shots() leaves it unset.
const QByteArray page = R"(
import QtQuick
import Zqv
BlocProvider {
    type: "DeleteAccountPageCubit"
    DeleteAccountView { anchors.fill: parent }
}
)";

// Searches depth first and returns the first visible match. Null means that no such item is
// visible at the moment, which is how the test sees that the confirmation has closed.
QQuickItem* findItem(QQuickItem* from, const QString& name)
{
    if (from->objectName() == name && from->isVisible())
        return from;
    for (QQuickItem* child : from->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

void tap(QQuickWindow& window, QQuickItem* item)
{
    QVERIFY(item);
    // The click goes to the middle of the item: for one of 100 by 40 that is (50, 20), moved from
    // the item's coordinates to the window's.
    QTest::mouseClick(&window, Qt::LeftButton, {},
        item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

} // namespace

class DeleteAccountViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cancelSendsNothingConfirmSendsOneDeleteThenSignsOut()
    {
        FixtureServer server;
        QVERIFY(server.start());
        server.on("DELETE", "/api/v1/accounts/my/", FixtureResponse::empty(204));
        HttpClient http;
        http.setBaseUrl(server.baseUrl());
        AccountClient client(http);
        int signOuts = 0;
        const auto cubit = own(new DeleteAccountPageCubit(client, [&] { ++signOuts; }));

        // The scene is declared after the cubit and so is destroyed before it; the property holds
        // a plain pointer.
        SceneCapture scene(
            page, QSize(400, 800), { { "bloc", QVariant::fromValue<BlocBase*>(cubit.get()) } });
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        QQuickWindow& window = scene.window();
        // The search starts at the window's content item, so that items placed outside the page's
        // own root are found too.
        QQuickItem* content = window.contentItem();

        tap(window, findItem(content, "deleteAccountButton"));
        QTRY_VERIFY(findItem(content, "cancelButton"));
        scene.shot(QStringLiteral("delete_account_confirmation"));
        tap(window, findItem(content, "cancelButton"));
        QTRY_VERIFY(!findItem(content, "cancelButton"));
        // Gives a request sent by mistake time to arrive before the count is checked.
        QTest::qWait(50);
        QCOMPARE(server.requests().size(), 0);
        QCOMPARE(signOuts, 0);

        tap(window, findItem(content, "deleteAccountButton"));
        QTRY_VERIFY(findItem(content, "deleteButton"));
        tap(window, findItem(content, "deleteButton"));
        // The sign-out follows the answer, so once it is counted the request has been recorded as
        // well.
        QTRY_COMPARE(signOuts, 1);
        QCOMPARE(server.requestsTo("/api/v1/accounts/my/").size(), 1);
        QCOMPARE(server.requests().first().method, QByteArray("DELETE"));
        QVERIFY(!findItem(content, "deleteButton"));
    }

    void shots_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("phone") << 400;
        QTest::newRow("desktop") << 1200;
    }
    void shots()
    {
        QFETCH(int, width);
        SceneCapture scene(page, QSize(width, 800));
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        // The picture waits for the image's status, so that it is not taken in an earlier state of
        // loading.
        QTRY_COMPARE(findItem(scene.root(), "trashImage")->property("status").toInt(), 1);
        scene.shot(QStringLiteral("delete_account_%1").arg(width));
    }
};

ZQV_TEST_MAIN(DeleteAccountViewTest)
#include "delete_account_view_test.moc"
