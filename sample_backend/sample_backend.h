#pragma once

#include "sample_world.h"
#include "world_server.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <functional>

namespace zqv::sample {

/// A sign-in of the sample world, and what the application shows with it.
struct SampleSignIn {
    QString email;
    QString password;
    QString userType;
    QString shows;
};

/// One barcode of each kind that a scan can find.
struct SampleBarcodes {
    QString catalogueProduct;
    QString vendorProductOfDrug;
    QString vendorProductOfNoDrug;
    QString unknown;
};

/// The sample back end: the sample world served over loopback HTTP, every endpoint the
/// application calls answering from that one world.
class SampleBackend {
public:
    /// The project id of the crash-report endpoint in loopbackSettings().
    static constexpr const char* crashProject = "1";

    SampleBackend();

    /// Listens on 127.0.0.1 (`port` 0: a free one) and answers from then on.
    bool start(quint16 port = 0);
    /// The origin that the world's own addresses (pictures, documents) name: its own
    /// server's, or the one set by answerThrough().
    QString baseUrl() const { return m_origin.isEmpty() ? m_server.baseUrl() : m_origin; }
    /// For requests that reach the world through another server on `origin` (a test's
    /// recording server), which hands each to answer() instead of this back end listening.
    void answerThrough(const QString& origin) { m_origin = origin; }
    Response answer(const QByteArray& method, const QUrl& url,
        const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body) const
    {
        return m_server.answer(method, url, headers, body);
    }

    SampleWorld& world() { return m_world; }
    QList<SampleSignIn> signIns() const;
    QStringList kitCodes() const;
    SampleBarcodes barcodes() const;
    /// The confirmation link of an account that is not confirmed yet.
    static QString confirmationLink(const QString& key);
    /// The confirmation key of an account that is not confirmed yet, or none.
    std::optional<QString> confirmationKeyOf(const QString& email);
    static QString resetLink(const QString& uid, const QString& token);
    /// The address of a picture of `code`'s barcode, to show to the application's camera.
    QString barcodePictureUrl(const QString& code) const;
    /// Where each mail of this run goes (a confirmation, a password reset): to `mailer`.
    void setMailer(std::function<void(const QString& email, const QString& link)> mailer);
    /// Where the crash reports go.
    void setCrashLog(std::function<void(const QString& summary)> log);

    /// A settings file of the shape of config/settings.json with every API origin and the
    /// crash-report DSN pointing at this back end; the other keys come from `templateJson`
    /// when it is a settings file.
    QByteArray loopbackSettings(const QByteArray& templateJson = {}) const;

private:
    /// Who sent a request: a signed-in account, a guest, or a token that is not valid.
    struct Caller {
        json::object* account = nullptr;
        bool rejected = false;
    };
    using Handler = std::function<Response(const Request&, json::object& account)>;
    using OpenHandler = std::function<Response(const Request&, json::object* account)>;

    Caller caller(const Request& request);
    /// Routes a handler that wants a signed-in account (403 "token_not_valid" otherwise).
    void signedIn(const QByteArray& method, const QString& pattern, Handler handler);
    /// Routes a handler that guests may call too.
    void open(const QByteArray& method, const QString& pattern, OpenHandler handler);
    /// The patient of `id` when `account` may see it.
    json::object* visiblePatient(const json::object& account, qint64 id);
    /// The answer when the caller may not see the patient of `id`: 403 for a patient of
    /// someone else, 404 for one that does not exist.
    Response patientRefusal(qint64 id) const;
    bool isStaff(const json::object& account) const;

    void installAccounts();
    void installPatients();
    void installPatientProducts();
    void installCatalogue();
    void installDepartments();
    void installDrugs();
    void installWatchlists();
    void installMedia();

    QString issueAccessToken(qint64 accountId);
    /// The account an access token of this back end was issued to while it has not expired,
    /// read from the token itself (as a real back end reads its signed tokens), so that a
    /// sign-in survives a restart of the back end; none for any other text.
    std::optional<qint64> accountOfAccessToken(const QByteArray& token) const;
    QString refreshTokenOf(const json::object& account) const;
    json::value accountJson(const json::object& account);
    Response signedInAnswer(const json::object& account);
    void mail(const QString& email, const QString& link) const;

    json::value patientRow(const json::object& patient) const;
    json::value patientRecord(const json::object& patient) const;
    json::value departmentsOf(const json::object& patient) const;
    json::value departmentDetails(const json::object& patient, const QString& ids) const;
    json::value diseaseRow(const json::object& patient, qint64 diseaseId) const;
    json::value diseaseRecord(const json::object& patient, qint64 diseaseId) const;
    json::value drugRow(const json::object& patientDrug) const;
    json::value drugRecord(const json::object& patientDrug) const;
    json::value interaction(qint64 first, qint64 second) const;
    json::value productRow(const json::object& product) const;
    json::value vendorProduct(const json::object& product, std::optional<qint64> vendorId) const;
    json::value barcodeAnswer(const QString& upc) const;
    json::value scanRecord(const json::object& scan) const;
    json::value watchlistJson(const json::object& watchlist, qint64 order) const;
    json::value watchlistItemJson(const json::object& item, qint64 order) const;
    QString productImageUrl(qint64 productId, int number, bool thumbnail) const;
    QString photoUrl(qint64 photoId) const;
    QString documentUrl(qint64 patientId, const QString& file) const;

    SampleWorld m_world;
    WorldServer m_server;
    QString m_origin;
    QHash<QString, QString> m_resetTokens; // token -> e-mail address
    QHash<qint64, QByteArray> m_uploadedPhotos;
    qint64 m_serial = 0;
    std::function<void(const QString&, const QString&)> m_mailer;
    std::function<void(const QString&)> m_crashLog;
};

} // namespace zqv::sample
