#include "features/auth/presentation/input_formaters/activation_code_input_formater.h"

namespace zqv {

namespace {

// Whether the edit is one "-" typed right behind a dash: the user typing the dash that the
// formatter put in already.
bool typesDashAfterDash(const TextEditingValue& oldValue, const TextEditingValue& newValue)
{
    const int cursor = newValue.selection.extentOffset;
    if (newValue.text.size() != oldValue.text.size() + 1 || cursor < 2
        || cursor > newValue.text.size() || newValue.text.at(cursor - 1) != u'-'
        || newValue.text.at(cursor - 2) != u'-')
        return false;
    return QStringView(newValue.text).first(cursor - 1)
        == QStringView(oldValue.text).first(cursor - 1)
        && QStringView(newValue.text).sliced(cursor)
        == QStringView(oldValue.text).sliced(cursor - 1);
}

} // namespace

TextEditingValue ActivationCodeInputFormatter::formatEditUpdate(
    const TextEditingValue& oldValue, const TextEditingValue& newValue) const
{
    if (newValue.text.size() < oldValue.text.size())
        return newValue;
    if (typesDashAfterDash(oldValue, newValue))
        return { oldValue.text, TextSelection::collapsed(newValue.selection.extentOffset - 1),
            TextRange::empty() };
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
        // The cursor goes past the dash only when the dash follows it: after an insertion
        // inside the code it stays behind the typed character, where the next key belongs.
        if (cursor == text.size())
            ++cursor;
        text.append(u'-');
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

#include "moc_activation_code_input_formater.cpp"
