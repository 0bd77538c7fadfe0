#pragma once

#include <QString>

// Drug names arrive in the catalogue's casing ("WARFARIN sodium"); these make them readable.
// They follow the word casing of the application's text utilities and can be folded into
// those once both sit in one tree.
namespace zqv::display_names {

/// Splits at every single blank (so runs of blanks survive as empty words); a word of fewer
/// than two characters is upper-cased whole, a longer one gets its first character upper-cased
/// and the rest lower-cased.
QString capitalizedWords(const QString& text);

/// Runs of blanks become one blank, then capitalizedWords.
QString titleCase(const QString& text);

/// The text percent-encoded as one URI component (a blank becomes %20).
QString uriComponent(const QString& text);

} // namespace zqv::display_names
