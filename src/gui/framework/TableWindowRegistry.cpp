/*
 * Keeps one record per table window class, holding its menu and desktop entry and the factory that
 * builds it, in a single program-wide map keyed by class name. Each window's registration adds to
 * the map, and the main window later reads entries and creates windows through it.
 */
#include "gui/framework/TableWindowRegistry.h"

#include <QWidget>
#include <algorithm>

namespace tv {

// A function-local static, so the registry exists whenever a window's static registration first
// calls this, whatever order the statics are initialised in.
TableWindowRegistry& TableWindowRegistry::instance() {
    static TableWindowRegistry registry;
    return registry;
}

void TableWindowRegistry::add(TableWindowEntry entry, TableWindowFactory factory) {
    // The key is copied first: the right side of the assignment runs before operator[], and it
    // moves the entry's className away. A class name added twice keeps only the later entry and
    // factory.
    const QString className = entry.className;
    m_windows[className] = Window{std::move(entry), std::move(factory)};
}

const TableWindowEntry* TableWindowRegistry::entry(const QString& className) const {
    const auto found = m_windows.find(className);
    return found == m_windows.end() ? nullptr : &found->second.entry;
}

std::vector<const TableWindowEntry*> TableWindowRegistry::menuEntries() const {
    std::vector<const TableWindowEntry*> entries;
    for (const auto& [className, window] : m_windows) {
        if (!window.entry.menuText.isEmpty())
            entries.push_back(&window.entry);
    }
    // std::sort is not stable, so entries with equal menuOrder come out in no fixed order.
    std::sort(entries.begin(), entries.end(),
              [](const TableWindowEntry* a, const TableWindowEntry* b) { return a->menuOrder < b->menuOrder; });
    return entries;
}

QStringList TableWindowRegistry::desktopOrder() const {
    // Built from menuEntries, so only windows with menu text can appear on a desktop.
    std::vector<const TableWindowEntry*> entries = menuEntries();
    std::sort(entries.begin(), entries.end(), [](const TableWindowEntry* a, const TableWindowEntry* b) {
        return a->desktopOrder < b->desktopOrder;
    });
    QStringList order;
    for (const TableWindowEntry* entry : entries)
        order << entry->className;
    return order;
}

std::unique_ptr<QWidget> TableWindowRegistry::create(const QString& className,
                                                     const TableWindowContext& context) const {
    const auto found = m_windows.find(className);
    if (found == m_windows.end())
        return nullptr;
    return found->second.factory(context);
}

} // namespace tv
