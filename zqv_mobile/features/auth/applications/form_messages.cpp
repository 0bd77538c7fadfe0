#include "features/auth/applications/form_messages.h"

#include "core/errors/error_handler.h"
#include "core/network/http_error.h"
#include "core/services/translations.h"

#include <boost/json.hpp>

namespace zqv {

QString unreadableAnswerText()
{
    return translate(QStringLiteral("form.error.unreadable_answer"));
}

QString formMessageOf(const Failure& failure)
{
    if (!failure.error || !failure.error->httpError())
        return unreadableAnswerText();
    if (!failure.error->httpError()->response())
        return {};
    const QString fieldMessages = GetBadRequestMessage(failure);
    if (!fieldMessages.isEmpty())
        return fieldMessages;
    return failure.messages.join(u' ');
}

std::optional<std::optional<QString>> detailOfAnswer(const QString& body)
{
    const QByteArray utf8 = body.toUtf8();
    boost::system::error_code ec;
    const boost::json::value parsed
        = boost::json::parse(boost::json::string_view(utf8.constData(), std::size_t(utf8.size())), ec);
    if (ec || !parsed.is_object())
        return std::nullopt;
    const boost::json::value* detail = parsed.as_object().if_contains("detail");
    if (!detail || detail->is_null())
        return std::make_optional(std::optional<QString>());
    if (!detail->is_string())
        return std::nullopt;
    const auto& s = detail->get_string();
    return std::make_optional(std::optional<QString>(QString::fromUtf8(s.data(), qsizetype(s.size()))));
}

} // namespace zqv
