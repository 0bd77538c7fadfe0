/*
 * Drives the two-sided list as a user would, by clicks and by keys, and compares what its move
 * handlers were given with what was ticked. One shared scene records the last items moved each way
 * and the number of moves, but leaves both lists as they were, so a row can still be found after
 * its move. The helpers find rows by the text they show. Other tests cover the selection types on
 * their own and the geometry on both sides of the width of 850, where the arrows change place.
 */
#include "shared/widgets/dual_list/selected_items.h"
#include "shared/widgets/dual_list/selected_items_model.h"
#include "support/layout_checks.h"
#include "support/scene_capture.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

// The left items are plain strings and the right ones objects, so both kinds go through selection
// and moving. A ticked row adds " *" to its text, which lets the tests read the selection off the
// screen. Each move overwrites the recorded items, while `moves` keeps counting.
const QByteArray scene = R"(
import QtQuick
import QtQuick.Controls
import Zqv

DualList {
    property var movedLeft: []
    property var movedRight: []
    property int moves: 0
    leftItems: ["aspirin", "ibuprofen", "codeine"]
    rightItems: [{"id": 1, "name": "warfarin"}, {"id": 2, "name": "simvastatin"}]
    leftHeader: Label { text: "Inactive" }
    rightHeader: Label { text: "Active" }
    itemBuilder: Label {
        property var value
        property bool selected
        text: (typeof value === "object" ? value.name : value) + (selected ? " *" : "")
    }
    onMoveLeft: items => { movedLeft = items; ++moves }
    onMoveRight: items => { movedRight = items; ++moves }
}
)";

// Brings both kinds of item down to their names: an object gives its "name", anything else its
// text. The result is sorted, so the order in which a selection is handed over does not matter,
// but an expected list has to be in sorted order too.
QStringList names(const QVariant& list)
{
    QStringList out;
    for (const QVariant& v : list.toList())
        out << (v.typeId() == QMetaType::QVariantMap ? v.toMap().value("name").toString()
                                                     : v.toString());
    out.sort();
    return out;
}

// Returns the first delegate below `side` with a matching text, or null. The match is on the start
// of the text: "aspirin" finds the row ticked or not, while "aspirin *" finds it only when ticked.
// Only rows the view has created can be found.
QQuickItem* rowOf(QQuickItem* side, const QString& text)
{
    // Rows are the list's delegates; a row is found by the text its content shows.
    std::function<QQuickItem*(QQuickItem*)> walk = [&](QQuickItem* item) -> QQuickItem* {
        // Asked by class name, which also covers types derived from it and needs no private Qt
        // header.
        if (item->inherits("QQuickItemDelegate")) {
            for (QQuickItem* label : item->findChildren<QQuickItem*>())
                if (label->property("text").toString().startsWith(text))
                    return item;
        }
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = walk(child))
                return found;
        return nullptr;
    };
    return walk(side);
}

// `at` is in the item's own coordinates, and a negative x stands for the middle. On a null item
// the check records a failure and leaves this helper only; the calling test carries on.
void tap(SceneCapture& scene, QQuickItem* item, QPointF at = { -1, -1 })
{
    QVERIFY(item);
    if (at.x() < 0)
        at = QPointF(item->width() / 2, item->height() / 2);
    QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, item->mapToScene(at).toPoint());
}

} // namespace

class DualListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each call reports whether it changed anything, so selecting twice or removing an item that
    // is not there gives false. After the steps "b" has been added and removed again, which leaves
    // "a" and "c". take() hands these over and empties the selection, so the reset() after it has
    // nothing to do.
    void selectedItemsOperations()
    {
        SelectedItems<QString> items;
        QVERIFY(items.select("a"));
        QVERIFY(!items.select("a"));
        QVERIFY(items.toggle("b"));
        QVERIFY(items.setSelected("c", true));
        QVERIFY(items.setSelected("b", false));
        QVERIFY(!items.unselect("missing"));
        QStringList taken = items.take();
        taken.sort();
        QCOMPARE(taken, (QStringList { "a", "c" }));
        QVERIFY(items.isEmpty());
        QVERIFY(!items.reset());
    }

    // Numbers from JavaScript may arrive as int or as double, so id 1 and id 1.0 have to count as
    // the same item. The second select() and the removal of an invalid value change nothing, which
    // leaves a single signal.
    void modelComparesJsItemsByContent()
    {
        SelectedItemsModel model;
        QSignalSpy changed(&model, &SelectedItemsModel::changed);
        const QVariantMap warfarin { { "id", 1 }, { "name", "warfarin" } };
        model.select(warfarin);
        model.select(QVariantMap { { "name", "warfarin" }, { "id", 1.0 } });
        QCOMPARE(model.count(), 1);
        QVERIFY(model.contains(QVariantMap { { "id", 1 }, { "name", "warfarin" } }));
        // The same name with another id is a different item: the whole content counts.
        QVERIFY(!model.contains(QVariantMap { { "id", 2 }, { "name", "warfarin" } }));
        model.unselect(QVariant());
        QCOMPARE(changed.size(), 1);
    }

    void movesAsTheUserTicks_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("movedRight");
        QTest::addColumn<QStringList>("movedLeft");
        QTest::addColumn<int>("moves");
        QTest::addColumn<bool>("leftArrowEnabled");
        QTest::addColumn<bool>("rightArrowEnabled");

        // Steps: "L:<text>" taps a left row, "R:<text>" a right row, "LC:<text>" a left row's
        // check box, ">" the right arrow, "<" the left arrow.
        QTest::newRow("nothing ticked")
            << QStringList {} << QStringList {} << QStringList {} << 0 << false << false;
        QTest::newRow("one right item enables the left arrow")
            << QStringList { "R:warfarin" } << QStringList {} << QStringList {} << 0 << true
            << false;
        // The move uses up the left ticks, so the right arrow is off again; warfarin stays ticked,
        // which keeps the left arrow on.
        QTest::newRow("right arrow takes exactly the ticked left items")
            << QStringList { "L:aspirin", "LC:codeine", "R:warfarin", ">" }
            << QStringList { "aspirin", "codeine" } << QStringList {} << 1 << true << false;
        // Aspirin and ibuprofen are each ticked one way and unticked the other, in opposite
        // orders, so only codeine is left to move.
        QTest::newRow("text and check box toggle alike")
            << QStringList { "L:aspirin", "LC:aspirin", "LC:ibuprofen", "L:ibuprofen", "L:codeine",
                   ">" }
            << QStringList { "codeine" } << QStringList {} << 1 << false << false;
        // Each move clears its own side, so after the two moves both arrows are off.
        QTest::newRow("both directions")
            << QStringList { "R:warfarin", "R:simvastatin", "<", "L:ibuprofen", ">" }
            << QStringList { "ibuprofen" } << QStringList { "simvastatin", "warfarin" } << 2
            << false << false;
        QTest::newRow("a disabled arrow moves nothing")
            << QStringList { "<", ">" } << QStringList {} << QStringList {} << 0 << false << false;
    }

    void movesAsTheUserTicks()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, movedRight);
        QFETCH(QStringList, movedLeft);
        QFETCH(int, moves);
        QFETCH(bool, leftArrowEnabled);
        QFETCH(bool, rightArrowEnabled);

        SceneCapture capture(scene, QSize(1000, 600));
        QVERIFY2(capture.ok(), qPrintable(capture.errors()));
        auto* left = qobject_cast<QQuickItem*>(capture.find("dualListLeft"));
        auto* right = qobject_cast<QQuickItem*>(capture.find("dualListRight"));
        auto* leftArrow = qobject_cast<QQuickItem*>(capture.find("dualListLeftArrow"));
        auto* rightArrow = qobject_cast<QQuickItem*>(capture.find("dualListRightArrow"));
        QVERIFY(left && right && leftArrow && rightArrow);

        for (const QString& step : steps) {
            if (step == ">") {
                tap(capture, rightArrow);
            } else if (step == "<") {
                tap(capture, leftArrow);
            } else {
                // Splits at the first colon: "LC:codeine" gives "LC" and "codeine", and a further
                // colon would stay in the text. Anything but "R" is looked up on the left.
                const auto [where, text] = std::pair(step.section(':', 0, 0), step.section(':', 1));
                QQuickItem* row = rowOf(where == "R" ? right : left, text);
                QVERIFY2(row, qPrintable(step));
                // The check box sits at the row's start, the text after it.
                const QPointF at = where == "LC" ? QPointF(30, row->height() / 2)
                                                 : QPointF(row->width() / 2, row->height() / 2);
                tap(capture, row, at);
            }
        }
        // The lists hold the last move of each direction, and stay empty if there was none; the
        // count below tells whether a move came too often.
        QCOMPARE(names(capture.root()->property("movedRight")), movedRight);
        QCOMPARE(names(capture.root()->property("movedLeft")), movedLeft);
        QCOMPARE(capture.root()->property("moves").toInt(), moves);
        QCOMPARE(leftArrow->isEnabled(), leftArrowEnabled);
        QCOMPARE(rightArrow->isEnabled(), rightArrowEnabled);
    }

    void rowsShowTheirSelectionAndTheRightSideIsKeptOnARightMove()
    {
        SceneCapture capture(scene, QSize(1000, 600));
        QVERIFY2(capture.ok(), qPrintable(capture.errors()));
        auto* left = qobject_cast<QQuickItem*>(capture.find("dualListLeft"));
        auto* right = qobject_cast<QQuickItem*>(capture.find("dualListRight"));
        tap(capture, rowOf(left, "aspirin"));
        tap(capture, rowOf(right, "warfarin"));
        // The star shows that the tick has reached the row's content, not only the model.
        QVERIFY(rowOf(left, "aspirin *"));
        tap(capture, qobject_cast<QQuickItem*>(capture.find("dualListRightArrow")));
        // The left ticks are gone; the right side's are untouched.
        QVERIFY(!rowOf(left, "aspirin *"));
        QVERIFY(rowOf(right, "warfarin *"));
        // The model behind the right side is asked as well, so that a stale row text could not
        // pass for a kept selection.
        const QVariant selection = capture.root()->property("rightSelection");
        QCOMPARE(selection.value<SelectedItemsModel*>()->count(), 1);
    }

    // One item is a number, which has to be turned into text, and one contains markup.
    void withoutABuilderRowsShowTheItemsAsText()
    {
        SceneCapture capture(R"(
import Zqv
DualList { leftItems: ["aspirin", 42]; rightItems: ["<b>warfarin</b>"] }
)",
            QSize(1000, 600));
        QVERIFY2(capture.ok(), qPrintable(capture.errors()));
        auto* left = qobject_cast<QQuickItem*>(capture.find("dualListLeft"));
        auto* right = qobject_cast<QQuickItem*>(capture.find("dualListRight"));
        QVERIFY(left && right);
        QVERIFY(rowOf(left, "aspirin"));
        QVERIFY(rowOf(left, "42"));
        // Items are data: markup in them is shown as it is, never drawn.
        QQuickItem* row = rowOf(right, "<b>warfarin</b>");
        QVERIFY(row);
        // The format is checked besides the text, because the text property reads the same whether
        // or not the markup is interpreted.
        bool plain = false;
        for (QQuickItem* label : row->findChildren<QQuickItem*>())
            if (label->property("text").toString() == u"<b>warfarin</b>")
                plain = label->property("textFormat").toInt() == 0; // Text.PlainText
        QVERIFY(plain);
    }

    // Narrow, the arrows stand above the lists; wide, between them: they cover no heading.
    void arrowsKeepClearOfTheHeadings_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("400") << 400;
        QTest::newRow("700") << 700;
        QTest::newRow("850") << 850;
        QTest::newRow("1200") << 1200;
    }
    void arrowsKeepClearOfTheHeadings()
    {
        QFETCH(int, width);
        SceneCapture capture(scene, QSize(width, 500));
        QVERIFY2(capture.ok(), qPrintable(capture.errors()));
        const auto* root = capture.root();
        // The headings are the very items the scene handed in, so their place in the window can be
        // compared with that of the arrows.
        const QList<QQuickItem*> headings { root->property("leftHeader").value<QQuickItem*>(),
            root->property("rightHeader").value<QQuickItem*>() };
        for (const char* arrow : { "dualListLeftArrow", "dualListRightArrow" }) {
            auto* button = qobject_cast<QQuickItem*>(capture.find(arrow));
            QVERIFY(button);
            for (QQuickItem* heading : headings) {
                QVERIFY(heading && heading->isVisible());
                QVERIFY2(!overlap(button, heading),
                    qPrintable(QStringLiteral("%1 over %2")
                                   .arg(arrow, heading->property("text").toString())));
            }
        }
    }

    // Items that differ only at their end stay apart: a long one wraps in its row instead of
    // being cut.
    void longItemsWrap()
    {
        // The two texts differ in their last character only, so cut off at the end they would look
        // the same.
        SceneCapture capture(R"(
import Zqv
DualList {
    leftItems: ["Arrhythmogenic right ventricular cardiomyopathy, type 5",
                "Arrhythmogenic right ventricular cardiomyopathy, type 8"]
    rightItems: []
}
)",
            QSize(700, 500));
        QVERIFY2(capture.ok(), qPrintable(capture.errors()));
        auto* left = qobject_cast<QQuickItem*>(capture.find("dualListLeft"));
        QVERIFY(left);
        for (const QString ending : { QStringLiteral("type 5"), QStringLiteral("type 8") }) {
            QQuickItem* label = nullptr;
            // A match ends the search of its own branch only; the walk goes on through the others,
            // and the last match found is kept.
            std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
                if (item->property("text").toString().endsWith(ending)) {
                    label = item;
                    return;
                }
                for (QQuickItem* child : item->childItems())
                    walk(child);
            };
            walk(left);
            QVERIFY2(label, qPrintable(ending));
            // Climbs from the label to the row around it, whose height has to have grown with the
            // text.
            QQuickItem* row = label;
            while (row && !row->inherits("QQuickItemDelegate"))
                row = row->parentItem();
            QVERIFY(row);
            QVERIFY2(!label->property("truncated").toBool(), qPrintable(ending));
            // More than one line shows that the text really wrapped and did not just happen to
            // fit.
            QVERIFY(label->property("lineCount").toInt() > 1);
            // Wrapping alone is not enough: lines that spilled out of the row would run into the
            // next one.
            QVERIFY(liesWithin(label, row));
        }
    }

    // 849 and 850 stand on either side of the change, so a limit moved by a single pixel fails one
    // of the rows.
    void arrowsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("between");
        QTest::addColumn<int>("size");
        QTest::newRow("phone") << 400 << false << 16;
        QTest::newRow("849") << 849 << false << 16;
        QTest::newRow("850") << 850 << true << 22;
        QTest::newRow("desktop") << 1200 << true << 22;
    }
    void arrowsFollowTheWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, between);
        QFETCH(int, size);
        SceneCapture capture(scene, QSize(width, 500));
        QVERIFY2(capture.ok(), qPrintable(capture.errors()));
        auto* left = qobject_cast<QQuickItem*>(capture.find("dualListLeft"));
        auto* right = qobject_cast<QQuickItem*>(capture.find("dualListRight"));
        auto* leftArrow = qobject_cast<QQuickItem*>(capture.find("dualListLeftArrow"));
        auto* rightArrow = qobject_cast<QQuickItem*>(capture.find("dualListRightArrow"));
        // The button is twice the icon's size: 16 gives 32, and 22 gives 44.
        QCOMPARE(leftArrow->width(), 2.0 * size);
        QCOMPARE(leftArrow->height(), 2.0 * size);

        const QRectF l = left->mapRectToScene(left->boundingRect());
        const QRectF r = right->mapRectToScene(right->boundingRect());
        const QRectF a = leftArrow->mapRectToScene(leftArrow->boundingRect());
        const QRectF b = rightArrow->mapRectToScene(rightArrow->boundingRect());
        // Between the lists the arrows stand one above the other: 44 + 20 + 44 = 108 high, with 20
        // to the list on each side, and centred on the height of the lists.
        if (between) {
            QCOMPARE(a.left() - l.right(), 20.0);
            QCOMPARE(r.left() - a.right(), 20.0);
            QCOMPARE(b.top() - a.bottom(), 20.0);
            QCOMPARE(a.left(), b.left());
            QVERIFY(qAbs((a.top() + b.bottom()) / 2 - l.center().y()) <= 1);
        } else {
            // On a narrow window the arrows lie side by side along the top and are 32 + 15 + 32 =
            // 79 wide. Centred in 400 they would start at 160.5, so the middle is compared with a
            // tolerance of one pixel.
            QCOMPARE(r.left() - l.right(), 10.0);
            QCOMPARE(a.top(), 0.0);
            QCOMPARE(b.left() - a.right(), 15.0);
            QVERIFY(qAbs((a.left() + b.right()) / 2 - width / 2.0) <= 1);
        }
        // Ticks a row so that the picture shows a selected one and an arrow that is on.
        tap(capture, rowOf(left, "codeine"));
        capture.shot(QStringLiteral("dual_list_%1").arg(width));
    }

    // Tab goes through the lists and the arrows in the order they stand on the screen (the
    // arrows between the lists on a wide layout, above them on a narrow one), each stop
    // shows where it is, and Space ticks a row and moves what is ticked.
    void keyboardMovesTickedItems_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("chain");
        const QStringList rows { "aspirin", "ibuprofen", "codeine" };
        const QStringList others { "warfarin", "simvastatin" };
        // The same seven stops in both layouts; only the place of the two arrows in the order
        // differs.
        QTest::newRow("narrow") << 400 << (QStringList { "<", ">" } + rows + others);
        QTest::newRow("wide") << 1200 << (rows + QStringList { "<", ">" } + others);
    }
    void keyboardMovesTickedItems()
    {
        QFETCH(int, width);
        QFETCH(QStringList, chain);
        SceneCapture capture(scene, QSize(width, 500));
        QVERIFY2(capture.ok(), qPrintable(capture.errors()));
        auto* leftArrow = qobject_cast<QQuickItem*>(capture.find("dualListLeftArrow"));
        auto* rightArrow = qobject_cast<QQuickItem*>(capture.find("dualListRightArrow"));
        // Where the keyboard is: an arrow, or the text of the row whose box it is in.
        auto stop = [&]() -> QString {
            QQuickItem* focused = capture.window().activeFocusItem();
            if (focused == leftArrow)
                return QStringLiteral("<");
            if (focused == rightArrow)
                return QStringLiteral(">");
            // The focus is on something inside a row, so the search goes up to the row and then
            // down to a text other than the focused item's own. The " *" is cut off, so that a row
            // has the same name ticked or not.
            for (QQuickItem* row = focused; row; row = row->parentItem())
                if (row->inherits("QQuickItemDelegate"))
                    for (QQuickItem* label : row->findChildren<QQuickItem*>())
                        if (label != focused && !label->property("text").toString().isEmpty())
                            return label->property("text").toString().remove(QStringLiteral(" *"));
            // Anywhere else the class name is returned, so that a failed comparison tells where
            // the focus went; empty means there is no focus.
            return focused ? QString::fromLatin1(focused->metaObject()->className()) : QString();
        };
        auto tabTo = [&](const QString& wanted) {
            // Presses Tab at least once, so asking for the present stop goes all the way round.
            // Thirty presses are over four rounds of the seven stops, and the limit ends the loop
            // when a stop cannot be reached.
            for (int i = 0; i < 30; ++i) {
                QTest::keyClick(&capture.window(), Qt::Key_Tab);
                if (stop() == wanted)
                    return true;
            }
            return false;
        };
        // False both for a ring that is hidden and for an item without one.
        auto ringShown = [](QQuickItem* item) {
            auto* ring = item->findChild<QQuickItem*>(QStringLiteral("focusRing"));
            return ring && ring->isVisible();
        };

        // The arrows take no focus until a box of their side is ticked: tick one of each.
        QVERIFY(tabTo(QStringLiteral("aspirin")));
        QTest::keyClick(&capture.window(), Qt::Key_Space);
        QVERIFY(tabTo(QStringLiteral("warfarin")));
        QTest::keyClick(&capture.window(), Qt::Key_Space);
        QVERIFY(leftArrow->isEnabled() && rightArrow->isEnabled());

        QVERIFY(tabTo(chain.first()));
        QStringList stops { chain.first() };
        // One Tab for each stop, without tabTo(), which would skip over a stop too many or one out
        // of order.
        for (qsizetype i = 1; i < chain.size(); ++i) {
            QTest::keyClick(&capture.window(), Qt::Key_Tab);
            stops << stop();
        }
        QCOMPARE(stops, chain);

        QVERIFY(tabTo(QStringLiteral(">")));
        QVERIFY(ringShown(rightArrow));
        QTest::keyClick(&capture.window(), Qt::Key_Space);
        // Only aspirin was ticked on the left, so only aspirin may move.
        QCOMPARE(names(capture.root()->property("movedRight")), QStringList { "aspirin" });
        QVERIFY(tabTo(QStringLiteral("<")));
        QVERIFY(ringShown(leftArrow));
        // The ring has to leave the right arrow when the focus does; only one stop may be marked.
        QVERIFY(!ringShown(rightArrow));
        QTest::keyClick(&capture.window(), Qt::Key_Space);
        // Warfarin was ticked before the move to the right, so this also shows that the move left
        // the right side's ticks alone.
        QCOMPARE(names(capture.root()->property("movedLeft")), QStringList { "warfarin" });
    }
};

// The test class is declared in a .cpp file, so its moc output is included after it; without that
// its meta-object would be missing at link time.
ZQV_TEST_MAIN(DualListTest)
#include "dual_list_test.moc"
