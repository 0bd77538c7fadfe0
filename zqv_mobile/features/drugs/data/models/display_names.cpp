/*
 * Reshapes catalogue names for display and for links. Both casing functions end in
 * capitalizedWord, which works on one word at a time.
 */
#include "features/drugs/data/models/display_names.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace zqv::display_names {

namespace {

QString capitalizedWord(const QString& word)
{
    if (word.size() < 2)
        return word.toUpper();
    // Keep a surrogate pair together as the first character.
    const qsizetype head = word.at(0).isHighSurrogate() ? 2 : 1;
    return word.left(head).toUpper() + word.mid(head).toLower();
}

} // namespace

// "WARFARIN  sodium" splits into three words, the middle one empty, and joins to "Warfarin
// Sodium" with both blanks kept.
QString capitalizedWords(const QString& text)
{
    QStringList words = text.split(u' ');
    for (QString& word : words)
        word = capitalizedWord(word);
    return words.join(u' ');
}

QString titleCase(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral(" +"));
    return capitalizedWords(QString(text).replace(blanks, QStringLiteral(" ")));
}

QString uriComponent(const QString& text)
{
    // Leaves the same characters plain as JavaScript's encodeURIComponent; a slash becomes %2F.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!*'()"));
}

} // namespace zqv::display_names
