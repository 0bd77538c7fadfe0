// Which view a drug's "Gene" tab shows for the account and the pages that led to the drug,
// and how a phenotype's diplotype is split.
#include "features/drugs/presentation/widgets/drug_gene_tab_rules.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;

class DrugGeneTabRulesTest : public QObject {
    Q_OBJECT

    DrugGeneTabRules rules;

    // Leaves the sku key out when none is given, so a patient without a kit is represented by a
    // missing key rather than an empty string.
    static QVariantMap signedIn(const QString& userType, const QString& sku = {})
    {
        QVariantMap account { { "userType", userType } };
        if (!sku.isEmpty())
            account.insert("sku", sku);
        return { { "case", "authenticated" }, { "account", account } };
    }

private Q_SLOTS:
    void theTabFollowsAccountAndStack_data()
    {
        QTest::addColumn<QVariantMap>("auth");
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<QString>("shown");
        const QStringList catalogue { "SearchRoute", "DrugsScreenRoute", "DrugDetailsRoute" };
        const QStringList patientRecord { "PatientsRouter", "DrugDetailsRoute" };
        const QStringList search { "SearchRoute", "DrugDetailsRoute" };
        const QVariantMap guest { { "case", "unauthenticated" } };
        QTest::newRow("guest") << guest << catalogue << "guest";
        // "initial" is neither a guest nor an account yet, so the tab stays empty instead of
        // briefly showing the guest view.
        QTest::newRow("sign-in being checked")
            << QVariantMap { { "case", "initial" } } << search << "nothing";
        // The same doctor gets patientsOnly here and wrapperOnly from a patient record below, so
        // for this account the stack decides between the two.
        QTest::newRow("doctor from the catalogue")
            << signedIn("Doctor") << catalogue << "patientsOnly";
        QTest::newRow("patient with a kit, catalogue")
            << signedIn("Patient", "KIT-1") << catalogue << "genes";
        QTest::newRow("patient without a kit") << signedIn("Patient") << search << "wrapperOnly";
        // The role alone is not enough: a manager sees the genes when coming from a patient
        // record, but only wrapperOnly from the search.
        QTest::newRow("manager from a record") << signedIn("Manager") << patientRecord << "genes";
        QTest::newRow("administrator from a record")
            << signedIn("Administrator") << patientRecord << "genes";
        QTest::newRow("doctor from a record")
            << signedIn("Doctor") << patientRecord << "wrapperOnly";
        QTest::newRow("manager from the search") << signedIn("Manager") << search << "wrapperOnly";
    }

    void theTabFollowsAccountAndStack()
    {
        QFETCH(QVariantMap, auth);
        QFETCH(QStringList, stack);
        QFETCH(QString, shown);
        QCOMPARE(rules.tabCase(auth, stack), shown);
    }

    void diplotypeSides_data()
    {
        QTest::addColumn<QString>("diplotype");
        QTest::addColumn<QStringList>("sides");
        QTest::newRow("two") << "*1/*2" << QStringList { "*1", "*2" };
        QTest::newRow("three parts") << "*1/*2/*3" << QStringList { "*1", "*2" };
        QTest::newRow("no slash") << "*1" << QStringList { "*1", "" };
        QTest::newRow("empty") << "" << QStringList { "", "" };
    }

    void diplotypeSides()
    {
        QFETCH(QString, diplotype);
        QFETCH(QStringList, sides);
        QCOMPARE(rules.diplotypeSides(diplotype), sides);
    }
};

ZQV_GUILESS_TEST_MAIN(DrugGeneTabRulesTest)
#include "drug_gene_tab_rules_test.moc"
