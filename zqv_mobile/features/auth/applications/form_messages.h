#pragma once

#include "core/errors/failure.h"

#include <QString>
#include <optional>

namespace zqv {

/// What a form shows for a failed submission: the back end's field messages, one per line;
/// the failure's own messages when the answer had none to read; the empty text when no
/// answer came; a fixed text when the answer could not be read at all.
QString formMessageOf(const Failure& failure);

/// The text shown when a successful answer is not what the form expects.
QString unreadableAnswerText();

/// The "detail" text of a JSON object answer: none when the key is missing or null;
/// std::nullopt-of-optional (an empty outer optional) when the answer is no JSON object or
/// "detail" is not a text.
std::optional<std::optional<QString>> detailOfAnswer(const QString& body);

} // namespace zqv
