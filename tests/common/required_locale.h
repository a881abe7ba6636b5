#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <locale.h>
#include <string>

// Whether the C library has the locale `name`: from the folder the build makes the tests' locales
// in, when LOCPATH names it.
inline bool hasLocale(const std::string& name)
{
    const locale_t made = newlocale(LC_ALL_MASK, name.c_str(), locale_t{});
    if (made == locale_t{})
        return false;
    freelocale(made);
    return true;
}

inline std::string localeFolder()
{
    const char* folder = std::getenv("LOCPATH");
    return folder ? folder : "unset";
}

// A locale the tests run in. The C library falls back to the C locale without a word when one is
// missing: registered as a global test environment, it fails every test of the program instead.
class RequiredLocale : public ::testing::Environment {
public:
    explicit RequiredLocale(std::string name) : name_(std::move(name)) {}

    void SetUp() override
    {
        ASSERT_TRUE(hasLocale(name_))
            << "the " << name_ << " locale is missing (LOCPATH=" << localeFolder() << ")";
    }

private:
    std::string name_;
};
