// A patient's pages of the real application laid out at 400, 700 and 1200 pixels: the vendor
// chips that do not fit show an arrow that brings in the rest; the note editor keeps its
// text off its border and opens in view, above the bottom tabs; dialogs stay a readable
// column on a wide window.
#include "router/stack_router.h"
#include "support/app_session.h"
#include "support/layout_checks.h"
#include "support/shell_items.h"

#include <QTest>
#include <algorithm>

using namespace zqv;
using namespace zqv::test;

class PatientPagesLayoutClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;

    /// Opens drug 1 (Clopidogrel) and its first product, whose note the patient has.
    bool openTheFirstProduct()
    {
        const sample::json::object* product = app.world().find("products", 1);
        if (!product || sample::idOf(*product, "drug") != 1
            || !app.innerRouter()->pushNamed(
                QStringLiteral("DrugDetailsRoute"), { { "drugId", 1 } }))
            return false;
        return app.waitForRoute(QStringLiteral("DrugProductListMobileRoute"))
            && app.clickText(
                sample::textOf(*product, "name") + u' ' + sample::textOf(*product, "upc"))
            && app.waitForTop(QStringLiteral("DrugProductDetailsMobileRoute"))
            && app.waitForShown(QStringLiteral("productName")) && app.settle();
    }

    /// The chips of the strip, in their order.
    QList<QQuickItem*> chipsOf(QQuickItem* strip) const
    {
        QQuickItem* content = strip->property("contentItem").value<QQuickItem*>();
        QList<QQuickItem*> chips;
        for (QQuickItem* chip : content->childItems())
            if (chip->isVisible() && chip->property("item").isValid())
                chips.append(chip);
        std::sort(chips.begin(), chips.end(),
            [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
        return chips;
    }

private Q_SLOTS:
    void initTestCase()
    {
        ZQV_START_APP(app);
        app.resize(700, 800);
        QVERIFY(app.signIn(QStringLiteral("Patient")));
    }

    void dialogsStayAReadableColumn_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("400") << 400;
        QTest::newRow("1200") << 1200;
    }
    void dialogsStayAReadableColumn()
    {
        QFETCH(int, width);
        app.resize(width, 800);
        app.shot(QStringLiteral("dialog_%1_before").arg(width));
        QVERIFY(app.openTheDrawer());
        QVERIFY(app.click(QStringLiteral("disclaimerButton")));
        QVERIFY(app.waitForPopup("DisclaimerDialog"));
        QVERIFY(app.settle());
        app.shot(QStringLiteral("dialog_%1").arg(width));
        QQuickItem* frame
            = app.openPopup("DisclaimerDialog")->property("background").value<QQuickItem*>();
        QVERIFY(frame);
        const QRectF shown = sceneRectOf(frame);
        QVERIFY2(
            shown.width() <= qMin(width - 70, 600), qPrintable(QString::number(shown.width())));
        QVERIFY(shown.left() >= 35 - 0.5);
        QVERIFY(qAbs(shown.center().x() - width / 2.0) <= 1);
        QVERIFY(app.clickText(QStringLiteral("OK")));
        QTRY_VERIFY_WITH_TIMEOUT(!app.openPopup("DisclaimerDialog"), AppSession::patience);
        QObject* drawer = openDrawer(app.window()->contentItem());
        QVERIFY(drawer && QMetaObject::invokeMethod(drawer, "close"));
        // Gone, not only shut: until then its shade takes the next row's tap.
        QTRY_VERIFY_WITH_TIMEOUT(!drawer->property("visible").toBool(), AppSession::patience);
        QCOMPARE(app.errorsShown(), QStringList());
    }

    void vendorChipsBeyondTheEdgeAreBroughtIn()
    {
        // The world's three vendors fit the strip at every width: a market of a dozen is
        // made here, the world's first and nine more.
        sample::json::array vendors;
        for (const auto& vendor : app.world().list("vendors"))
            vendors.push_back(
                sample::json::object { { "id", vendor.at("id") }, { "name", vendor.at("name") } });
        for (int extra = 1; extra <= 9; ++extra)
            vendors.push_back(sample::json::object { { "id", 100 + extra },
                { "name", QStringLiteral("Neighbourhood Pharmacy %1").arg(extra).toStdString() } });
        app.server().on("GET", QStringLiteral("/api/v1/mobile/drugs/vendors/"),
            FixtureResponse::json(QByteArray::fromStdString(sample::json::serialize(vendors))));
        QVERIFY(openTheFirstProduct());
        for (int width : { 400, 1200, 700 }) {
            app.resize(width, 800);
            app.shot(QStringLiteral("product_vendors_%1").arg(width));
        }
        QQuickItem* strip = app.shown(QStringLiteral("vendorTabs"));
        QVERIFY(strip);
        QVERIFY2(strip->property("contentWidth").toReal() > strip->width(),
            "the sample's vendors fit the strip: nothing to bring in");
        QVERIFY(!app.shown(QStringLiteral("chipsBack")));
        // Tapped until the strip's end, the arrow brings in the last chip whole.
        for (int taps = 0; app.shown(QStringLiteral("chipsForward")) && taps < 20; ++taps) {
            QVERIFY(liesWithin(app.shown(QStringLiteral("chipsForward")), strip));
            QVERIFY(app.click(QStringLiteral("chipsForward")));
            QVERIFY(app.settle());
        }
        QVERIFY(!app.shown(QStringLiteral("chipsForward")));
        QVERIFY(liesWithin(chipsOf(strip).last(), strip));
        app.shot(QStringLiteral("product_vendors_700_end"));
        QVERIFY(app.shown(QStringLiteral("chipsBack")));
        for (int taps = 0; app.shown(QStringLiteral("chipsBack")) && taps < 20; ++taps) {
            QVERIFY(app.click(QStringLiteral("chipsBack")));
            QVERIFY(app.settle());
        }
        QVERIFY(liesWithin(chipsOf(strip).first(), strip));
        app.server().off("GET", QStringLiteral("/api/v1/mobile/drugs/vendors/"));
    }

    void theNoteEditorKeepsClearOfItsBorderAndTheTabs_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("400") << 400;
        QTest::newRow("1200") << 1200;
    }
    void theNoteEditorKeepsClearOfItsBorderAndTheTabs()
    {
        QFETCH(int, width);
        app.resize(width, 800);
        QVERIFY(app.settle());
        QVERIFY(app.waitForShown(QStringLiteral("noteEditSave")));
        QQuickItem* editSave = app.shown(QStringLiteral("noteEditSave"));
        if (editSave->property("text").toString() == u"Save")
            QVERIFY(app.click(editSave)); // the previous row's editing ends
        // "Edit" at the bottom of the page's view, just above the tabs, as a reader who
        // scrolled down to the note sees it.
        QQuickItem* page = app.shown(QStringLiteral("productDetails"));
        QVERIFY(page);
        const qreal editY
            = editSave->mapToItem(page->property("contentItem").value<QQuickItem*>(), QPointF(0, 0))
                  .y();
        page->setProperty("contentY", qMax(0.0, editY + editSave->height() + 4 - page->height()));
        QVERIFY(app.settle());
        QVERIFY(app.click(editSave));
        QVERIFY(app.waitForShown(QStringLiteral("noteInput")));
        QQuickItem* input = app.shown(QStringLiteral("noteInput"));
        QVERIFY(app.settle());
        app.shot(QStringLiteral("product_note_editor_%1").arg(width));
        QRectF cursor;
        QVERIFY(QMetaObject::invokeMethod(
            input, "positionToRectangle", Q_RETURN_ARG(QRectF, cursor), Q_ARG(int, 0)));
        QVERIFY2(cursor.x() >= 6, qPrintable(QString::number(cursor.x())));
        QVERIFY2(cursor.y() >= 6, qPrintable(QString::number(cursor.y())));
        if (QQuickItem* tabs = app.shown(QStringLiteral("drugTabBar")))
            QVERIFY(!overlap(input, tabs));
        QVERIFY(liesWithin(input, app.shown(QStringLiteral("productDetails"))));
    }
};

ZQV_APP_SESSION_MAIN(PatientPagesLayoutClickThroughTest)

#include "patient_pages_layout_click_through_test.moc"
