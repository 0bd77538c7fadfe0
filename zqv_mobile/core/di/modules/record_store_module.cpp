#include "core/di/modules/record_store_module.h"

#include "core/errors/database_error.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zqv {

QString RecordStoreModule::databasePath(const QString& fileName)
{
    // The private data directory rather than the shared documents folder, which other
    // programs and sync services read.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return dir.isEmpty() ? QString() : QDir(dir).filePath(fileName);
}

QCoro::Task<std::shared_ptr<LocalDatabase>> RecordStoreModule::provideDb(QString fileName)
{
    const QString path = databasePath(fileName);
    if (path.isEmpty())
        throw DatabaseError(fileName, QStringLiteral("no application data directory"));
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        throw DatabaseError(path, QStringLiteral("cannot create its folder"));
    co_return LocalDatabase::open(path);
}

} // namespace zqv
