#pragma once
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string>

// The separators the C library gives a locale, found by the test and not by the program: the
// locale's own multibyte conversion (mbstowcs under the whole locale) on what nl_langinfo says,
// as `locale decimal_point` prints it. Empty texts when the locale is missing.
struct LibrarySymbols {
    std::wstring decimal;
    std::wstring thousands;
};

inline LibrarySymbols librarySymbols(const std::string& name)
{
    const locale_t whole = newlocale(LC_ALL_MASK, name.c_str(), locale_t{});
    if (whole == locale_t{})
        return {};
    const locale_t previous = uselocale(whole);
    auto wide = [](const char* bytes) {
        std::wstring text(std::mbstowcs(nullptr, bytes, 0), L'\0');
        std::mbstowcs(text.data(), bytes, text.size());
        return text;
    };
    LibrarySymbols symbols{wide(nl_langinfo(RADIXCHAR)), wide(nl_langinfo(THOUSEP))};
    uselocale(previous);
    freelocale(whole);
    return symbols;
}
