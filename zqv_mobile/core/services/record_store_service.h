#pragma once

#include "core/services/local_database.h"

#include <QCoro/QCoroTask>
#include <boost/json.hpp>

#include <memory>
#include <optional>

namespace zqv {

/// The one local record of the application: "User", the JSON object of the signed-in user,
/// in the main store of the local database. Errors of the database (DatabaseError) reach
/// the caller unchanged.
class RecordStoreService {
public:
    static constexpr const char* recordKey = "User";

    RecordStoreService(StoreRef store, std::shared_ptr<LocalDatabase> db);

    /// The record, or none when there is none. A stored value that is not a JSON object
    /// (a damaged record) is a DatabaseError.
    QCoro::Task<std::optional<boost::json::object>> get();
    /// Writes the record, replacing an earlier one.
    QCoro::Task<> put(boost::json::object value);
    /// Removes the record; nothing happens when there is none. (`delete` is taken in C++.)
    QCoro::Task<> remove();

private:
    StoreRef m_store;
    std::shared_ptr<LocalDatabase> m_db;
};

} // namespace zqv
