/*
 * Stores one JSON object as text under a fixed key of the given store, using synchronous database
 * calls inside coroutines that contain no wait of their own.
 */
#include "core/services/record_store_service.h"
#include "core/models/json_text.h"

#include "core/errors/database_error.h"

namespace zqv {

RecordStoreService::RecordStoreService(StoreRef store, std::shared_ptr<LocalDatabase> db)
    : m_store(std::move(store))
    , m_db(std::move(db))
{
}

QCoro::Task<std::optional<boost::json::object>> RecordStoreService::get()
{
    const std::optional<QByteArray> text = m_db->value(m_store, QString::fromLatin1(recordKey));
    if (!text)
        co_return std::nullopt;
    boost::system::error_code ec;
    boost::json::value value
        = parseJsonText(std::string_view(text->constData(), std::size_t(text->size())), ec);
    // Valid JSON of another kind, such as [] or 3, is refused as well, because as_object below
    // needs an object.
    if (ec || !value.is_object())
        throw DatabaseError(m_db->path(),
            QStringLiteral("the record %1 is not a JSON object").arg(QLatin1String(recordKey)));
    co_return std::move(value.as_object());
}

QCoro::Task<> RecordStoreService::put(boost::json::object value)
{
    m_db->setValue(m_store, QString::fromLatin1(recordKey),
        QByteArray::fromStdString(boost::json::serialize(value)));
    // With no co_await in the body, this is what makes the function a coroutine, so an exception
    // from setValue travels in the task.
    co_return;
}

QCoro::Task<> RecordStoreService::remove()
{
    m_db->remove(m_store, QString::fromLatin1(recordKey));
    co_return;
}

} // namespace zqv
