// The sample world as its users meet it: every id a row carries opens that record, counts
// agree between a card, its drill-down and its management page, a change shows in every
// endpoint that reads it, and every printed sign-in, barcode and link works. The answers
// are read with the application's own REST clients over loopback.
#include "core/blocs/deep_link/deep_link_parser.h"
#include "core/network/http_client.h"
#include "core/network/http_error.h"
#include "core/network/http_interceptor.h"
#include "core/services/crash_report_dsn.h"
#include "core/services/scanning/barcode_decoder.h"
#include "features/account/data/api/account_client.h"
#include "features/auth/data/api/auth_client.h"
#include "features/departments/data/api/departments_client.h"
#include "features/diseases/data/api/disease_client.h"
#include "features/drugs/data/api/drug_products_client.h"
#include "features/drugs/data/api/drugs_client.h"
#include "features/drugs_interaction/data/api/drugs_interaction_client.h"
#include "features/patients/data/api/patients_client.h"
#include "features/patients/presentation/widgets/patient_documents.h"
#include "features/watchlists/data/api/watchlists_client.h"
#include "sample_backend/sample_backend.h"
#include "support/await_task.h"
#include "support/test_main.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

using namespace zqv;
using namespace zqv::test;
using zqv::sample::SampleBackend;
using zqv::sample::SampleSignIn;

namespace {

/// Puts the signed-in account's bearer token on every request.
class BearerToken : public HttpInterceptor {
public:
    // Empty means a guest. The World keeps a pointer to the same object, so a token set there
    // applies from the next request on.
    QString token;
    QCoro::Task<HttpRequest> onRequest(HttpRequest request) override
    {
        // A guest's request goes out with no Authorization header at all, not with an empty
        // "Bearer ".
        if (!token.isEmpty())
            request.setHeader("Authorization", "Bearer " + token.toLatin1());
        co_return request;
    }
};

/// The sample back end on a free loopback port and the application's REST clients on it.
struct World {
    // All members, the clients included, exist before this body runs. The clients were given the
    // address of http, so the base URL and the interceptor set here reach every one of them.
    World()
    {
        // QVERIFY can't be used in a constructor, so a back end that does not start ends the whole
        // test program.
        if (!backend.start())
            qFatal("the sample back end did not listen");
        http.setBaseUrl(backend.baseUrl());
        http.addInterceptor(bearer);
    }

    // Finds the password that belongs to a printed e-mail. An unknown e-mail is a mistake in the
    // test itself and ends the program; qFatal does not return, so no value is needed after it.
    AuthResult signIn(const QString& email)
    {
        for (const SampleSignIn& signIn : backend.signIns())
            if (signIn.email == email)
                return signInWith(signIn.email, signIn.password);
        qFatal("no such sample sign-in");
    }
    // Makes an account the current one for all clients by replacing the bearer token. When the
    // login is refused, awaitTask throws before the token is touched and the earlier account stays
    // signed in.
    AuthResult signInWith(const QString& email, const QString& password)
    {
        AuthResult result = awaitTask(auth.login(email, password));
        bearer->token = result.accessToken;
        return result;
    }
    // Asks the back end anew on each call, so a test sees what an earlier request changed. The
    // token is passed as the complete header value.
    Account account() { return awaitTask(auth.myAccount("Bearer " + bearer->token)); }
    void signOut() { bearer->token.clear(); }

    // Members are destroyed in reverse order, so the clients go before http and http before the
    // back end. Keep the back end first and the clients after http, whose address they take.
    SampleBackend backend;
    HttpClient http;
    // Ownership is shared with http, which received this same pointer in the constructor;
    // replacing the pointer later would leave requests on the old token.
    std::shared_ptr<BearerToken> bearer = std::make_shared<BearerToken>();
    AuthClientImpl auth { &http };
    AccountClient accounts { http };
    PatientsClientImpl patients { &http };
    DiseaseClientImpl diseases { &http };
    DepartmentsClientImpl departments { &http };
    DrugsClientImpl drugs { &http };
    DrugProductsClientImpl products { &http };
    WatchlistsClientImpl watchlists { &http };
    DrugsInteractionClientImpl interactions { &http };
};

/// The status of the back end's answer when `task` fails with one; 0 when it succeeds.
template <class T> int statusOf(QCoro::Task<T> task)
{
    // awaitTask rethrows what the task throws. Only an HttpError becomes a number here; other
    // exceptions still fail the test.
    try {
        awaitTask(std::move(task));
        return 0;
    } catch (const HttpError& error) {
        // An error without an answer, such as a lost connection, gives -1. It therefore satisfies
        // neither a comparison with 400 nor a ">= 400" check.
        return error.response() ? error.response()->status : -1;
    }
}

// Fetches an address the way a browser or viewer would: without the application's client and so
// without the bearer token. A network or HTTP error gives an empty array, which the callers'
// "%PDF" and image checks then reject.
QByteArray download(const QString& url)
{
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(url)));
    spinUntil([&] { return reply->isFinished(); });
    // Deletion is deferred to the event loop, so the reply can still be read on the next line.
    reply->deleteLater();
    return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
}

