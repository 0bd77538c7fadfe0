#pragma once

#include <QString>
#include <boost/json.hpp>
#include <optional>

namespace zqv::sample {

namespace json = boost::json;

/// The sample world: every record the back end serves (accounts, patients, departments, the
/// disease and drug catalogues, products, vendors, interactions, watchlists, photos, notes,
/// scans), loaded from one data file. Records refer to each other by id; the endpoints read
/// and change this one model, so a change shows everywhere until the back end restarts.
class SampleWorld {
public:
    /// The world as the data file describes it; the same at every start.
    SampleWorld();

    json::array& list(const char* name);
    const json::array& list(const char* name) const;
    /// The record of `list` whose "id" is `id`, or none.
    json::object* find(const char* name, qint64 id);
    const json::object* find(const char* name, qint64 id) const;
    json::object* accountByEmail(const QString& email);
    json::object* productByUpc(const QString& upc);
    const json::object* productByUpc(const QString& upc) const;
    /// The patient record of a patient account, or none.
    json::object* patientOfAccount(qint64 accountId);
    /// The record of a watchlist and of the patient that keeps it.
    json::object* watchlist(qint64 patientId, qint64 watchlistId);

    /// An id for a new record, above every id of the data file.
    qint64 newId() { return ++m_lastId; }
    /// A value of the world's own (not a list of records).
    QString text(const char* key) const;
    qint64 number(const char* key) const;

private:
    json::object m_data;
    qint64 m_lastId = 100000;
};

/// Reading the world's JSON values.
QString textOf(const json::value* value);
QString textOf(const json::object& record, const char* key);
qint64 idOf(const json::object& record, const char* key = "id");
std::optional<qint64> optionalIdOf(const json::object& record, const char* key);
json::string jsonText(const QString& text);
/// The place (from 1) of the record of `id` in `records`.
qint64 positionOf(const json::array& records, qint64 id);

} // namespace zqv::sample
