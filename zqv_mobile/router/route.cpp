/*
 * Reads path parameter values as text or whole numbers, whichever form they are held in, and
 * writes a route as log text.
 */
#include "router/route.h"

#include <QRegularExpression>

namespace zqv {

QString pathValueText(const PathValue& value)
{
    return std::visit(overloaded { [](qint64 n) { return QString::number(n); },
                          [](const QString& s) { return s; } },
        value);
}

// Gives none instead of a fallback number, so a caller can tell an unreadable parameter from a
// real 0.
std::optional<qint64> pathValueInt(const PathValue& value)
{
    return std::visit(overloaded { [](qint64 n) -> std::optional<qint64> { return n; },
                          [](const QString& s) -> std::optional<qint64> {
                              // Digits only, an optional minus: no blanks, no "+",
                              // no hex; out of range fails too.
                              static const QRegularExpression digits(
                                  QStringLiteral("^-?[0-9]{1,19}$"));
                              if (!digits.match(s).hasMatch())
                                  return std::nullopt;
                              // Nineteen digits can still exceed the range: "9999999999999999999"
                              // passes the pattern, and only this conversion rejects it.
                              bool ok = false;
                              const qint64 n = s.toLongLong(&ok);
                              if (!ok)
                                  return std::nullopt;
                              return n;
                          } },
        value);
}

// Path parameters and initial children are left out, so routes differing only in these give the
// same text.
QString Route::text() const
{
    if (args.isNone())
        return name + QStringLiteral("()");
    return name + u'(' + args.text() + u')';
}

} // namespace zqv
