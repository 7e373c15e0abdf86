/*
 * Holds one process-wide map from class name to factory; add replaces any factory already under
 * that name, and create returns null for unknown names.
 */
#include "app/TableWindowRegistry.h"

#include <QWidget>

namespace tv {

TableWindowRegistry& TableWindowRegistry::instance() {
    // A function-local static is built on first use, so Registration objects in other files'
    // static initialisers can reach it whatever order those initialisers run in.
    static TableWindowRegistry registry;
    return registry;
}

void TableWindowRegistry::add(const QString& className, TableWindowFactory factory) {
    m_factories[className] = std::move(factory);
}

std::unique_ptr<QWidget> TableWindowRegistry::create(const QString& className,
                                                     const TableWindowContext& context) const {
    const auto found = m_factories.find(className);
    if (found == m_factories.end())
        return nullptr;
    return found->second(context);
}

} // namespace tv
