// The patient search's rules: which events set, replace or drop the criterion.
#include "features/patients/application/blocs/patients_search/patients_search_bloc.h"
#include "support/close_and_drain.h"
#include "support/patients_search_events.h"
#include "support/test_main.h"

#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

using Events = QList<PatientsSearchEvent>;
using S = PatientsSearchState;
using M = PatientFilterMode;

} // namespace

// QTest columns hold their values as QVariants, so the state type has to be known to the
// meta-object system before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(PatientsSearchState)

class PatientsSearchBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eventsGiveStates_data()
    {
        QTest::addColumn<Events>("events");
        QTest::addColumn<PatientsSearchState>("expected");
        // The states emitted after the first one: equal states are dropped.
        QTest::addColumn<int>("emittedAfterFirst");

        // One event gives one state, and that state is the first one seen, so nothing is left to
        // count.
        QTest::newRow("a name") << Events { search("Lee") } << S { .searchTerm = "Lee" } << 0;
        QTest::newRow("the same name twice")
            << Events { search("Lee"), search("Lee") } << S { .searchTerm = "Lee" } << 0;
        // Three events give three different states: the mode alone, then {5}, then {9}. Leaving
        // out the first makes 2. The second disease takes the place of the first and is not added
        // to it.
        QTest::newRow("a later disease replaces the earlier")
            << Events { mode(M::disease), disease(5), disease(9) }
            << S { .mode = M::disease, .diseaseIds = { 9 } } << 2;
        QTest::newRow("the same disease again emits nothing")
            << Events { mode(M::disease), disease(5), disease(5) }
            << S { .mode = M::disease, .diseaseIds = { 5 } } << 1;
        // Going back to name mode must end in S {}, which also pins name as the mode of a fresh
        // state.
        QTest::newRow("another mode drops the criterion")
            << Events { mode(M::disease), disease(5), mode(M::name) } << S {} << 2;
        // Choosing the mode that is already set is not ignored: the status goes, the mode stays,
        // and this counts as a change.
        QTest::newRow("the chosen mode's chip drops it too")
            << Events { mode(M::status), status(AnalysisStatus::building), mode(M::status) }
            << S { .mode = M::status } << 2;
        QTest::newRow("clear keeps the mode")
            << Events { mode(M::drug), drug(3), clear() } << S { .mode = M::drug } << 2;
        QTest::newRow("clear drops a name") << Events { search("Lee"), clear() } << S {} << 1;
        QTest::newRow("a status") << Events { mode(M::status),
            status(AnalysisStatus::notReachable) }
                                  << S { .mode = M::status,
                                         .statuses = { AnalysisStatus::notReachable } }
                                  << 1;
        QTest::newRow("a drug") << Events { mode(M::drug), drug(4), drug(7) }
                                << S { .mode = M::drug, .drugIds = { 7 } } << 2;
        QTest::newRow("a mode change with nothing set only changes the mode")
            << Events { mode(M::disease), mode(M::drug) } << S { .mode = M::drug } << 1;
    }

    void eventsGiveStates()
    {
        QFETCH(Events, events);
        QFETCH(PatientsSearchState, expected);
        QFETCH(int, emittedAfterFirst);

        auto bloc = own(new PatientsSearchBloc());
        QList<S> seen;
        auto subscription = bloc->listen([&](const S& s) { seen << s; });
        for (const PatientsSearchEvent& event : events)
            bloc->add(event);
        // Handlers that add() leaves to the event loop get their turn here, before the final state
        // is read.
        QCoreApplication::processEvents();

        QCOMPARE(textOf(bloc->state()), textOf(expected));
        // Two states seen, as for a search followed by clear, give 1. With no state seen the
        // result is -1, which no row expects.
        QCOMPARE(seen.size() - 1, emittedAfterFirst);
        closeAndDrain(bloc);
    }

    // A mode by itself filters nothing, so it counts as empty. A search term of one space is not
    // trimmed and counts as set.
    void emptinessIgnoresTheMode()
    {
        QVERIFY((S { .mode = M::status }).isEmpty());
        QVERIFY(!(S { .searchTerm = " " }).isEmpty());
        QVERIFY(!(S { .mode = M::status, .statuses = { AnalysisStatus::ready } }).isEmpty());
    }

    void textForms()
    {
        // An empty search term leaves nothing between the colon and the comma, while empty lists
        // still print their brackets.
        QCOMPARE(textOf(S { .mode = M::disease, .diseaseIds = { 5 } }),
            QStringLiteral("PatientsSearchState(mode: PatientFilterMode.disease, searchTerm: , "
                           "diseaseIds: [5], "
                           "drugIds: [], statuses: [])"));
        QCOMPARE(textOf(mode(M::drug)),
            QStringLiteral("PatientsSearchEvent.changeMode(mode: PatientFilterMode.drug)"));
        QCOMPARE(textOf(clear()), QStringLiteral("PatientsSearchEvent.clear()"));
    }

    void statusOptionsFollowTheWireStrings()
    {
        auto bloc = own(new PatientsSearchBloc());
        const QVariantList options = bloc->statusOptions();
        // The entries are checked by position, so a status inserted before the fifth one shifts
        // both labels below.
        QCOMPARE(options.size(), 10);
        QCOMPARE(options.value(4).toMap().value("status"), QVariant("ready"));
        QCOMPARE(options.value(4).toMap().value("label"), QVariant("DNA Analyzed"));
        QCOMPARE(options.value(5).toMap().value("label"), QVariant("Building Digital Twin"));
        closeAndDrain(bloc);
    }
};

ZQV_GUILESS_TEST_MAIN(PatientsSearchBlocTest)
#include "patients_search_bloc_test.moc"
