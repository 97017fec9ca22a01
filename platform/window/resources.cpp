#include "platform/window/resources.h"

#include <map>

namespace {

template <class T>
struct Entry {
    WORD language;
    T value;
};

struct Registry {
    std::map<UINT, Entry<const DialogTemplate*>> dialogs;
    std::map<UINT, Entry<const std::vector<MenuItemTemplate>*>> menus;
    std::map<UINT, Entry<const char*>> strings;
    std::map<UINT, Entry<BinaryResource>> icons;
    std::map<UINT, Entry<BinaryResource>> bitmaps;
    std::map<UINT, Entry<const VersionInfo*>> versions;
};

Registry& Resources()
{
    static Registry registry;
    return registry;
}

template <class T>
const T* Find(const std::map<UINT, Entry<T>>& table, UINT id)
{
    auto it = table.find(id);
    return it != table.end() ? &it->second.value : nullptr;
}

template <class T>
T FindValue(const std::map<UINT, Entry<T>>& table, UINT id)
{
    const T* found = Find(table, id);
    return found != nullptr ? *found : nullptr;
}

} // namespace

void platform::RegisterDialog(UINT id, WORD language, const DialogTemplate* dialog)
{
    Resources().dialogs[id] = {language, dialog};
}

void platform::RegisterMenu(UINT id, WORD language, const std::vector<MenuItemTemplate>* menu)
{
    Resources().menus[id] = {language, menu};
}

void platform::RegisterString(UINT id, WORD language, const char* text)
{
    Resources().strings[id] = {language, text};
}

void platform::RegisterIcon(UINT id, WORD language, BinaryResource iconFile)
{
    Resources().icons[id] = {language, iconFile};
}

void platform::RegisterBitmap(UINT id, WORD language, BinaryResource bitmapFile)
{
    Resources().bitmaps[id] = {language, bitmapFile};
}

void platform::RegisterVersion(UINT id, WORD language, const VersionInfo* version)
{
    Resources().versions[id] = {language, version};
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
    return Find(Resources().icons, id);
}

const BinaryResource* platform::FindBitmap(UINT id)
{
    return Find(Resources().bitmaps, id);
}

const VersionInfo* platform::FindVersion(UINT id)
{
    return FindValue(Resources().versions, id);
}
