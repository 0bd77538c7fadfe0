/*
 * Turns back-end answers into what forms need: a failure becomes one text to show, and a
 * successful body is parsed into an object from which single texts are read. Missing or mistyped
 * parts give empty optionals.
 */
#include "features/auth/applications/form_messages.h"

#include "core/errors/error_handler.h"
#include "core/models/json_text.h"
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
    // An HTTP error without a response means no answer arrived, so there is nothing to quote.
    if (!failure.error->httpError()->response())
        return {};
    const QString fieldMessages = GetBadRequestMessage(failure);
    if (!fieldMessages.isEmpty())
        return fieldMessages;
    return failure.messages.join(u' ');
}

std::optional<boost::json::object> answerObjectOf(const QString& body)
{
    // Must outlive the parse, which reads these bytes through a view.
    const QByteArray utf8 = body.toUtf8();
    boost::system::error_code ec;
    boost::json::value parsed
        = parseJsonText(std::string_view(utf8.constData(), std::size_t(utf8.size())), ec);
    if (ec || !parsed.is_object())
        return std::nullopt;
    return std::move(parsed.as_object());
}

std::optional<QString> answerTextOf(const boost::json::object& answer, std::string_view key)
{
    const boost::json::value* value = answer.if_contains(key);
    if (!value || !value->is_string())
        return std::nullopt;
    const auto& text = value->get_string();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::optional<std::optional<QString>> detailOfAnswer(const QString& body)
{
    const std::optional<boost::json::object> answer = answerObjectOf(body);
    if (!answer)
        return std::nullopt;
    const boost::json::value* detail = answer->if_contains("detail");
    // Null is tested before the text is read, because `answerTextOf` gives none for null and for a
    // number alike. So {"detail": null} yields a set outer optional with an empty inner one, while
    // {"detail": 5} yields an empty outer one.
    if (!detail || detail->is_null())
        return std::make_optional(std::optional<QString>());
    std::optional<QString> text = answerTextOf(*answer, "detail");
    if (!text)
        return std::nullopt;
    return std::make_optional(std::move(text));
}

} // namespace zqv
