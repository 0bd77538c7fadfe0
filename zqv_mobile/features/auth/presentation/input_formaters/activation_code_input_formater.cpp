#include "features/auth/presentation/input_formaters/activation_code_input_formater.h"

namespace zqv {

TextEditingValue ActivationCodeInputFormatter::formatEditUpdate(
    const TextEditingValue& oldValue, const TextEditingValue& newValue) const
{
    if (newValue.text.size() < oldValue.text.size())
        return newValue;
    const qsizetype dashes = newValue.text.count(u'-');
    const qsizetype bareLength = newValue.text.size() - dashes;
    if (bareLength > codeLength || dashes > maxDashes)
        return oldValue;

    QString text = newValue.text.toUpper();
    // A field without a cursor reports -1: the edit then counts as made at the end.
    int cursor = newValue.selection.extentOffset;
    if (cursor < 0 || cursor > text.size())
        cursor = int(text.size());
    if (bareLength < codeLength && bareLength % groupLength == 0 && !text.endsWith(u'-')) {
        text.append(u'-');
        ++cursor;
    }
    return { text, TextSelection::collapsed(cursor), TextRange::empty() };
}

ActivationCodeFormatting::ActivationCodeFormatting(QObject* parent)
    : QObject(parent)
{
}

namespace {
int offsetOf(const QVariantMap& map, const char* key)
{
    bool ok = false;
    const int offset = map.value(QString::fromLatin1(key)).toInt(&ok);
    return ok ? offset : -1;
}
} // namespace

TextEditingValue ActivationCodeFormatting::fromMap(const QVariantMap& map)
{
    return { map.value(QStringLiteral("text")).toString(),
        { offsetOf(map, "selectionBase"), offsetOf(map, "selectionExtent") },
        { offsetOf(map, "composingStart"), offsetOf(map, "composingEnd") } };
}

QVariantMap ActivationCodeFormatting::toMap(const TextEditingValue& value)
{
    return {
        { QStringLiteral("text"), value.text },
        { QStringLiteral("selectionBase"), value.selection.baseOffset },
        { QStringLiteral("selectionExtent"), value.selection.extentOffset },
        { QStringLiteral("composingStart"), value.composing.start },
        { QStringLiteral("composingEnd"), value.composing.end },
    };
}

QVariantMap ActivationCodeFormatting::formatEditUpdate(
    const QVariantMap& oldValue, const QVariantMap& newValue) const
{
    return toMap(
        ActivationCodeInputFormatter().formatEditUpdate(fromMap(oldValue), fromMap(newValue)));
}

} // namespace zqv
