#include "core/di/service_locator.h"

namespace zqv {

void ServiceLocator::add(Key key, Entry entry)
{
    // An entry is registered once per run; a second registration is a wiring mistake.
    if (m_entries.contains(key))
        throw std::logic_error(std::string("ServiceLocator: already registered: ")
            + key.first.name()
            + (key.second.isEmpty() ? "" : " named " + key.second.toStdString()));
    m_entries.emplace(std::move(key), std::move(entry));
}

} // namespace zqv
