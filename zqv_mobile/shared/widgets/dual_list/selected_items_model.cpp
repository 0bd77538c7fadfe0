/*
 * Lets QML keep a set of ticked values of any kind. Each incoming value is wrapped in a
 * SelectionKey, which brings it to one form and hashes it once, and the set then works on those
 * keys. Mutators pass the set's "did it change" answer to notifyIf, the one place that raises the
 * revision and signals.
 */
#include "shared/widgets/dual_list/selected_items_model.h"

#include <QJSValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace zqv {

namespace {

// JS values reach C++ as QJSValue in some paths and as plain variants in others; one form
// keeps equality consistent.
QVariant normalised(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

// Equal values must hash alike whatever their type: int 1 and double 1.0 both become "[1]". The
// array is there because a JSON document needs an array or object at its top. QObjects are hashed
// by address, matching their comparison by identity.
size_t hashOf(const QVariant& value)
{
    if (value.metaType().flags() & QMetaType::PointerToQObject)
        return qHash(value.value<QObject*>());
    const QByteArray json = QJsonDocument(QJsonArray { QJsonValue::fromVariant(value) })
                                .toJson(QJsonDocument::Compact);
    return qHash(json);
}

} // namespace

SelectionKey::SelectionKey(const QVariant& value)
    : m_value(normalised(value))
{
    m_hash = hashOf(m_value);
}

SelectedItemsModel::SelectedItemsModel(QObject* parent)
    : QObject(parent)
{
}

bool SelectedItemsModel::contains(const QVariant& item) const
{
    return m_items.contains(SelectionKey(item));
}

void SelectedItemsModel::select(const QVariant& item)
{
    notifyIf(m_items.select(SelectionKey(item)));
}

void SelectedItemsModel::unselect(const QVariant& item)
{
    notifyIf(m_items.unselect(SelectionKey(item)));
}

void SelectedItemsModel::setSelected(const QVariant& item, bool selected)
{
    notifyIf(m_items.setSelected(SelectionKey(item), selected));
}

void SelectedItemsModel::toggle(const QVariant& item)
{
    notifyIf(m_items.toggle(SelectionKey(item)));
}

void SelectedItemsModel::reset()
{
    notifyIf(m_items.reset());
}

QVariantList SelectedItemsModel::items() const
{
    QVariantList out;
    for (const SelectionKey& key : m_items.items())
        out.append(key.value());
    return out;
}

QVariantList SelectedItemsModel::take()
{
    // Copied before the reset empties the set; an empty selection emits nothing.
    const QVariantList out = items();
    reset();
    return out;
}

void SelectedItemsModel::notifyIf(bool changedNow)
{
    if (!changedNow)
        return;
    // Raised before the signal, so that bindings re-evaluated by it read the new revision.
    ++m_revision;
    Q_EMIT changed();
}

} // namespace zqv

#include "moc_selected_items_model.cpp"
