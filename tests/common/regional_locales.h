#pragma once
#include <array>

// The locales the separators are tested in: those where the C library's separators differ from
// other locale tables (es_PE to fa_IR), common ones, one without grouping (pt_PT), one with the
// Arabic decimal separator (ps_AF), C, two in 8-bit character sets (Latin-9, ISO-8859-6) and one
// of the tests' own with separators nobody else has. The build makes them all
// (tests/CMakeLists.txt) but C.
inline constexpr std::array regionalLocales{
    "es_PE.UTF-8", "af_ZA.UTF-8", "fr_CH.UTF-8", "de_AT.UTF-8", "de_CH.UTF-8", "ru_RU.UTF-8",
    "es_MX.UTF-8", "ar_EG.UTF-8", "fa_IR.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "en_US.UTF-8",
    "pt_PT.UTF-8", "ps_AF.UTF-8", "C",           "fr_FR@euro",  "ar_EG",       "xx_TV.UTF-8"};
