#include "ui/desktop/character_type.h"

#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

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

// The locale the C library takes the character type from: LC_ALL, else LC_CTYPE, else LANG.
const char* characterTypeLocale()
{
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        if (const char* value = valueIfSet(name))
            return value;
    }
    return "C";
}

bool isPlainLocale(const char* name)
{
    return std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

// Asked of setlocale(), which Qt calls next anyway: newlocale() would keep the search list it
// builds from LOCPATH for the life of the process.
bool characterTypeExists(const char* name)
{
    const std::string current = std::setlocale(LC_CTYPE, nullptr);
    const bool exists = std::setlocale(LC_CTYPE, name) != nullptr;
    std::setlocale(LC_CTYPE, current.c_str());
    return exists;
}

}  // namespace

void preferUtf8CharacterType()
{
    if (!isPlainLocale(characterTypeLocale()) || !characterTypeExists(plainUtf8))
        return;
    if (const char* all = valueIfSet("LC_ALL")) {
        const std::string plain = all;
        for (const char* category : otherCategories)
            setenv(category, plain.c_str(), 1);
        unsetenv("LC_ALL");
    }
    setenv("LC_CTYPE", plainUtf8, 1);
}
