#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// A selection in a text field: `baseOffset` where it started, `extentOffset` where the
/// cursor is; both equal for a bare cursor, -1 for none.
struct TextSelection {
    int baseOffset = -1;
    int extentOffset = -1;

    static TextSelection collapsed(int offset) { return { offset, offset }; }
    bool operator==(const TextSelection&) const = default;
};

/// A range of the text, [start, end); -1 for none (the input method's composing text).
struct TextRange {
    int start = -1;
    int end = -1;

    static TextRange empty() { return {}; }
    bool operator==(const TextRange&) const = default;
};

/// What a text field holds: its text, its selection and the text being composed.
struct TextEditingValue {
    QString text;
    TextSelection selection;
    TextRange composing;

    bool operator==(const TextEditingValue&) const = default;
};

/// Reshapes a field's value after each edit.
class TextInputFormatter {
public:
    virtual ~TextInputFormatter() = default;
    /// The value the field takes, given the value before the edit and the edited one.
    virtual TextEditingValue formatEditUpdate(
        const TextEditingValue& oldValue, const TextEditingValue& newValue) const = 0;
};

/// Shapes a kit's activation code while it is typed: upper case, four groups of four
/// characters joined by dashes ("CRVN-0000-0000-0000"). Deletions are never reshaped; an
/// edit past 16 characters or a fourth dash is refused, and a dash typed right behind a dash
/// is taken as that dash. The cursor stays behind the last character typed.
class ActivationCodeInputFormatter final : public TextInputFormatter {
public:
    static constexpr int codeLength = 16;
    static constexpr int groupLength = 4;
    static constexpr int maxDashes = 3;

    TextEditingValue formatEditUpdate(
        const TextEditingValue& oldValue, const TextEditingValue& newValue) const override;
};

/// The formatter for QML, where a field has no formatter hook: the field's text-edited
/// handler passes its old and new value and applies the result.
///
/// A value is a map {text, selectionBase, selectionExtent, composingStart, composingEnd};
/// missing offsets count as -1.
class ActivationCodeFormatting : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ActivationCodeFormatting(QObject* parent = nullptr);

    Q_INVOKABLE QVariantMap formatEditUpdate(
        const QVariantMap& oldValue, const QVariantMap& newValue) const;

    static TextEditingValue fromMap(const QVariantMap& map);
    static QVariantMap toMap(const TextEditingValue& value);
};

} // namespace zqv
