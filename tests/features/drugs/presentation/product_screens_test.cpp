/*
 * Checks the helpers of the product screens: vendor tabs, price text, shop search links and the
 * test for web links. The tab tests all start from the list that vendorTabsOf builds, then ask
 * which of its tabs are enabled or chosen; ids, not names, decide both. Most cases call the plain
 * functions with tables of rows, while one test passes JavaScript values through ProductScreens,
 * as QML would. The tests share no changing state, so their order does not matter.
 */
#include "features/drugs/presentation/widgets/product_screens.h"
#include "support/test_main.h"

#include <QJSEngine>
#include <QTest>

using namespace zqv;

namespace {

using Ids = std::optional<QList<qint64>>;

// The second vendor is called "Other" like the fixed last tab, so code that matched tabs by name
// would fail here.
const QList<DrugProductVendor> sampleVendors { { 1, "CareMart" }, { 2, "Other" },
    { 3, "Shelfwise" } };

// Joins the tabs in order as name#id, or just the name when a tab has no id. This tells the vendor
// Other#2 from the fixed tab Other#-1, and shows that "All" carries no id.
QString tabNames(const QList<VendorSelectionModel>& tabs)
{
    QStringList names;
    for (const auto& tab : tabs)
        names << tab.name + (tab.id ? u'#' + QString::number(*tab.id) : QString());
    return names.join(u", ");
}

} // namespace

// Table columns need types that Qt's meta-type system knows. The macro specialises a Qt template,
// so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Ids)
Q_DECLARE_METATYPE(std::optional<DrugProductVendor>)
Q_DECLARE_METATYPE(std::optional<DrugProductPrice>)

class ProductScreensTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tabsAreAllTheVendorsAndOther()
    {
        QCOMPARE(tabNames(vendorTabsOf(sampleVendors)),
            QStringLiteral("All, CareMart#1, Other#2, Shelfwise#3, Other#-1"));
        // Without vendors the two fixed tabs remain. The last tab therefore sits at the number of
        // vendors plus one, which is 4 for the three samples.
        QCOMPARE(tabNames(vendorTabsOf({})), QStringLiteral("All, Other#-1"));
    }

    // Which tabs can be picked: the names of the enabled ones.
    void enabledTabs_data()
    {
        QTest::addColumn<Ids>("enabledIds");
        QTest::addColumn<QString>("enabled");
        // A missing list and an empty list mean different things: the first enables every tab, the
        // second only the two fixed ones.
        QTest::newRow("no list: every tab")
            << Ids {} << QStringLiteral("All, CareMart#1, Other#2, Shelfwise#3, Other#-1");
        QTest::newRow("while loading: All and the shop tab")
            << Ids { QList<qint64> {} } << QStringLiteral("All, Other#-1");
        QTest::newRow("the product's vendors")
            << Ids { QList<qint64> { 1, 3 } }
            << QStringLiteral("All, CareMart#1, Shelfwise#3, Other#-1");
        // A vendor called "Other" is a vendor: enabled only when it offers the product.
        QTest::newRow("a vendor named Other")
            << Ids { QList<qint64> { 2 } } << QStringLiteral("All, Other#2, Other#-1");
        // An unknown id adds no tab and causes no failure; the fixed tabs stay enabled.
        QTest::newRow("ids of no tab")
            << Ids { QList<qint64> { 9 } } << QStringLiteral("All, Other#-1");
    }
    void enabledTabs()
    {
        QFETCH(Ids, enabledIds);
        QFETCH(QString, enabled);
        QList<VendorSelectionModel> tabs = vendorTabsOf(sampleVendors);
        // Dropping the disabled tabs keeps the order of the rest, so the result can be compared as
        // one string.
        tabs.removeIf(
            [&](const VendorSelectionModel& t) { return !isVendorTabEnabled(t, enabledIds); });
        QCOMPARE(tabNames(tabs), enabled);
    }

    void chosenTab_data()
    {
        QTest::addColumn<std::optional<DrugProductVendor>>("selected");
        // QFETCH demands the exact column type, which is why the plain numbers in the rows are
        // wrapped in qsizetype. They are positions in the tab list, with "All" at 0.
        QTest::addColumn<qsizetype>("tab");
        QTest::newRow("none: All") << std::optional<DrugProductVendor> {} << qsizetype(0);
        QTest::newRow("a vendor") << std::optional(DrugProductVendor { 3, "Shelfwise" })
                                  << qsizetype(3);
        // Only the id is compared, so a stored selection survives a renamed vendor.
        QTest::newRow("by id, whatever the name")
            << std::optional(DrugProductVendor { 1, "CareMart (old name)" }) << qsizetype(1);
        QTest::newRow("the shop tab")
            << std::optional(DrugProductVendor { -1, "Other" }) << qsizetype(4);
        // Same name as the row before but id 2, so the result is position 2 instead of 4.
        QTest::newRow("the vendor named Other")
            << std::optional(DrugProductVendor { 2, "Other" }) << qsizetype(2);
        // Id 8 matches no tab, and the selection falls back to position 0 rather than to an
        // invalid index.
        QTest::newRow("a vendor no longer listed: All")
            << std::optional(DrugProductVendor { 8, "Gone" }) << qsizetype(0);
    }
    void chosenTab()
    {
        QFETCH(std::optional<DrugProductVendor>, selected);
        QFETCH(qsizetype, tab);
        QCOMPARE(selectedVendorTab(vendorTabsOf(sampleVendors), selected), tab);
    }

    // What QML hands over: JavaScript objects, which arrive as QJSValue.
    void readsTheValuesQmlPasses()
    {
        // The engine is declared first because the script values made below belong to it and must
        // not outlive it.
        QJSEngine engine;
        // Object literals are passed in parentheses, since a script that starts with a brace would
        // be parsed as a block. An array needs none.
        const auto js = [&](const char* source) {
            return QVariant::fromValue(engine.evaluate(QString::fromUtf8(source)));
        };
        const QVariant vendors = js("[{ id: 1, name: 'CareMart' }, { id: 2, name: 'Other' }, { id: "
                                    "3, name: 'Shelfwise' }]");
        const ProductScreens screens;
        QCOMPARE(screens.vendorTabs(vendors).size(), 5);
        QVERIFY(screens.isShopTab(js("({ id: -1, name: 'Other' })")));
        QVERIFY(!screens.isShopTab(js("({ id: 2, name: 'Other' })")));
        QCOMPARE(screens.selectedTab(vendors, js("({ id: -1, name: 'Other' })")), 4);
        QCOMPARE(screens.selectedTab(vendors, js("({ id: 3, name: 'Shelfwise' })")), 3);
        // This is a valid QVariant that holds an undefined script value, so checking the variant
        // alone would not reveal that nothing is selected.
        QCOMPARE(screens.selectedTab(vendors, js("undefined")), 0);
        QVERIFY(screens.tabEnabled(js("({ id: 3, name: 'Shelfwise' })"), js("[1, 3]")));
        QVERIFY(!screens.tabEnabled(js("({ id: 2, name: 'Other' })"), js("[1, 3]")));
    }

    void priceText_data()
    {
        QTest::addColumn<std::optional<DrugProductPrice>>("price");
        QTest::addColumn<QString>("text");
        // A whole number keeps one decimal: 12.0 gives "$12.0", not "$12".
        QTest::newRow("whole value")
            << std::optional(DrugProductPrice { 12.0, std::nullopt }) << QStringLiteral("$12.0");
        QTest::newRow("value") << std::optional(DrugProductPrice { 12.5, std::nullopt })
                               << QStringLiteral("$12.5");
        // The formatted text wins over the number, which alone would give "$3.5".
        QTest::newRow("formatted first")
            << std::optional(DrugProductPrice { 3.5, QStringLiteral("3.50") })
            << QStringLiteral("$3.50");
        // A price object with nothing in it reads the same as no price at all.
        QTest::newRow("empty price")
            << std::optional(DrugProductPrice {}) << QStringLiteral("Not Found");
        QTest::newRow("no price") << std::optional<DrugProductPrice> {}
                                  << QStringLiteral("Not Found");
    }
    void priceText()
    {
        QFETCH(std::optional<DrugProductPrice>, price);
        QFETCH(QString, text);
        QCOMPARE(priceTextOf(price), text);
    }

    void shopLinks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("encoded");
        // Blanks become %20, not the plus sign used in form encoding.
        QTest::newRow("blanks") << QStringLiteral("ibuprofen 200 mg tablets")
                                << QStringLiteral("ibuprofen%20200%20mg%20tablets");
        // Letters are encoded byte by byte from UTF-8, so one umlaut gives two escapes, C3 and 84.
        QTest::newRow("non-ASCII letters")
            << QString::fromUtf8("Ärztemuster Ibu") << QStringLiteral("%C3%84rztemuster%20Ibu");
        // Left as they are, these characters would change the link itself: an ampersand would end
        // the search value and a hash would start the fragment.
        QTest::newRow("query characters")
            << QStringLiteral("A&B=C?#/+") << QStringLiteral("A%26B%3DC%3F%23%2F%2B");
        // These are the marks that JavaScript's encodeURIComponent also leaves alone.
        QTest::newRow("unreserved marks stay")
            << QStringLiteral("x-_.!~*'()") << QStringLiteral("x-_.!~*'()");
        QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("");
    }
    void shopLinks()
    {
        QFETCH(QString, name);
        QFETCH(QString, encoded);
        // Test addresses replace the configured ones, so the expected links depend only on the
        // paths and parameters.
        OutsideSites sites;
        sites.cvs = "https://cvs.test";
        sites.amazon = "https://amazon.test";
        sites.walmart = "https://walmart.test";
        sites.costco = "https://costco.test";
        // The order of the shops is part of the result, because lists compare element by element.
        QCOMPARE(shopLinksFor(name, sites),
            (QList<ShopLink> {
                { "https://cvs.test/search?searchTerm=" + encoded, "assets/images/logo_cvs.png" },
                { "https://amazon.test/s?k=" + encoded, "assets/images/logo_amazon.png" },
                { "https://walmart.test/search?q=" + encoded, "assets/images/logo_walmart.png" },
                { "https://costco.test/CatalogSearch?dept=All&keyword=" + encoded,
                    "assets/images/logo_costco.png" } }));
        // Strict mode matters here: the default tolerant mode would repair a badly encoded link
        // and hide the mistake.
        for (const ShopLink& link : shopLinksFor(name, sites))
            QVERIFY2(QUrl(link.url, QUrl::StrictMode).isValid(), qPrintable(link.url));
    }

    void onlyWebLinksOpen_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << QStringLiteral("https://shop.example.org/p/1") << true;
        // Schemes are compared without regard to case, so capitals do not block a web link.
        QTest::newRow("http, any case") << QStringLiteral("HTTP://shop.example.org/p/1") << true;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("custom scheme") << QStringLiteral("corvantis://product/1") << false;
        // The right scheme is not enough; with three slashes the host is empty and the link is
        // refused.
        QTest::newRow("no host") << QStringLiteral("https:///p/1") << false;
        QTest::newRow("relative") << QStringLiteral("/p/1") << false;
        QTest::newRow("empty") << QStringLiteral("") << false;
    }
    void onlyWebLinksOpen()
    {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        QCOMPARE(isWebLink(url), opens);
    }
};

ZQV_GUILESS_TEST_MAIN(ProductScreensTest)
#include "product_screens_test.moc"
