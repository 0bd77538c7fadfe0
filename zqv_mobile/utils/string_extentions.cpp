#include "utils/string_extentions.h"

#include <QRegularExpression>
#include <QStringList>

namespace zqv {

namespace {

QString capitalizedWord(const QString& word)
{
    // Characters are counted as code points, so a letter outside the basic plane is one
    // character and is never split from its other half.
    const QList<uint> codePoints = word.toUcs4();
    if (codePoints.size() < 2)
        return word.toUpper();
    const qsizetype firstLength = QChar::requiresSurrogates(codePoints.first()) ? 2 : 1;
    return word.left(firstLength).toUpper() + word.mid(firstLength).toLower();
}

} // namespace

QString toCapitalized(const QString& text)
{
    QStringList words = text.split(u' ');
    for (QString& word : words)
        word = capitalizedWord(word);
    return words.join(u' ');
}

QString toTitleCase(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral(" +"));
    QString collapsed = text;
    collapsed.replace(blanks, QStringLiteral(" "));
    return toCapitalized(collapsed);
}

QString toHumanReadable(const QString& text)
{
    QString spaced = text;
    spaced.replace(u'_', u' ');
    return toTitleCase(spaced);
}

QString cleanStringAnnotations(const QString& text)
{
    QString cleaned = text;
    cleaned.remove(u'"');
    return cleaned;
}

QString removeExtraNewlines(const QString& text)
{
    QString result = text;
    result.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    return result;
}

} // namespace zqv
