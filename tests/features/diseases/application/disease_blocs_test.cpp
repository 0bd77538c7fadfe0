/*
 * Drives the disease list and details blocs through the disease client against the sample world's
 * back end. The tests add events, wait for the state that should follow, and then compare
 * requests, rows or the order of states. Before each test init() sets up the session and two
 * program-wide hooks, one collecting shown errors and one the blocs whose exceptions were not
 * handled; cleanup() takes them back. The last two tests need no request: they check the search
 * link and the texts and colours of the page.
 */
#include "core/blocs/holder_ptr.h"
#include "core/errors/error_handler.h"
#include "core/errors/error_services.h"
#include "features/diseases/application/blocs/disease_details/disease_details_bloc.h"
#include "features/diseases/application/blocs/disease_list/disease_list_bloc.h"
#include "features/diseases/data/api/disease_client.h"
#include "features/diseases/presentation/widgets/disease_display.h"
#include "features/diseases/world_diseases.h"
#include "support/recording_error_handler.h"
#include "support/signed_in_world.h"
#include "support/test_main.h"

#include <QTest>
#include <QUrlQuery>
#include <optional>

using namespace zqv;
using namespace zqv::test;

// Lets a Disease be a column of a data table; the macro has to stand at global scope.
Q_DECLARE_METATYPE(Disease)

namespace {

const QString listing = QStringLiteral("/api/v1/mobile/diseases/");

using zqv::test::RecordingErrorHandler;

} // namespace

class DiseaseBlocsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SignedInWorld> session;
    // Works through the session's http, so cleanup() releases it before the session.
    std::shared_ptr<DiseaseClient> client;
    // This and `escaped` belong to the test object, which lives through all tests, so init()
    // empties them for each one.
    RecordingErrorHandler errors;
    // The names of the blocs that let an exception out, in the order it happened.
    QStringList escaped;

