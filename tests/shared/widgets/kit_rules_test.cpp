/*
 * Pins down the small rules the widget kit relies on, such as initials, cache keys, drawer
 * contents and scroll behaviour, by calling them directly with plain values instead of drawing
 * widgets. Most checks are tables: a slot ending in _data fills the rows, and Qt Test runs the
 * slot of the same name once per row, which reads its columns back with QFETCH. The tap counter
 * and suggestion tests instead drive one object through a sequence of calls and watch its signals
 * with a spy. One test reads the application's QML sources from disk and counts patterns in them.
 * The slots share no state, so they can run singly and in any order.
 */
#include <QDirIterator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "shared/scroll_bevavior.h"
#include "shared/widgets/kit_rules.h"
#include "shared/widgets/multi_tap_counter.h"
#include "shared/widgets/zqv_cdk/suggestion_query.h"
#include "support/test_main.h"
#include "support/test_paths.h"

using namespace zqv;

namespace {

// Keeps the order of the entries, so one comparison of the result checks which entries are there
// and how they are sorted.
QStringList labels(const QList<DrawerEntry>& entries)
{
    QStringList out;
    for (const auto& e : entries)
        out.append(e.label);
    return out;
}

} // namespace

// Qt Test pairs a table with its test by name alone, so a slot and its _data twin must be renamed
// together. The column names and types given to addColumn must also match those in QFETCH.
class KitRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The two sides are not symmetrical: a first name standing alone gives up to two letters,
    // "Ann" to "An", while a last name standing alone gives one, "Lee" to "L".
    void initials_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both") << "Ann"
                              << "Lee"
                              << "AL";
        QTest::newRow("no last name") << "Ann"
                                      << ""
                                      << "An";
        QTest::newRow("one letter, no last name") << "A"
                                                  << ""
                                                  << "A";
        QTest::newRow("no first name") << ""
                                       << "Lee"
                                       << "L";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
    }

    void initials()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, expected);
        QCOMPARE(userInitials(first, last), expected);
    }

    // The key is the address up to its first question mark, so one picture fetched under changing
    // signatures keeps one key.
    void cacheKey_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        QTest::newRow("signed query") << "https://img.example/a.png?sig=1&x=2"
                                      << "https://img.example/a.png";
        QTest::newRow("second question mark") << "https://h/a?b?c"
                                              << "https://h/a";
        QTest::newRow("no query") << "https://h/a.png"
                                  << "https://h/a.png";
        QTest::newRow("empty") << ""
                               << "";
    }

    void cacheKey()
    {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QCOMPARE(imageCacheKey(url), expected);
    }

    // An address counts as a network image only with an http or https scheme, in either case, and
    // a host.
    void networkImages_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("https") << "https://img.example/a.png?sig=1" << true;
        QTest::newRow("http, any case") << "HTTP://img.example/a.png" << true;
        QTest::newRow("resource") << "qrc:/assets/images/no_docx.png" << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("data") << "data:image/png;base64,AAAA" << false;
        // The scheme is right but the host between the slashes is empty, so looking at the prefix
        // alone would not pass this row.
        QTest::newRow("no host") << "https:///a.png" << false;
        QTest::newRow("relative") << "/media/a.png" << false;
        QTest::newRow("empty") << "" << false;
    }

    void networkImages()
    {
        QFETCH(QString, url);
        QFETCH(bool, fetched);
        QCOMPARE(isNetworkImageUrl(url), fetched);
    }

    // The kernel name cannot decide by itself: "linux" bounces with the product "android" and
    // stops at the edges with "debian".
    void scrollingByPlatform_data()
    {
        QTest::addColumn<QString>("kernel");
        QTest::addColumn<QString>("product");
        QTest::addColumn<bool>("bounces");
        QTest::newRow("iOS") << "darwin"
                             << "ios" << true;
        QTest::newRow("macOS") << "darwin"
                               << "macos" << true;
        QTest::newRow("Android") << "linux"
                                 << "android" << true;
        QTest::newRow("Linux") << "linux"
                               << "debian" << false;
        QTest::newRow("Windows") << "winnt"
                                 << "windows" << false;
        QTest::newRow("other: the toolkit's default") << "freebsd"
                                                      << "freebsd" << true;
    }

    void scrollingByPlatform()
    {
        QFETCH(QString, kernel);
        QFETCH(QString, product);
        QFETCH(bool, bounces);
        // The names are passed in as arguments, so the rows for all these platforms can be checked
        // on one machine.
        QCOMPARE(ScrollBehaviorModified::bouncesOn(kernel, product), bounces);
        // This desktop Linux stops at the edges; pulled lists still drag past them.
        const ScrollBehaviorModified here;
        QCOMPARE(here.scrollPhysics(), 0); // Flickable.StopAtBounds
        QCOMPARE(here.refreshablePhysics(), 1); // Flickable.DragOverBounds
    }

    // Every scrollable of the application's QML takes its edge behaviour from the platform's
    // rule, save the photo galleries, which bounce everywhere as they are drawn.
    void everyScrollableFollowsThePlatform()
    {
        // The word boundary keeps a longer type name such as MyListView from matching, and the
        // brace leaves out mentions like ListView.view.
        static const QRegularExpression scrollable(QStringLiteral(
            R"re(\b(?:ListView|Flickable|GridView|ScrollView|TableView|PathView)\s*\{)re"));
        static const QRegularExpression rule(
            QStringLiteral(R"re(ScrollBehaviorModified\.(?:scroll|refreshable)Physics)re"));
        static const QRegularExpression fixed(
            QStringLiteral(R"re(\bboundsBehavior:\s*Flickable\.)re"));
        const QStringList galleries { "ImageViewerScreen.qml", "SingleImageViewer.qml" };
        // Counts matches that do not overlap. The step it.next() is what moves the iterator on, so
        // the loop would never end without it.
        const auto count = [](const QRegularExpression& pattern, const QString& text) {
            int n = 0;
            for (auto it = pattern.globalMatch(text); it.hasNext(); it.next())
                ++n;
            return n;
        };
        QStringList wrong;
        int ruled = 0;
        QDirIterator files(zqv::test::sourceDir() + QStringLiteral("/zqv_mobile"),
            { QStringLiteral("*.qml") }, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            // This is the bare name of the file that next() just returned, without its folder,
            // which is the form the gallery list uses.
            const QString name = files.fileName();
            const int byRule = count(rule, text);
            const int byHand = count(fixed, text);
            ruled += byRule;
            // A file is listed if it sets the bounds by hand without being a gallery, or if it has
            // fewer settings than scrollables. Two ListViews with one use of the rule give 1 + 0 <
            // 2, so the file is listed. The numbers are compared per file, not per element.
            if ((byHand > 0 && !galleries.contains(name))
                || byRule + byHand < count(scrollable, text))
                wrong << name;
        }
        // With no files found, the list of wrong ones would be empty too and the next check would
        // pass without having looked at anything.
        QVERIFY(ruled > 0); // the scan finds what is there
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u' ')));
    }

    // A separator stands before the first cluster and after each one, so n clusters carry n + 1 of
    // them: "abc" has four and the empty text has one.
    void breakAnywhere_data()
    {
        // U+200B is the zero-width space: it draws nothing but lets a line break where it stands.
        const QString z(QChar(0x200B));
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << z;
        QTest::newRow("word") << "abc" << z + "a" + z + "b" + z + "c" + z;
        // An accented letter made of two code points is one cluster and stays whole.
        QTest::newRow("combining mark")
            << QString::fromUtf8("e\u0301x") << z + QString::fromUtf8("e\u0301") + z + "x" + z;
        // This character lies above U+FFFF and takes two QChars. A separator between them would
        // leave two halves that are not valid characters.
        QTest::newRow("surrogate pair")
            << QString::fromUtf8("\U0001F600") << z + QString::fromUtf8("\U0001F600") + z;
    }

    void breakAnywhere()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The namespace is needed because inside the class the plain name finds this slot, which
        // hides the free function.
        QCOMPARE(zqv::breakAnywhere(text), expected);
    }

    // Expected lists are put together from shared pieces in display order: an opening entry that
    // depends on the user, the common ones, the watchlists if there are any, then the tail.
    void drawerEntries_data()
    {
        QTest::addColumn<int>("auth");
        QTest::addColumn<QString>("userType");
        QTest::addColumn<bool>("seesAll");
        QTest::addColumn<bool>("seesAssigned");
        QTest::addColumn<bool>("hasPatientId");
        QTest::addColumn<QStringList>("expected");
        const QStringList common { "drawer.disease", "drawer.drugs", "SCAN HISTORY" };
        const QStringList tail { "ACCOUNT", "drawer.logout" };
        QTest::newRow("initial") << int(DrawerAuth::Initial) << "" << false << false << false
                                 << QStringList {};
        QTest::newRow("signed out") << int(DrawerAuth::SignedOut) << "" << false << false << false
                                    << QStringList { "LOGIN", "SIGN UP" };
        QTest::newRow("doctor") << int(DrawerAuth::SignedIn) << "Doctor" << false << true << false
                                << QStringList { "drawer.patient" } + common + tail;
        QTest::newRow("administrator")
            << int(DrawerAuth::SignedIn) << "Administrator" << true << false << false
            << QStringList { "drawer.patient" } + common + tail;
        QTest::newRow("patient with record")
            << int(DrawerAuth::SignedIn) << "Patient" << false << false << true
            << QStringList { "drawer.home" } + common + QStringList { "drawer.watchlists" } + tail;
        QTest::newRow("patient without record")
            << int(DrawerAuth::SignedIn) << "Patient" << false << false << false
            << QStringList { "drawer.home" } + common + tail;
        // Has a patient id yet gets no watchlists, which shows that the id counts only together
        // with the user type "Patient".
        QTest::newRow("other user type")
            << int(DrawerAuth::SignedIn) << "Guest" << false << false << true << common + tail;
    }

    void drawerEntries()
    {
        QFETCH(int, auth);
        QFETCH(QString, userType);
        QFETCH(bool, seesAll);
        QFETCH(bool, seesAssigned);
        QFETCH(bool, hasPatientId);
        QFETCH(QStringList, expected);
        // The enum travels through the table as an int and is cast back here. The labels depend on
        // whether an id is present, so the number 12 is arbitrary.
        const auto entries = zqv::drawerEntries(DrawerAuth(auth),
            { userType, seesAll, seesAssigned,
                hasPatientId ? std::optional<qint64>(12) : std::nullopt });
        QCOMPARE(labels(entries), expected);
        // Only the last signed-in entry signs out, and it has no route.
        for (qsizetype i = 0; i < entries.size(); ++i) {
            // The signed-out list also has a last entry, "SIGN UP", but the second condition keeps
            // it false there, so both of its entries must have a route.
            const bool last = i == entries.size() - 1 && auth == int(DrawerAuth::SignedIn);
            QCOMPARE(entries[i].logout, last);
            QCOMPARE(entries[i].route.isEmpty(), last);
        }
    }

    // The same rules reached through nested maps: "case" names the sign-in state and "account"
    // holds the user type and the patient ids. Here no flags are passed, so what a user sees has
    // to follow from the type's name.
    void drawerEntriesFromQml_data()
    {
        QTest::addColumn<QVariantMap>("state");
        QTest::addColumn<QStringList>("expected");
        const auto signedIn = [](const QString& userType, const QVariantList& patients) {
            return QVariantMap { { "case", "authenticated" },
                { "account", QVariantMap { { "userType", userType }, { "patients", patients } } } };
        };
        const QStringList common { "drawer.disease", "drawer.drugs", "SCAN HISTORY" };
        const QStringList tail { "ACCOUNT", "drawer.logout" };
        QTest::newRow("initial") << QVariantMap { { "case", "initial" } } << QStringList {};
        // A map without "case" is treated like the initial state and gives an empty drawer.
        QTest::newRow("no state") << QVariantMap {} << QStringList {};
        QTest::newRow("signed out")
            << QVariantMap { { "case", "unauthenticated" } } << QStringList { "LOGIN", "SIGN UP" };
        QTest::newRow("manager") << signedIn("Manager", {})
                                 << QStringList { "drawer.patient" } + common + tail;
        // A doctor's list of patients adds no watchlists, although it is not empty.
        QTest::newRow("doctor with patients")
            << signedIn("Doctor", { 3, 4 }) << QStringList { "drawer.patient" } + common + tail;
        QTest::newRow("patient with record")
            << signedIn("Patient", { 7, 9 })
            << QStringList { "drawer.home" } + common + QStringList { "drawer.watchlists" } + tail;
        QTest::newRow("patient without record")
            << signedIn("Patient", {}) << QStringList { "drawer.home" } + common + tail;
        // The user type is compared with its case: "patient" is not "Patient", so both the home
        // entry and the watchlists are missing despite the id.
        QTest::newRow("lower-case patient") << signedIn("patient", { 7 }) << common + tail;
    }

    void drawerEntriesFromQml()
    {
        QFETCH(QVariantMap, state);
        QFETCH(QStringList, expected);
        const auto entries = ZqvKit().drawerEntries(state);
        QStringList got;
        for (const QVariant& e : entries) {
            const QVariantMap entry = e.toMap();
            got.append(entry.value("label").toString());
            // The watchlist entry opens the patient's own record, the first of the account's.
            const QVariantMap fields = entry.value("fields").toMap();
            // The 7 is fixed here, so a row that yields a watchlist entry must put 7 first among
            // its patients, as { 7, 9 } does. Entries for other routes must carry no fields.
            if (entry.value("route") == "WatchlistRoute")
                QCOMPARE(fields, (QVariantMap { { "patientId", qint64(7) } }));
            else
                QVERIFY(fields.isEmpty());
        }
        QCOMPARE(got, expected);
    }

    // The paths run from the nearest router outwards, and a match at any level selects the route.
    // An empty path is compared like the others: it matches an empty element, but not an empty
    // list.
    void routeSelected_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("selected");
        QTest::newRow("nearest router") << QStringList { "drugs", "" } << "drugs" << true;
        QTest::newRow("enclosing router")
            << QStringList { ":patientId", "patients" } << "patients" << true;
        QTest::newRow("empty root path") << QStringList { "" } << "" << true;
        QTest::newRow("none") << QStringList { "drugs", "patients" } << "diseases" << false;
        QTest::newRow("no routers") << QStringList {} << "" << false;
    }

    void routeSelected()
    {
        QFETCH(QStringList, paths);
        QFETCH(QString, path);
        QFETCH(bool, selected);
        QCOMPARE(isRouteSelected(paths, path), selected);
    }

    // "local" is left out of the choices while the others keep their order, yet it still has a
    // label. Capitalising the name would not do for all of them: "dev" becomes "Development".
    void environments()
    {
        QCOMPARE(selectableEnvironments({ "production", "demo", "demonext", "dev", "local" }),
            QStringList({ "production", "demo", "demonext", "dev" }));
        QCOMPARE(environmentLabel("demonext"), "Demo Next");
        QCOMPARE(environmentLabel("dev"), "Development");
        QCOMPARE(environmentLabel("local"), "Local");
    }

    // The tap that reaches the limit returns true, emits the signal once and sets the count back
    // to zero, so 20 taps with a limit of 10 fire on the 10th and the 20th.
    void multiTap()
    {
        MultiTapCounter counter;
        counter.setTaps(10);
        QSignalSpy triggered(&counter, &MultiTapCounter::triggered);
        QList<int> fired;
        for (int tap = 1; tap <= 20; ++tap)
            if (counter.tap())
                fired.append(tap);
        QCOMPARE(fired, QList<int>({ 10, 20 }));
        QCOMPARE(triggered.size(), 2);
        QCOMPARE(counter.count(), 0);
        // Nine more taps stay one short of the limit, which shows that nothing is carried over
        // from the earlier rounds.
        for (int tap = 0; tap < 9; ++tap)
            QVERIFY(!counter.tap());
        QCOMPARE(triggered.size(), 2);
    }

    // A limit of zero is raised to one, so the very first tap triggers.
    void multiTapNeedsAtLeastOneTap()
    {
        MultiTapCounter counter;
        counter.setTaps(0);
        QCOMPARE(counter.taps(), 1);
        QVERIFY(counter.tap());
    }

    // Each request carries the text and a serial number, and an answer is accepted only under the
    // serial of the newest request that is still waiting.
    void suggestionsOnlyTheNewestAnswerCounts()
    {
        SuggestionQuery query;
        QSignalSpy requested(&query, &SuggestionQuery::requested);
        query.edited("a");
        query.edited("as");
        QCOMPARE(requested.size(), 0); // the wait restarts on each edit
        // Sends the waiting text at once, so the test does not have to sit out the delay. Two
        // edits lead to one request, with the later text "as".
        query.flush();
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested[0][0].toString(), "as");
        const int first = requested[0][1].toInt();
        query.edited("asp");
        query.flush();
        const int second = requested[1][1].toInt();
        QVERIFY(query.pending());
        QVERIFY(!query.accept(first)); // a slow answer to the older request is dropped
        QVERIFY(query.pending());
        QVERIFY(query.accept(second));
        QVERIFY(!query.pending());
        QVERIFY(!query.accept(second)); // and counts once
    }

    // The edit alone makes the earlier serial stale, before any request for "ab" has gone out.
    // Cancelling then drops that waiting edit as well, so nothing is pending.
    void suggestionsEditDropsAnAnswerInFlight()
    {
        SuggestionQuery query;
        QSignalSpy requested(&query, &SuggestionQuery::requested);
        query.edited("a");
        query.flush();
        const int serial = requested[0][1].toInt();
        query.edited("ab");
        QVERIFY(!query.accept(serial));
        query.cancel();
        QVERIFY(!query.pending());
    }
};

// The moc file included next holds the meta-object code for the class. A Q_OBJECT class defined in
// a .cpp file needs that include, placed after the class definition.
ZQV_GUILESS_TEST_MAIN(KitRulesTest)
#include "kit_rules_test.moc"
