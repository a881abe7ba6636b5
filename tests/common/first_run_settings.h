#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a first run writes in [Tarvix] at its first close, in file order: the window's place and
// state, whose values depend on the screen, then the stored properties with their first-run values.
namespace firstRunSettings {

using KeyValue = std::pair<std::string_view, std::string_view>;

inline constexpr std::array<std::string_view, 7> placementKeys{
    "Flags",   "ShowCmd", "MinMaxPos(1024x768)", "MinMaxPos", "NormPos(1024x768)",
    "NormPos", "Visible"};

inline constexpr std::array<KeyValue, 18> properties{{
    {"Edit1_Text", "6,55957"},
    {"masque_Caption", "0.00"},
    {"Label2_Caption", "0,00"},
    {"Label2_Color", "65280"},
    {"Label1_Caption", "0,00"},
    {"Label1_Color", "65535"},
    {"Label3_Caption", "Euros"},
    {"Label4_Caption", "Cents"},
    {"RadioGroup1_ItemIndex", "1"},
    {"RadioGroup2_ItemIndex", "0"},
    {"decim_Text", "2"},
    {"decim_Tag", "2"},
    {"AffAid_Checked", "True"},
    {"RxSlider1_MaxValue", "100"},
    {"RxSlider1_Increment", "1"},
    {"RxSlider1_MinValue", "0"},
    {"RxSlider1_Value", "0"},
    {"RxSlider2_Value", "0"},
}};

// Every key of [Tarvix], in file order.
inline std::vector<std::string> keys()
{
    std::vector<std::string> all(placementKeys.begin(), placementKeys.end());
    for (const auto& [key, value] : properties)
        all.emplace_back(key);
    return all;
}

}  // namespace firstRunSettings
