#pragma once

#include "core/services/local_database.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace zqv {

/// Builds the local database and the reference to its main store.
class RecordStoreModule {
public:
    StoreRef store() const { return StoreRef::main(); }

    /// Opens `fileName` directly in the application's private data directory
    /// (QStandardPaths::AppDataLocation), creating the directory and an empty database when
    /// missing. Throws DatabaseError naming the path.
    static QCoro::Task<std::shared_ptr<LocalDatabase>> provideDb(QString fileName);

    /// Where provideDb puts `fileName`.
    static QString databasePath(const QString& fileName);
};

} // namespace zqv
