// The male and female signs as the patient rows draw them: the ring of each is closed all
// round, so the sign never looks cut off at one side.
#include "shared/widgets/zqv_cdk/zqv_icon.h"
#include "support/test_main.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QTest>

using namespace zqv;

namespace {

constexpr int iconSide = 96;

bool inkedAt(const QImage& image, QPoint p)
{
    return qAlpha(image.pixel(p)) >= 128;
}

/// The blank pixels that no path of blank pixels joins to the picture's edge: the holes
/// that the artwork closes in.
int enclosedBlankPixels(const QImage& image)
{
    QList<bool> reached(iconSide * iconSide, false);
    QList<QPoint> todo;
    for (int i = 0; i < iconSide; ++i)
        for (const QPoint p :
            { QPoint(i, 0), QPoint(i, iconSide - 1), QPoint(0, i), QPoint(iconSide - 1, i) })
            todo.append(p);
    while (!todo.isEmpty()) {
        const QPoint p = todo.takeLast();
        if (p.x() < 0 || p.y() < 0 || p.x() >= iconSide || p.y() >= iconSide
            || reached[p.y() * iconSide + p.x()] || inkedAt(image, p))
            continue;
        reached[p.y() * iconSide + p.x()] = true;
        todo.append({ p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1) });
    }
    int enclosed = 0;
    for (int y = 0; y < iconSide; ++y)
        for (int x = 0; x < iconSide; ++x)
            if (!inkedAt(image, { x, y }) && !reached[y * iconSide + x])
                ++enclosed;
    return enclosed;
}

} // namespace

class GenderIconsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theRingIsClosed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("male") << "male";
        QTest::newRow("female") << "female";
    }
    void theRingIsClosed()
    {
        QFETCH(QString, name);
        ZqvIcon icon;
        icon.setName(name);
        QVERIFY(icon.valid());
        const QImage image = icon.render({ iconSide, iconSide });
        // The hole of a ring of radius 4 in 24 is about a twelfth of the picture.
        QVERIFY2(enclosedBlankPixels(image) > iconSide * iconSide / 20,
            qPrintable(QStringLiteral("%1 pixels enclosed").arg(enclosedBlankPixels(image))));
    }
};

ZQV_TEST_MAIN(GenderIconsTest)

#include "gender_icons_test.moc"
