#include "ui/desktop/character_type.h"

#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include <langinfo.h>

namespace {

constexpr const char* plainUtf8 = "C.UTF-8";

// Every category the C library reads from the environment, but the character type.
constexpr std::array<const char*, 11> otherCategories{
    "LC_COLLATE",        "LC_MESSAGES",    "LC_MONETARY", "LC_NUMERIC", "LC_TIME",     "LC_ADDRESS",
    "LC_IDENTIFICATION", "LC_MEASUREMENT", "LC_NAME",     "LC_PAPER",   "LC_TELEPHONE"};

// The variable's value when it is set and not empty, as the C library reads it.
const char* valueIfSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Whether the character type the environment names is UTF-8. Asked of setlocale(), which Qt calls
// next anyway: newlocale() would keep the search list it builds from LOCPATH for the life of the
// process. A locale the system does not have reads as the plain one, as the C library takes it.
bool isUtf8CharacterType(const char* name)
{
    const std::string current = std::setlocale(LC_CTYPE, nullptr);
    const bool utf8 = std::setlocale(LC_CTYPE, name) != nullptr
                      && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    std::setlocale(LC_CTYPE, current.c_str());
    return utf8;
}

}  // namespace

void preferUtf8CharacterType()
{
    if (isUtf8CharacterType("") || !isUtf8CharacterType(plainUtf8))
        return;
    if (const char* all = valueIfSet("LC_ALL")) {
        const std::string plain = all;
        for (const char* category : otherCategories)
            setenv(category, plain.c_str(), 1);
        unsetenv("LC_ALL");
    }
    setenv("LC_CTYPE", plainUtf8, 1);
}
