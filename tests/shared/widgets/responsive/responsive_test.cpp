/*
 * Checks how a width picks a screen size, and which widths count as mobile and what padding they
 * get. Each check is a pair of slots: QTest runs the _data one first, then calls its namesake once
 * per row.
 */
#include <QTest>

#include <limits>

#include "shared/widgets/responsive/responsive.h"
#include "support/test_main.h"

using namespace zqv;

// Specialises a Qt template, so it stands outside any namespace.
Q_DECLARE_METATYPE(zqv::ScreenSize)

class ResponsiveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chooseScreenSize_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("hasMobile");
        QTest::addColumn<bool>("hasTablet");
        QTest::addColumn<ScreenSize>("expected");
        constexpr double inf = std::numeric_limits<double>::infinity();
        // Limits belong to the wider size: 469 is still mobile, 470 no longer is.
        QTest::newRow("469 with mobile") << 469.0 << true << true << ScreenSize::Mobile;
        QTest::newRow("470 with mobile") << 470.0 << true << true << ScreenSize::Tablet;
        QTest::newRow("849 with tablet") << 849.0 << true << true << ScreenSize::Tablet;
        QTest::newRow("850 with tablet") << 850.0 << true << true << ScreenSize::Desktop;
        // A missing mobile layout falls to the next wider one.
        QTest::newRow("narrow, tablet only") << 200.0 << false << true << ScreenSize::Tablet;
        QTest::newRow("470, mobile only") << 470.0 << true << false << ScreenSize::Desktop;
        QTest::newRow("narrow, desktop only") << 100.0 << false << false << ScreenSize::Desktop;
        QTest::newRow("unbounded") << inf << true << true << ScreenSize::Desktop;
        // Comparisons such as less-than are false for NaN, so this row pins the fallback to
        // desktop.
        QTest::newRow("not a number")
            << std::numeric_limits<double>::quiet_NaN() << true << true << ScreenSize::Desktop;
    }

    void chooseScreenSize()
    {
        QFETCH(double, width);
        QFETCH(bool, hasMobile);
        QFETCH(bool, hasTablet);
        QFETCH(ScreenSize, expected);
        // The qualifier is needed: this slot's own name hides the free function.
        QCOMPARE(zqv::chooseScreenSize(width, hasMobile, hasTablet), expected);
    }

    void mobileAndPadding_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<double>("padding");
        QTest::newRow("469") << 469.0 << true << 15.0;
        // Padding doubles from 15 to 30 exactly where mobile ends.
        QTest::newRow("470") << 470.0 << false << 30.0;
        QTest::newRow("1200") << 1200.0 << false << 30.0;
        QTest::newRow("0") << 0.0 << true << 15.0;
    }

    void mobileAndPadding()
    {
        QFETCH(double, width);
        QFETCH(bool, mobile);
        QFETCH(double, padding);
        QCOMPARE(isMobileWidth(width), mobile);
        QCOMPARE(horizontalPaddingFor(width), padding);
    }
};

ZQV_GUILESS_TEST_MAIN(ResponsiveTest)
#include "responsive_test.moc"
