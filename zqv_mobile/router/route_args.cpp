/*
 * Turns an argument record into log text and into the properties of a QML page. Both functions
 * visit the held value and walk its record type's field table, so they need no code per record
 * type. Without a record the text is "null" and the map is empty.
 */
#include "router/route_args.h"

#include <QStringList>

namespace zqv {

namespace {

// Shows only whether a patient is present, never its contents, because this text can end up in
// logs.
template <class T> QString fieldText(const T& value)
{
    if constexpr (std::is_same_v<T, std::optional<RoutePatient>>)
        return value ? QStringLiteral("Patient") : QStringLiteral("null");
    else
        return textOf(value);
}

} // namespace

QString argsText(const RouteArgs& args)
{
    return std::visit(overloaded { [](std::monostate) { return QStringLiteral("null"); },
                          [](const auto& record) {
                              using R = std::decay_t<decltype(record)>;
                              QStringList parts;
                              // Parts follow the order of the field table. A secret field keeps
                              // its name and loses only its value, which becomes "***".
                              forEachField<R>([&](const auto& f) {
                                  parts.append(QString::fromUtf8(f.name) + QStringLiteral(": ")
                                      + (f.secret ? QStringLiteral("***")
                                                  : fieldText(record.*(f.member))));
                              });
                              return QString::fromUtf8(R::typeName) + u'{'
                                  + parts.join(QStringLiteral(", ")) + u'}';
                          } },
        args);
}

QVariantMap argsProperties(const RouteArgs& args)
{
    return std::visit(overloaded { [](std::monostate) { return QVariantMap(); },
                          [](const auto& record) {
                              using R = std::decay_t<decltype(record)>;
                              QVariantMap map;
                              // The secret flag is not consulted here: the page receives real
                              // values, so this map must not be logged as it is.
                              forEachField<R>([&](const auto& f) {
                                  // An absent patient still gets its key, with an invalid QVariant
                                  // as the value, so the map has an entry for each field of the
                                  // record.
                                  const auto& v = record.*(f.member);
                                  if constexpr (std::is_same_v<std::decay_t<decltype(v)>,
                                                    std::optional<RoutePatient>>)
                                      map.insert(
                                          QString::fromUtf8(f.name), v ? QVariant(*v) : QVariant());
                                  else
                                      map.insert(QString::fromUtf8(f.name), toVariant(v));
                              });
                              return map;
                          } },
        args);
}

} // namespace zqv
