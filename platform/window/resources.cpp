// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/resources.h"

#include <map>

namespace {

// One table per resource kind. Dialogs, menus and strings are held as pointers whose objects the
// registering code keeps alive; icons and bitmaps are held as BinaryResource values.
struct Registry {
    std::map<UINT, const DialogTemplate*> dialogs;
    std::map<UINT, const std::vector<MenuItemTemplate>*> menus;
    std::map<UINT, const char*> strings;
    std::map<UINT, BinaryResource> icons;
    std::map<UINT, BinaryResource> bitmaps;
};

// Built on first use, so registering from another file's static initialisation finds the registry
// ready.
Registry& Resources()
{
    static Registry registry;
    return registry;
}

// The address of the stored value, or null for an identifier that is not registered.
template <class T>
const T* Find(const std::map<UINT, T>& table, UINT id)
{
    auto it = table.find(id);
    return it != table.end() ? &it->second : nullptr;
}

// For the tables of pointers: the stored pointer, or null for an unknown identifier.
template <class T>
T FindValue(const std::map<UINT, T>& table, UINT id)
{
    const T* found = Find(table, id);
    return found != nullptr ? *found : nullptr;
}

} // namespace

void platform::RegisterDialog(UINT id, const DialogTemplate* dialog)
{
    // Registering an identifier again replaces the earlier entry.
    Resources().dialogs[id] = dialog;
}

void platform::RegisterMenu(UINT id, const std::vector<MenuItemTemplate>* menu)
{
    Resources().menus[id] = menu;
}

void platform::RegisterString(UINT id, const char* text)
{
    Resources().strings[id] = text;
}

void platform::RegisterIcon(UINT id, BinaryResource iconFile)
{
    Resources().icons[id] = iconFile;
}

void platform::RegisterBitmap(UINT id, BinaryResource bitmapFile)
{
    Resources().bitmaps[id] = bitmapFile;
}

const DialogTemplate* platform::FindDialog(UINT id)
{
    return FindValue(Resources().dialogs, id);
}

const std::vector<MenuItemTemplate>* platform::FindMenu(UINT id)
{
    return FindValue(Resources().menus, id);
}

const char* platform::FindString(UINT id)
{
    return FindValue(Resources().strings, id);
}

const BinaryResource* platform::FindIcon(UINT id)
{
    // The pointer points into the registry, so a later RegisterIcon with the same identifier
    // changes what it points to.
    return Find(Resources().icons, id);
}

const BinaryResource* platform::FindBitmap(UINT id)
{
    return Find(Resources().bitmaps, id);
}
