/*
 * Checks the generator of sample records: its output must decode from its own JSON, its product
 * codes must be valid and unique, and a seed must fix its records. Each test builds its own
 * SampleData, so no state passes between them; the records are addressed by id and, for some, by
 * counts.
 */
#include "support/sample_data.h"
#include "support/test_main.h"

#include <QSet>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

// The record survives its own wire form: what the fixture back end serves decodes strictly.
template <class T> bool survivesWireForm(const T& value)
{
    return fromJsonText<T>(toJsonText(value)) == value;
}

} // namespace

class SampleDataTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordsSurviveTheirWireForm_data()
    {
        QTest::addColumn<quint64>("seed");
        for (quint64 seed : { 1ULL, 7ULL, 20261215ULL })
            QTest::addRow("seed %llu", seed) << seed;
    }

    void recordsSurviveTheirWireForm()
    {
        QFETCH(quint64, seed);
        const SampleData data(seed);
        for (qint64 id = 1; id <= 20; ++id) {
            QVERIFY(survivesWireForm(data.patient(id)));
            QVERIFY(survivesWireForm(data.patientRow(id)));
            QVERIFY(survivesWireForm(data.physician(id)));
            QVERIFY(survivesWireForm(data.departments(id)));
            QVERIFY(survivesWireForm(data.departmentDetails(id, { 1, 2, 101 })));
            QVERIFY(survivesWireForm(data.diseaseRows(id, 5)));
            QVERIFY(survivesWireForm(data.disease(id, 3, 4)));
            QVERIFY(survivesWireForm(data.drugRows(id, 5)));
            QVERIFY(survivesWireForm(data.drug(id, 9, 3)));
            QVERIFY(survivesWireForm(data.catalogueDrug(id)));
            QVERIFY(survivesWireForm(data.vendorProduct(id)));
            QVERIFY(survivesWireForm(data.productRow(id)));
        }
    }

    void productCodesAreUpcsThatReadBack()
    {
        const SampleData data;
        QSet<QString> seen;
        // Ids run from 1 up to and including the catalogue's size.
        for (qint64 id = 1; id <= SampleData::catalogueProductCount; ++id) {
            const QString upc = data.productUpc(id);
            QCOMPARE(upc.size(), 12);
            int sum = 0; // UPC-A: the digits weighted 3, 1, 3, ... add up to a multiple of 10
            for (int i = 0; i < 12; ++i)
                sum += upc.at(i).digitValue() * (i % 2 == 0 ? 3 : 1);
            QCOMPARE(sum % 10, 0);
            QCOMPARE(data.productWithUpc(upc), id);
            seen.insert(upc);
        }
        // A repeated code would be stored once in the set and leave it smaller than the catalogue.
        QCOMPARE(seen.size(), SampleData::catalogueProductCount);
        // An id past the end still gets a code, but looking that code up finds nothing.
        QCOMPARE(data.productWithUpc(data.productUpc(SampleData::catalogueProductCount + 1)),
            std::nullopt);
        QString altered = data.productUpc(5);
        // The last digit has weight 1, so the change moves the sum by 1 to 9 and it stops being a
        // multiple of 10: 7 becomes 0 and takes 7 away.
        altered[11] = altered[11] == u'0' ? u'1' : u'0';
        QCOMPARE(data.productWithUpc(altered), std::nullopt);
    }

    void sameSeedSameRecordsWhateverTheOrder()
    {
        const SampleData a(42), b(42), other(43);
        const auto drug = a.drug(5, 9, 2);
        // These extra calls run on b alone; if records depended on earlier calls, b's drug would
        // now differ from a's.
        b.patient(1);
        b.disease(5, 3, 8);
        QCOMPARE(b.drug(5, 9, 2), drug);
        QCOMPARE(b.patientRows(1, 3), a.patientRows(1, 3));
        QVERIFY(other.patientRows(1, 10) != a.patientRows(1, 10));
        // The list row and the full record are built by separate calls but must describe the same
        // person.
        QCOMPARE(a.patientRow(4).fullName(), a.patient(4).fullName());
        QCOMPARE(a.disease(5, 3, 8).variants.size(), 8);
    }
};

ZQV_GUILESS_TEST_MAIN(SampleDataTest)
#include "sample_data_test.moc"
