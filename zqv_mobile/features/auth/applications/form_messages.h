#pragma once

#include "core/errors/failure.h"

#include <QString>
#include <boost/json/object.hpp>
#include <optional>
#include <string_view>

namespace zqv {

/// What a form shows for a failed submission: the back end's field messages, one per line;
/// the failure's own messages when the answer had none to read; the empty text when no
/// answer came; a fixed text when the answer could not be read at all.
QString formMessageOf(const Failure& failure);

/// The text shown when a successful answer is not what the form expects.
QString unreadableAnswerText();

/// A successful answer's body as a JSON object; none when it is not one.
std::optional<boost::json::object> answerObjectOf(const QString& body);

/// The text under `key` of an answer object; none when the key is missing or not a text.
std::optional<QString> answerTextOf(const boost::json::object& answer, std::string_view key);

/// The "detail" text of a JSON object answer: none when the key is missing or null;
/// std::nullopt-of-optional (an empty outer optional) when the answer is no JSON object or
/// "detail" is not a text.
std::optional<std::optional<QString>> detailOfAnswer(const QString& body);

} // namespace zqv
