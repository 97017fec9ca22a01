// SPDX-License-Identifier: GPL-3.0-or-later
// Menu IDR_TUNER_MENU: the main window's menu bar.

#include "platform/window/messages.h"
#include "platform/window/resources.h"
#include "res/resource.h"

namespace {

// The menu bar has two popups and a top-level "?" command. An entry with null text and id 0 is a
// separator, and fast tuning starts out checked. Where a last text is given, it is a fuller label,
// which tells apart the two items both shown as "Struna E".
const std::vector<MenuItemTemplate> kTunerMenu{
    {"Strojenie", 0, MF_POPUP,
     {
         {"Rozpocznij strojenie", ID_TUNING_START, 0, {}},
         {"Zatrzymaj strojenie", ID_TUNING_STOP, 0, {}},
         {nullptr, 0, 0, {}},
         {"Szybkie strojenie", ID_TUNING_FAST, MF_CHECKED, {}},
     }},
    {"Wybór struny", 0, MF_POPUP,
     {
         {"Automatyczny", ID_STRING_AUTO, 0, {}},
         {nullptr, 0, 0, {}},
         {"Struna E", ID_STRING_LOW_E, 0, {}, "Struna E 82 Hz"},
         {"Struna A", ID_STRING_A, 0, {}, "Struna A 110 Hz"},
         {"Struna D", ID_STRING_D, 0, {}, "Struna D 147 Hz"},
         {"Struna G", ID_STRING_G, 0, {}, "Struna G 196 Hz"},
         {"Struna B", ID_STRING_B, 0, {}, "Struna B 247 Hz"},
         {"Struna E", ID_STRING_HIGH_E, 0, {}, "Struna E 330 Hz"},
     }},
    {"?", ID_HELP_ABOUT, 0, {}, "Pomoc: o programie"},
};

} // namespace

// Returns the table for IDR_TUNER_MENU and null for any other id; the pointer refers to a
// namespace-scope vector that lives as long as the program.
const std::vector<MenuItemTemplate>* platform::FindMenu(UINT id)
{
    return id == IDR_TUNER_MENU ? &kTunerMenu : nullptr;
}