// Keeps the order of signIns(). Callers sign in with these addresses and some take first(), so at
// least one staff account must exist and the ones used must be confirmed.
QStringList staffEmails(World& world)
{
    QStringList emails;
    for (const SampleSignIn& signIn : world.backend.signIns())
        if (signIn.userType != u"Patient")
            emails.append(signIn.email);
    return emails;
}

} // namespace

// Each test builds its own World, and with it a back end and a bearer token, so no test depends on
// a sign-in made by another.
class SampleBackendTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Goes through the sign-ins one after the other in a single World; each login replaces the
    // token of the one before, so account() answers for the current entry.
    void everyPrintedSignInWorks()
    {
        World world;
        QStringList userTypes;
        for (const SampleSignIn& signIn : world.backend.signIns()) {
            // An account has a confirmation key as long as its e-mail is unconfirmed. Such an
            // account must be refused, and none of the checks below apply to it.
            if (world.backend.confirmationKeyOf(signIn.email)) {
                // Refused with the text that offers to send the confirmation again.
                try {
                    awaitTask(world.auth.login(signIn.email, signIn.password));
                    QFAIL("an unconfirmed account signed in");
                } catch (const HttpError& error) {
                    QVERIFY(error.response()->rawBody.contains("E-mail is not verified"));
                }
                continue;
            }
            // The user comes from the login answer and the account from a separate request, so the
            // comparisons below also prove that the two endpoints agree.
            const User user = world.signInWith(signIn.email, signIn.password).user;
            const Account account = world.account();
            QCOMPARE(account.userType, signIn.userType);
            userTypes.append(account.userType);
            // Every account that can sign in must say what it shows; the message names the one
            // that does not.
            QVERIFY2(!signIn.shows.isEmpty(), qPrintable(signIn.email));
            // Every patient the account links opens.
            for (const qint64 id : account.patients)
                QCOMPARE(awaitTask(world.patients.get(id)).id, id);
            if (account.isPatient()) {
                // Checked before patientId() is dereferenced: a patient's account links exactly
                // one record, its own.
                QCOMPARE(account.patients.size(), 1);
                const PatientModel own = awaitTask(world.patients.get(*account.patientId()));
                QCOMPARE(own.email, signIn.email);
                // The drawer's name is the record's.
                QCOMPARE(own.firstName, user.firstName);
                QCOMPARE(own.lastName, user.lastName);
                QCOMPARE(account.sku, own.sku);
                // The account's status is optional and the record's is not, so the record's value
                // is wrapped to compare the two. An account without a status fails here.
                QCOMPARE(account.analysisStatus, std::optional(own.analysisStatus));
            } else {
                // The lists are compared as lists, so the patient list must return the account's
                // patients in the same order, without extra rows or duplicates.
                QList<qint64> listed;
                for (const PatientListModel& row : awaitTask(world.patients.getAll({})))
                    listed.append(row.id);
                QCOMPARE(listed, account.patients);
            }
        }
        // Types were noted only after a successful login. A role whose only sign-in is unconfirmed
        // would therefore be reported here as missing.
        for (const char* type : { "Doctor", "Manager", "Administrator", "Patient" })
            QVERIFY2(userTypes.contains(QLatin1StringView(type)), type);
    }

    // Patients with completed results, one still analysing and one without a kit.
    void thePatientSignInsShowEachStage()
    {
        World world;
        QList<std::optional<AnalysisStatus>> statuses;
        bool withoutKit = false;
        for (const SampleSignIn& signIn : world.backend.signIns()) {
            // An unconfirmed patient can't sign in, so signIn() would throw.
            if (signIn.userType != u"Patient" || world.backend.confirmationKeyOf(signIn.email))
                continue;
            world.signIn(signIn.email);
            const Account account = world.account();
            statuses.append(account.analysisStatus);
            // One patient without an activated kit is enough; later patients with a kit don't
            // reset the flag.
            withoutKit = withoutKit || !account.isKitActivated();
        }
        QVERIFY(statuses.contains(AnalysisStatus::completed));
        QVERIFY(statuses.contains(AnalysisStatus::analyzing));
        QVERIFY(withoutKit);
    }

    // Walks from each staff account over its patients to their disease and drug rows, and opens
    // each id both in the catalogue and in the patient's own data. A patient linked to several
    // accounts is checked again under each of them.
    void rowsOpenTheRecordsTheyName()
    {
        World world;
        for (const QString& email : staffEmails(world)) {
            world.signIn(email);
            for (const qint64 patientId : world.account().patients) {
                for (const PatientDiseaseList& row :
                    awaitTask(world.patients.getDiseases(patientId))) {
                    // The same id must lead to the same disease in two places: here in the general
                    // catalogue, below in the details kept for this patient.
                    const Disease catalogued = awaitTask(world.diseases.get(row.id));
                    QCOMPARE(catalogued.name, row.name);
                    const PatientDiseaseModel details
                        = awaitTask(world.patients.getDisease(patientId, row.id));
                    QCOMPARE(details.disease.name, row.name);
                    // The row holds a typed value and the details hold text, so the row's value is
                    // turned into its wire text first.
                    QCOMPARE(details.disease.clinicalEvidence, wireString(row.clinicalEvidence));
                    // The number of analysed samples on the row must equal the number of variants
                    // that open behind it.
                    QCOMPARE(details.variants.size(), row.sampleAnalysis.size());
                    for (const PatientDiseaseVariant& variant : details.variants) {
                        // Genotypes of two alleles written apart by "/", as the gene tab
                        // reads them; heterozygous exactly when they differ.
                        const QStringList alleles = variant.patientGenotype.split(u'/');
                        // Checked before both parts are indexed. "A/G" gives two parts, while "AG"
                        // would give one and fail here.
                        QCOMPARE(alleles.size(), 2);
                        QCOMPARE(variant.standardGenotype.split(u'/').size(), 2);
                        // "A/G" has different alleles and must be called Heterozygous; "A/A" has
                        // equal ones and must not be.
                        QCOMPARE(variant.zygosity == u"Heterozygous", alleles[0] != alleles[1]);
                    }
                }
                for (const PatientDrugList& row : awaitTask(world.patients.getDrugs(patientId))) {
                    const Drug catalogued = awaitTask(world.drugs.get(row.id));
                    QCOMPARE(catalogued.name, row.name);
                    QCOMPARE(catalogued.drugClass, std::optional(row.drugClass));
                    const PatientDrug drug = awaitTask(world.patients.getDrug(patientId, row.id));
                    QCOMPARE(drug.drugInfo.name, row.name);
                    // An interaction is told from the side of the opened drug: the first id is the
                    // row's own, and the second must open a catalogue drug with the name printed
                    // beside it.
                    for (const PatientDrugInteraction& interaction : drug.drugInteractions) {
                        QCOMPARE(interaction.drugId1, row.id);
                        QCOMPARE(awaitTask(world.drugs.get(*interaction.drugId2)).name,
                            interaction.drugName2);
                    }
                    const auto products
                        = awaitTask(world.products.getProductsForDrug(row.id, 1, {}));
                    // Without this check a drug with no products would pass unnoticed, because the
                    // loop below would have nothing to compare.
                    QVERIFY2(products.count > 0, qPrintable(row.name));
                    for (const DrugProduct& product : products.results) {
                        QCOMPARE(product.drugId, std::optional(row.id));
                        // The product is opened again by its code together with the drug id, and
                        // must still belong to that drug.
                        QCOMPARE(awaitTask(world.products.getProduct(product.upc, row.id, {}))
                                     .product.drugId,
                            std::optional(row.id));
                    }
                }
            }
        }
    }

    // Compares three views of a department for each patient: the card, the management page's
    // active diseases and the drill-down. The first staff account is enough, as all three are read
    // under the same sign-in.
    void departmentCardsAgreeWithDrillDownAndManagement()
    {
        World world;
        world.signIn(staffEmails(world).first());
        for (const qint64 patientId : world.account().patients) {
            for (const PatientDepartment& card :
                awaitTask(world.patients.getDepartments(patientId)).departments) {
                // Names and ids are gathered in the card's order, which the comparisons below rely
                // on.
                QStringList onCard, ids;
                for (const PatientDepartmentDisease& row : card.diseases) {
                    onCard.append(row.diseaseName);
                    ids.append(QString::number(row.diseaseId));
                }
                QStringList managed;
                for (const DiseaseListModel& disease :
                    awaitTask(world.departments.getActiveDisease(card.id)))
                    managed.append(disease.name);
                // Equal as lists, so the card shows precisely the active diseases in the
                // management page's order.
                QCOMPARE(onCard, managed);
                // A department without diseases has nothing to drill into, and the request would
                // carry an empty id list. Its card has already been compared with the management
                // page above.
                if (ids.isEmpty())
                    continue;
                // The ids travel as one comma-separated text: diseases 3 and 7 are asked for as
                // "3,7".
                const auto drillDown
                    = awaitTask(world.patients.getDepartmentDetails(patientId, ids.join(u',')));
                // Both lists are indexed together below, so their lengths must match first.
                QCOMPARE(drillDown.diseases.size(), card.diseases.size());
                for (qsizetype i = 0; i < card.diseases.size(); ++i) {
                    // The card's number is the total over all categories of the drill-down:
                    // categories with 2 and 3 records must show as 5 on the card.
                    qint64 records = 0;
                    for (const PatientDepartmentDetailsCategory& category :
                        drillDown.diseases[i].categories)
                        records += category.records.size();
                    QCOMPARE(drillDown.diseases[i].name, card.diseases[i].diseaseName);
                    QCOMPARE(records, card.diseases[i].diseaseCount);
                }
            }
        }
    }

    // Adds a disease to a department and removes it again, reading the patient's card after each
    // step. The names are used to find it, so they must be unique within the department.
    void aMovedDiseaseShowsOnTheCard()
    {
        World world;
        world.signIn(staffEmails(world).first());
        const qint64 patientId = world.account().patients.first();
        const PatientDepartment before
            = awaitTask(world.patients.getDepartments(patientId)).departments.first();
        // A disease of the department's own catalogue that it does not track yet.
        std::optional<DiseaseListModel> inactive;
        // The loop does not stop at the first match, so the last untracked disease of the
        // catalogue is the one used.
        for (const DiseaseListModel& disease :
            awaitTask(world.departments.getAllDisease(before.id)))
            if (std::none_of(before.diseases.begin(), before.diseases.end(),
                    [&](const PatientDepartmentDisease& row) {
                        return row.diseaseId == disease.id;
                    }))
                inactive = disease;
        // If the department already tracked its whole catalogue there would be nothing to move,
        // and the optional could not be dereferenced below.
        QVERIFY(inactive);
        // Requests the cards again on each call; the copy in `before` would not show the changes.
        const auto cardNames = [&] {
            QStringList names;
            const PatientDepartmentResponse cards
                = awaitTask(world.patients.getDepartments(patientId));
            for (const PatientDepartmentDisease& row : cards.departments.first().diseases)
                names.append(row.diseaseName);
            return names;
        };

        awaitTask(world.departments.bulkPutDisease(before.id, { { inactive->id } }));
        QVERIFY(cardNames().contains(inactive->name));
        awaitTask(world.departments.bilkDeleteDisease(before.id, { { inactive->id } }));
        QVERIFY(!cardNames().contains(inactive->name));
        // A disease of another department is refused.
        const qint64 foreign = awaitTask(world.departments.getAllDisease(before.id + 1)).first().id;
        QCOMPARE(statusOf(world.departments.bulkPutDisease(before.id, { { foreign } })), 400);
    }

    void aDeletedAccountNoLongerSignsIn()
    {
        World world;
        // The second printed sign-in must be a confirmed one. It is copied here because its e-mail
        // and password are needed after the account has been deleted.
        const SampleSignIn doctor = world.backend.signIns().at(1);
        const AuthResult signedIn = world.signIn(doctor.email);
        // Deletes whichever account the bearer token stands for, so it must follow the sign-in.
        awaitTask(world.accounts.deleteAccount());
        QCOMPARE(statusOf(world.auth.login(doctor.email, doctor.password)), 400);
        // Any error status will do for the refresh token; a success (0) or a missing answer (-1)
        // fails.
        QVERIFY(statusOf(world.auth.refreshToken(signedIn.refreshToken)) >= 400);
        // The access token was issued before the deletion and is still held by the World, yet it
        // must no longer open the account.
        QCOMPARE(statusOf(world.auth.myAccount("Bearer " + world.bearer->token)), 403);
    }

    // Both stored tokens of a sign-in still work after a restart of the back end: the
    // application opens the account with the access token as long as it has not expired.
    // A token the back end did not issue is refused.
    void aSignInSurvivesARestart()
    {
        // Declared outside the block so that the tokens outlive the back end that issued them.
        AuthResult stored;
        {
            // This World is destroyed at the end of the block, so the first back end has gone
            // before the second starts.
            World first;
            stored = first.signIn(first.backend.signIns().first().email);
        }
        World restarted;
        // The expected id is read straight from the new back end's data. The first printed sign-in
        // has to be account 1 for the comparisons to hold.
        const qint64 clinician = restarted.backend.world().find("accounts", 1)->at("id").as_int64();
        QCOMPARE(awaitTask(restarted.auth.myAccount("Bearer " + stored.accessToken)).id, clinician);
        // The renewed access token must lead to the same account as the stored one did.
        const RefreshTokenResult renewed
            = awaitTask(restarted.auth.refreshToken(stored.refreshToken));
        QCOMPARE(awaitTask(restarted.auth.myAccount("Bearer " + renewed.access)).id, clinician);

        // The first two dot-separated parts stay as issued and only the third is replaced, so the
        // token keeps its form and content.
        QStringList parts = stored.accessToken.split(u'.');
        parts[2] = QStringLiteral("b3RoZXI");
        // Three refusals: the altered token, a text that is no token, and a genuine refresh token
        // used in place of an access token.
        for (const QString& foreign :
            { parts.join(u'.'), QStringLiteral("not-a-token"), stored.refreshToken })
            QCOMPARE(statusOf(restarted.auth.myAccount("Bearer " + foreign)), 403);
    }

    void watchlistsOfAPatientWithoutAnyStartEmpty()
    {
        World world;
        world.signIn(staffEmails(world).first());
        std::optional<qint64> without;
        // Once a patient is found, `!without` is false and no further requests are sent, so the
        // first patient without watchlists is kept.
        for (const qint64 patientId : world.account().patients)
            if (!without
                && awaitTask(world.watchlists.getWatchlists(patientId, 25, 1, {})).count == 0)
                without = patientId;
        QVERIFY(without);

        const Watchlist created = awaitTask(world.watchlists.createWatchlist(*without, "Evening"));
        // The new list must be the only one and equal, field by field as the type compares, to
        // what the creation answered.
        const auto listed = awaitTask(world.watchlists.getWatchlists(*without, 0, 1, {}));
        QCOMPARE(listed.count, 1);
        QCOMPARE(listed.results.first(), created);
        const QString upc = world.backend.barcodes().catalogueProduct;
        awaitTask(world.watchlists.addItemToWatchlist(*without, created.id, upc));
        // Asked from the product's side, the answer is exactly the list it was just added to.
        QCOMPARE(awaitTask(world.watchlists.getWatchlistsForProduct(*without, upc)),
            QList<qint64> { created.id });
        const auto items
            = awaitTask(world.watchlists.getItemsForWorklist(*without, created.id, 0, 1, {}));
        QCOMPARE(items.results.first().upc, upc);
        // A name made only of blanks counts as empty and is refused.
        QCOMPARE(statusOf(world.watchlists.createWatchlist(*without, "  ")), 400);
    }

    // Nobody signs in here, so the requests carry no token and must still be answered.
    void guestsCheckInteractions()
    {
        World world;
        // Answers are matched to the pairs by position: answers[0] belongs to 1 and 10, answers[1]
        // to 3 and 4.
        const auto answers = awaitTask(world.interactions.getInteratcions({ { 1, 10 }, { 3, 4 } }));
        QCOMPARE(answers.size(), 2);
        QCOMPARE(answers[0].drugName2, awaitTask(world.drugs.get(10)).name);
        QVERIFY(answers[0].severity > 0);
        // The second pair is still answered, with -1 in place of a positive severity, so the two
        // lists keep the same length.
        QCOMPARE(answers[1].severity, -1);
        // One pair with the drug id 9999 makes the request fail with 400.
        QCOMPARE(statusOf(world.interactions.getInteratcions({ { 1, 9999 } })), 400);
    }

    void documentsServeTheirPdf()
    {
        World world;
        world.signIn(staffEmails(world).first());
        // Counts the documents so that a world without any can't pass with nothing checked.
        int opened = 0;
        for (const qint64 patientId : world.account().patients)
            for (const DocumentModel& document :
                patientDocuments(awaitTask(world.patients.get(patientId)))) {
                // First the patient's record gives a path, then this request turns it into an
                // address. That address is opened by download(), which sends no token.
                const QString address
                    = awaitTask(world.patients.getDocumentUrl(patientId, *document.path));
                QVERIFY(isOpenableDocumentAddress(QUrl(address)));
                // PDF data starts with "%PDF"; a failed download is empty and fails here as well.
                QVERIFY2(download(address).startsWith("%PDF"), qPrintable(address));
                ++opened;
            }
        QVERIFY(opened > 0);
    }

    // One barcode of each kind, read as the scan screens read them; pictures are pictures.
    void printedBarcodesFindTheirKind()
    {
        World world;
        const auto codes = world.backend.barcodes();
        // The answer is a variant whose alternative tells the screen what was found; each kind of
        // code must lead to its own alternative.
        const auto local = awaitTask(world.drugs.getBarcodeData(codes.catalogueProduct));
        QVERIFY(std::holds_alternative<DrugLocalSearchResult>(local));
        const auto ofDrug = awaitTask(world.drugs.getBarcodeData(codes.vendorProductOfDrug));
        QVERIFY(std::holds_alternative<VendorSearchResult>(ofDrug));
        const DrugVendorProduct product = std::get<VendorSearchResult>(ofDrug).product;
        // Required first, because two missing drug ids would compare as equal below.
        QVERIFY(product.product.drugId);
        QCOMPARE(awaitTask(world.drugs.getProduct(codes.vendorProductOfDrug)).drugId,
            product.product.drugId);
        const auto ofNoDrug = awaitTask(world.drugs.getBarcodeData(codes.vendorProductOfNoDrug));
        // std::get throws when the answer is of another kind, so this checks both that the vendor
        // product was found and that it has no drug.
        QVERIFY(!std::get<VendorSearchResult>(ofNoDrug).product.product.drugId);
        QVERIFY(std::holds_alternative<DrugNotFoundSearchResult>(
            awaitTask(world.drugs.getBarcodeData(codes.unknown))));
        // Empty or unreadable data gives a null image.
        QVERIFY(!QImage::fromData(download(*product.mainImage())).isNull());
        // Each printed code's picture reads back as that code.
        for (const QString& code : { codes.catalogueProduct, codes.vendorProductOfDrug,
                 codes.vendorProductOfNoDrug, codes.unknown }) {
            // A full round trip: the back end draws the code and the application's decoder reads
            // the picture. Exactly one code may be found in it.
            const auto read
                = decodeBarcodes(QImage::fromData(download(world.backend.barcodePictureUrl(code))));
            QCOMPARE(read.size(), 1);
            QCOMPARE(read.first().rawValue, std::optional(code));
        }
    }

    // A signed-in user's lookup shows first in that user's history; a guest's nowhere.
    void aSignedInScanShowsInTheHistory()
    {
        World world;
        const QString code = world.backend.barcodes().vendorProductOfDrug;
        // Looked up as a guest, before the count is taken, so the difference measured below comes
        // from the signed-in lookup alone.
        awaitTask(world.drugs.getBarcodeData(code));
        world.signIn(world.backend.signIns().first().email);
        const qint64 before = awaitTask(world.products.getScanHistory(1)).count;
        awaitTask(world.drugs.getBarcodeData(code));
        const auto history = awaitTask(world.products.getScanHistory(1));
        QCOMPARE(history.count, before + 1);
        // The newest entry comes first, so the lookup just made is expected at the front.
        const ScanHistoryRecord& scan = history.results.first();
        QCOMPARE(scan.upc, code);
        QCOMPARE(
            scan.name, std::optional(awaitTask(world.drugs.getProduct(code)).vendorProduct.name));
        QCOMPARE(scan.drugId, awaitTask(world.drugs.getProduct(code)).drugId);
    }

    void photosAndNotesShowWhereTheyWereMade()
    {
        World world;
        // Kept in a local list so that begin() and end() below belong to the same container.
        const QList<SampleSignIn> signIns = world.backend.signIns();
        const SampleSignIn patient = *std::find_if(signIns.begin(), signIns.end(),
            [](const SampleSignIn& s) { return s.userType == u"Patient"; });
        world.signIn(patient.email);
        const qint64 patientId = *world.account().patientId();
        // A product that belongs to no drug: notes and photos are kept by patient and product code
        // and need no drug id.
        const QString upc = world.backend.barcodes().vendorProductOfNoDrug;
        // Before a note is written the answer is 404, not an empty note.
        QCOMPARE(statusOf(world.patients.getNote(patientId, upc)), 404);
        awaitTask(world.patients.putNote(patientId, upc, "With food"));
        QCOMPARE(
            awaitTask(world.patients.getNote(patientId, upc)).note, QStringLiteral("With food"));

        const QString file = QDir(QDir::tempPath()).filePath(QStringLiteral("sample-photo.png"));
        // The picture's format follows from the .png ending. The upload reads the file by its
        // path, so it must be on disk first.
        QImage(8, 8, QImage::Format_RGB32).save(file);
        const ProductImage added = awaitTask(world.patients.createImage(patientId, upc, file));
        QCOMPARE(
            awaitTask(world.patients.getImages(patientId, upc)), QList<ProductImage> { added });
        // The upload must be served again as a readable picture, at an address that opens without
        // a token.
        QVERIFY(!QImage::fromData(download(added.url)).isNull());
        awaitTask(world.patients.deleteImage(patientId, upc, added.id));
        QVERIFY(awaitTask(world.patients.getImages(patientId, upc)).isEmpty());
        // Another patient's record stays closed to a patient.
        QCOMPARE(statusOf(world.patients.getImages(patientId + 1, upc)), 403);
    }

    void loopbackSettingsKeepTheShape()
    {
        World world;
        // Uses the application's own settings file, so a key added there is checked here without a
        // change to the test.
        QFile file(sourceDir() + QStringLiteral("/config/settings.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray settings = file.readAll();
        const auto original = boost::json::parse(settings.toStdString()).as_object();
        const auto generated
            = boost::json::parse(world.backend.loopbackSettings(settings).toStdString())
                  .as_object();

        // Each top-level key of the original must survive; the generated settings may hold more.
        for (const auto& entry : original)
            QVERIFY2(generated.contains(entry.key()), entry.key().data());
        QCOMPARE(generated.at("links"), original.at("links"));
        // Whatever the origins are called, each of them must point at this running back end,
        // including its port.
        for (const auto& origin : generated.at("apiOrigins").as_object())
            QCOMPARE(QString::fromStdString(std::string(origin.value().as_string())),
                world.backend.baseUrl());

        // The telemedicine physician the application looks for is a physician of the world.
        world.signIn(world.backend.signIns().first().email);
        QStringList physicians;
        for (const PatientPhysician& physician : awaitTask(world.patients.getPhysicians()))
            physicians.append(physician.email);
        QVERIFY(physicians.contains(QString::fromStdString(
            std::string(generated.at("telemedicinePhysicianEmail").as_string()))));

        // The crash-report DSN leads to the sample back end's store endpoint.
        const auto dsn = CrashReportDsn::parse(
            QString::fromStdString(std::string(generated.at("crashReportDsn").as_string())));
        QVERIFY(dsn);
        QStringList reports;
        // Set before the report is sent, so that the back end's summary of it is caught.
        world.backend.setCrashLog([&](const QString& summary) { reports.append(summary); });
        // The DSN is parsed by the application's own class, and its endpoint receives a minimal
        // report with no exceptions in it. One summary shows that it arrived.
        awaitTask(world.http.send(world.http.compose(HttpMethod::Post, dsn->endpoint.toString(), {},
            boost::json::parse(R"({"exception":{"values":[]}})"))));
        QCOMPARE(reports.size(), 1);
    }

    // The links of the mails (a resent confirmation, a password reset) open their pages in
    // an application built against the back end, with keys that work.
    void mailedLinksOpenTheirPages()
    {
        World world;
        QStringList mailed;
        // Collects the links in place of real mail delivery; the recipient is not needed.
        world.backend.setMailer([&](const QString&, const QString& link) { mailed.append(link); });
        // The hosts are taken from the settings generated for this back end, as the parser is told
        // which hosts count as the application's own.
        const QStringList hosts = linkHostsFromSettings(world.backend.loopbackSettings());

        const QList<SampleSignIn> signIns = world.backend.signIns();
        const SampleSignIn unconfirmed
            = *std::find_if(signIns.begin(), signIns.end(), [&](const SampleSignIn& s) {
                  return world.backend.confirmationKeyOf(s.email).has_value();
              });
        awaitTask(world.auth.resendVerificationEmail(unconfirmed.email));
        QCOMPARE(mailed.size(), 1);
        // takeFirst() also empties the list, so the count of 1 after the password reset covers
        // that mail alone.
        const auto confirmation = deepLinkRequest(QUrl(mailed.takeFirst()), hosts);
        QVERIFY(confirmation);
        // get_if gives null when the link was read as another kind of request. The pointer looks
        // into `confirmation`, which must stay alive while it is used.
        const auto* confirm = std::get_if<EmailConfirmationRequested>(&*confirmation);
        QVERIFY(confirm);
        QCOMPARE(awaitTask(world.auth.confirmEmail(confirm->token)).user.email, unconfirmed.email);
        // The login refused to unconfirmed accounts now works; a refusal would throw and fail the
        // test.
        world.signInWith(unconfirmed.email, unconfirmed.password);

        const SampleSignIn other = world.backend.signIns().first();
        awaitTask(world.auth.forgotPassword(other.email));
        QCOMPARE(mailed.size(), 1);
        const auto reset = deepLinkRequest(QUrl(mailed.first()), hosts);
        QVERIFY(reset);
        const auto* resetRequest = std::get_if<ForgotPasswordRequested>(&*reset);
        QVERIFY(resetRequest);
        // The new password is given twice, followed by the token and the user id that the mailed
        // link carried.
        awaitTask(world.auth.forgotPasswordConfirm(
            { "Sample-renewed-9", "Sample-renewed-9", resetRequest->token, resetRequest->uid }));
        world.signInWith(other.email, QStringLiteral("Sample-renewed-9"));
        // The reset replaces the password, so the printed one is refused from now on.
        QCOMPARE(statusOf(world.auth.login(other.email, other.password)), 400);
    }

    // A kit code that is printed activates the kit once, and the account shows it.
    void aPrintedKitCodeActivatesOnce()
    {
        World world;
        const QList<SampleSignIn> signIns = world.backend.signIns();
        // Points into the local list above, which is not changed afterwards, so the pointer stays
        // valid.
        const SampleSignIn* newPatient = nullptr;
        for (const SampleSignIn& signIn : signIns) {
            if (signIn.userType != u"Patient" || world.backend.confirmationKeyOf(signIn.email))
                continue;
            world.signIn(signIn.email);
            if (!world.account().isKitActivated())
                newPatient = &signIn;
        }
        QVERIFY(newPatient);
        // The loop may have ended on a different patient, so the one without a kit is signed in
        // again before the activation.
        world.signIn(newPatient->email);
        const QString kit = world.backend.kitCodes().first();
        // Sends the same profile with the same kit code on each call, so the second call differs
        // only in that the code has been used.
        const auto activate = [&] {
            return awaitTask(world.auth.createPatientProfile({ .addressStreet1 = "18 Alder Street",
                .addressStreet2 = "",
                .city = "Portland",
                .country = "US",
                .dob = "05/17/1980",
                .gender = "Female",
                .phoneNumber = "+1 503 555 0187",
                .sku = kit,
                .state = "OR",
                .zipcode = "97201" }));
        };
        QVERIFY(activate().contains("success"));
        QCOMPARE(world.account().sku, std::optional(kit));
        const PatientModel record = awaitTask(world.patients.get(*world.account().patientId()));
        // The date was sent month first: "05/17/1980" must be stored as 17 May. With 17 as the
        // day, the two can't be swapped unnoticed.
        QCOMPARE(record.dateOfBirth->date(), QDate(1980, 5, 17));
        // A used code is answered with a text, not with an error status, which would have thrown
        // inside activate().
        QVERIFY(activate().contains("already been used"));
    }
};

ZQV_GUILESS_TEST_MAIN(SampleBackendTest)
#include "sample_backend_test.moc"
