#pragma once

#include <QString>

namespace zqv {

/// Splits at each single blank; a word of fewer than two characters is upper-cased whole,
/// a longer one gets its first character upper-cased and the rest lower-cased. Double
/// blanks give empty words, which stay ("a  b" gives "A  B").
QString toCapitalized(const QString& text);

/// Runs of blanks collapsed to one, then each word capitalised ("iNSULIN  pump" gives
/// "Insulin Pump").
QString toTitleCase(const QString& text);

/// A key shown to people: underscores become blanks, then title case ("use_as_directed"
/// gives "Use As Directed").
QString toHumanReadable(const QString& text);

/// The back end's texts sometimes carry the quotes of their JSON form: every double quote
/// removed.
QString cleanStringAnnotations(const QString& text);

/// Every pair of line breaks replaced by one, in one pass from the left (three give two,
/// four give two).
QString removeExtraNewlines(const QString& text);

} // namespace zqv
