#pragma once

#include "features/watchlists/application/inputs/watchlist_name_input.h"

#include <QList>

namespace zqv {

/// The name field of one row of the management page, with the id of its watchlist.
struct WatchManageNameInput : FormInput<WatchManageNameInput> {
    static constexpr const char* typeName = "WatchManageNameInput";
    qint64 id = 0;

    static WatchManageNameInput of(qint64 id, QString name)
    {
        WatchManageNameInput input = dirty(std::move(name));
        input.id = id;
        return input;
    }
    static std::optional<QString> validator(const QString& value)
    {
        return watchlistNameError(value);
    }

    bool operator==(const WatchManageNameInput&) const = default;

    QVariant qmlView() const
    {
        QVariantMap map = FormInput::qmlView().toMap();
        map.insert(QStringLiteral("id"), id);
        return map;
    }
};

/// Pure while every input is untouched (also for none), invalid when any is, else valid.
inline FormStatus statusOf(const QList<WatchManageNameInput>& inputs)
{
    bool allPure = true;
    for (const WatchManageNameInput& input : inputs) {
        if (input.status() == InputStatus::invalid)
            return FormStatus::invalid;
        allPure = allPure && input.pure;
    }
    return allPure ? FormStatus::pure : FormStatus::valid;
}

} // namespace zqv