private Q_SLOTS:
    void init()
    {
        session = std::make_unique<SignedInWorld>();
        QVERIFY(session->ok());
        client = std::make_shared<DiseaseClientImpl>(&session->http);
        errors.shown.clear();
        escaped.clear();
        // Shown errors go to `errors` from here on, so a test can tell that none was shown.
        provideFailureServices({ &errors, nullptr });
        BlocBase::setExceptionReporter(
            [this](const QString& holder, std::exception_ptr) { escaped.append(holder); });
    }

    void cleanup()
    {
        // Both hooks refer to members of this object and would outlast it, so they are taken back
        // first.
        BlocBase::setExceptionReporter({});
        provideFailureServices({});
        client.reset();
        session.reset();
    }

    void listAsksTwentyFiveRowsForTheTerm_data()
    {
        // The flag matters for an empty term alone: the catalogue then lists everything, while the
        // global search waits for a term and sends nothing.
        QTest::addColumn<bool>("showResultsWhenFilterEmpty");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("expectedCase");
        QTest::newRow("catalogue, empty term") << true << QString() << "loaded";
        QTest::newRow("catalogue, a term") << true << "syndrome"
                                           << "loaded";
        QTest::newRow("global search, empty term") << false << QString() << "initial";
        QTest::newRow("global search, a term") << false << "syndrome"
                                               << "loaded";
    }
    void listAsksTwentyFiveRowsForTheTerm()
    {
        QFETCH(bool, showResultsWhenFilterEmpty);
        QFETCH(QString, term);
        QFETCH(QString, expectedCase);
        // The list gets a plain pointer to the search. Declared first, the search is destroyed
        // after the list.
        auto search = own(new SearchBloc);
        // The term is set before the list exists, so the first refresh already has to use it.
        search->add(SearchEventSearch { term });
        auto list = own(new DiseaseListBloc(client, search.get(), showResultsWhenFilterEmpty));
        list->add(PaginatedListRefreshRequested<DiseaseListModel> {});
        QTRY_COMPARE(list->stateCase(), expectedCase);
        const auto requests = session->server.requestsTo(listing);
        if (expectedCase == u"initial") {
            // The wait above can pass before a request had time to arrive. The pause gives an
            // unwanted one that time, and the requests are then read afresh.
            QTest::qWait(50);
            QVERIFY(session->server.requestsTo(listing).isEmpty());
            return;
        }
        QCOMPARE(requests.size(), 1);
        // The search key is sent for an empty term too: "search=&page_size=25&page=1".
        QCOMPARE(requests[0].rawQuery,
            QStringLiteral("search=%1&page_size=25&page=1").arg(term).toUtf8());
        const auto& loaded = std::get<PaginatedListLoaded<DiseaseListModel>>(list->state());
        const QList<DiseaseListModel> rows = worldDiseaseRows(session->world(), term);
        // Without a match in the world the comparison below would hold for two empty lists and
        // prove nothing.
        QVERIFY(!rows.isEmpty());
        // The world may have more matches than one page; with fewer than 25, mid() returns them
        // all.
        QCOMPARE(loaded.data, rows.mid(0, 25));
    }

    void detailsLoadTheChosenDisease_data()
    {
        QTest::addColumn<qint64>("id");
        // The answer for this case; empty: the world's.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<Disease>("disease");
        QTest::addColumn<QString>("medgenSearch");
        const Disease first = worldDisease(sample::SampleWorld(), 1);
        // Disease 1 of the world has a MedGen id, which the dereference relies on.
        QTest::newRow("with a MedGen id") << qint64(1) << QByteArray() << first << *first.medgenId;
        // MedGen is searched for the disease's own id when it has none; every disease of the
        // world has one, so this one is answered here.
        QTest::newRow("without a MedGen id")
            << qint64(42)
            << QByteArray(R"({"id":42,"medgen_id":null,"name":"Alport syndrome","description":""})")
            << Disease { 42, std::nullopt, "Alport syndrome", "" } << QStringLiteral("42");
    }
    void detailsLoadTheChosenDisease()
    {
        QFETCH(qint64, id);
        QFETCH(QByteArray, answer);
        QFETCH(Disease, disease);
        QFETCH(QString, medgenSearch);
        // Set just for the disease the world does not answer as needed; otherwise the world's own
        // answer is used.
        if (!answer.isEmpty())
            session->server.on("GET", QStringLiteral("/api/v1/mobile/diseases/%1/").arg(id),
                FixtureResponse::json(answer));
        auto details = own(new DiseaseDetailsBloc(client));
        QCOMPARE(details->stateCase(), QStringLiteral("initial"));
        QStringList cases;
        // Connected before the event is added and recording each change, as a wait that polls the
        // state could miss the short loading in between.
        connect(details.get(), &BlocBase::stateChanged, this,
            [&] { cases.append(details->stateCase()); });
        details->add(DiseaseDetailsDiseaseRequested { id });
        QTRY_COMPARE(details->stateCase(), QStringLiteral("loaded"));
        QCOMPARE(cases, (QStringList { "loading", "loaded" }));
        QCOMPARE(std::get<DiseaseDetailsLoaded>(details->state()).disease, disease);
        QCOMPARE(details->medgenSearch(), medgenSearch);

        // The same disease again goes through loading to the same disease.
        details->add(DiseaseDetailsDiseaseRequested { id });
        // The state is "loaded" from the first request already, so waiting for that would pass at
        // once. The count goes from two changes to four when the second round is complete.
        QTRY_COMPARE(cases.size(), 4);
        QCOMPARE(cases.mid(2), (QStringList { "loading", "loaded" }));
    }

    // A failed fetch shows no dialog and keeps the page loading; the holder lives on and
    // the next choice loads.
    void failedDetailsStayLoading()
    {
        auto details = own(new DiseaseDetailsBloc(client));
        details->add(DiseaseDetailsDiseaseRequested { unknownDiseaseId() });
        // Loading is also the state of a request still running, so the test waits for the escaped
        // exception, which shows that the fetch has ended.
        QTRY_COMPARE(escaped, QStringList { "DiseaseDetailsBloc" });
        QCOMPARE(details->stateCase(), QStringLiteral("loading"));
        QVERIFY(errors.shown.isEmpty());

        // A known disease on the same bloc: the failure before it must not have stopped it from
        // taking events.
        details->add(DiseaseDetailsDiseaseRequested { 3 });
        QTRY_COMPARE(details->stateCase(), QStringLiteral("loaded"));
    }

    // Two quick choices: the disease chosen last stays, even when its answer comes first.
    void lastChoiceWinsOverALateAnswer()
    {
        // The reply and the request of disease 5, kept until the test lets the answer go.
        std::optional<FixtureReply> held;
        std::optional<RecordedRequest> heldRequest;
        // Disease 5 is held back, while other diseases are answered at once from the world.
        session->server.onDeferred("GET", QStringLiteral("/api/v1/mobile/diseases/*"),
            [&](const RecordedRequest& request, FixtureReply reply) {
                if (request.path == u"/api/v1/mobile/diseases/5/") {
                    held = reply;
                    heldRequest = request;
                    return;
                }
                reply.send(session->answer(request));
            });
        auto details = own(new DiseaseDetailsBloc(client));
        details->add(DiseaseDetailsDiseaseRequested { 5 });
        // Waits until the request for 5 is at the server, so that 6 is chosen while 5 is under way
        // and not before it was sent.
        QTRY_VERIFY(held);
        details->add(DiseaseDetailsDiseaseRequested { 6 });
        QTRY_COMPARE(details->stateCase(), QStringLiteral("loaded"));
        // The old answer goes out after 6 is shown. Applied as it comes, it would put 5 back on
        // the page.
        held->send(session->answer(*heldRequest));
        // A dropped answer changes nothing that could be waited for, so the pause gives it time to
        // arrive before the state is read.
        QTest::qWait(100);
        QCOMPARE(std::get<DiseaseDetailsLoaded>(details->state()).disease.id, qint64(6));
    }

    void medgenLinkKeepsTheTermOneValue_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("url");
        QTest::newRow("MedGen id") << "C0023976"
                                   << "https://medgen.example/medgen/?term=C0023976";
        QTest::newRow("own id") << "42"
                                << "https://medgen.example/medgen/?term=42";
        // Left as they are, "&" would end the value at "a" and "#" would start the fragment.
        // Encoded, the whole of "a&b=c #d" stays the one value of `term`.
        QTest::newRow("characters of a query")
            << "a&b=c #d"
            << "https://medgen.example/medgen/?term=a%26b%3Dc%20%23d";
    }
    void medgenLinkKeepsTheTermOneValue()
    {
        QFETCH(QString, term);
        QFETCH(QString, url);
        const QUrl link = medgenSearchUrl(QStringLiteral("https://medgen.example"), term);
        // The encoded link is compared letter by letter, then read back as a query: the first pins
        // what is sent, the second that the term survives it unchanged.
        QCOMPARE(link.toString(QUrl::FullyEncoded), url);
        QCOMPARE(QUrlQuery(link).queryItemValue("term", QUrl::FullyDecoded), term);
    }

    void evidenceBadgeAndDescriptionTexts()
    {
        DiseaseDisplay display;
        QCOMPARE(display.evidenceLabel("significant"), QStringLiteral("Significant"));
        QCOMPARE(display.evidenceColor("actionable"), QColor::fromRgba(0xFFEF4444));
        QCOMPARE(display.evidenceColor("significant"), QColor::fromRgba(0xFFCA8A04));
        QCOMPARE(display.evidenceColor("notable"), QColor::fromRgba(0xFFFACC15));
        QCOMPARE(display.evidenceColor("exploratory"), QColor::fromRgba(0xFF9CA3AF));
        // A description of white space alone counts as none. One with words is returned as it is,
        // outer spaces included.
        QCOMPARE(display.description(" \t\n "), QStringLiteral("No Description Available"));
        QCOMPARE(display.description(" kept as it is "), QStringLiteral(" kept as it is "));
    }
};

ZQV_TEST_MAIN(DiseaseBlocsTest)
#include "disease_blocs_test.moc"
