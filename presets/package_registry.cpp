/*
 * Keeps the names of installed packages as one ";"-joined string in the settings store, read back
 * on every query rather than cached. Every change reads the list, edits it and writes it back
 * whole; save() then puts the store on disk.
 */
#include "presets/package_registry.h"

#include "settings/ini_file.h"

namespace {

constexpr const char* SECTION = "PRESETS";
constexpr const char* KEY = "packages";
constexpr QChar SEPARATOR = u';';

} // namespace

QStringList tcPackageRegistry::packages() const
{
    if (m_store == nullptr)
        return {};
    return m_store->getString(SECTION, KEY, QString()).split(SEPARATOR, Qt::SkipEmptyParts);
}

bool tcPackageRegistry::isPackage(const QString& name) const
{
    return packages().contains(name);
}

void tcPackageRegistry::addPackage(const QString& name)
{
    QStringList names = packages();
    if (m_store == nullptr || names.contains(name))
        return;
    names.append(name);
    store(names);
}

void tcPackageRegistry::removePackage(const QString& name)
{
    QStringList names = packages();
    // removeAll drops every copy of the name. Without a store, packages() is empty, so nothing is
    // removed and store() is never reached with a null store.
    if (names.removeAll(name) > 0)
        store(names);
}

bool tcPackageRegistry::save()
{
    return m_store == nullptr || m_store->save();
}

bool tcPackageRegistry::canHold(const QString& name)
{
    return !name.isEmpty() && !name.contains(SEPARATOR);
}

void tcPackageRegistry::store(const QStringList& names)
{
    m_store->setString(SECTION, KEY, names.join(SEPARATOR));
}
