/*
 * Checks PhoneMask with a single mask and filter, once for the masking itself and once for its
 * text form. Qt Test calls apply_data() before apply() and then runs apply() once per row, so the
 * column names and types declared there must match what apply() fetches.
 */
#include <QTest>

#include "support/test_main.h"
#include "utils/text_mask/phone_mask.h"

using namespace zqv;

class PhoneMaskTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void apply_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("formatted number") << "(555) 123-4567"
                                          << "555-123-4567";
        QTest::newRow("empty") << ""
                               << "";
        // A separator appears only once a digit follows it: 555 stays bare, while 5551 in the next
        // row becomes 555-1.
        QTest::newRow("three digits, no trailing hyphen") << "555"
                                                          << "555";
        QTest::newRow("four digits") << "5551"
                                     << "555-1";
        QTest::newRow("ten digits") << "5551234567"
                                    << "555-123-4567";
        QTest::newRow("beyond ten dropped") << "555123456789"
                                            << "555-123-4567";
        QTest::newRow("letters only") << "abc"
                                      << "";
        // A digit of another script is a digit but not in [0-9]: the walk stops there.
        QTest::newRow("non-latin digit") << QString::fromUtf8("12\u0663") << "12";
    }

    void apply()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // A fresh mask for each row, so no row can depend on what an earlier one left behind.
        const PhoneMask mask("000-000-0000", "[0-9]+");
        QCOMPARE(mask.apply(text), expected);
    }

    void textForm()
    {
        QCOMPARE(PhoneMask("000-000-0000", "[0-9]+").toString(), "[PhoneMask mask: 000-000-0000]");
    }
};

ZQV_GUILESS_TEST_MAIN(PhoneMaskTest)
#include "phone_mask_test.moc"
