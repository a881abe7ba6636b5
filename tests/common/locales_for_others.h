#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// One of the tests' locales (LOCPATH) copied where every user may read it, for a run as another
// uid: the build's own folder may sit in a home of mode 0700, root's among them, where that uid
// cannot reach it and the C library would quietly fall back to the plain locale.
namespace locales_for_others {

// Copies `locale` into `folder`/locales (which `folder` must let others reach) and returns that
// folder for LOCPATH; empty when the tests have no LOCPATH or the copy fails.
inline std::string copyInto(const std::filesystem::path& folder, const std::string& locale)
{
    namespace fs = std::filesystem;
    const char* from = std::getenv("LOCPATH");
    if (!from || !*from)
        return {};
    const fs::path to = folder / "locales";
    std::error_code error;
    fs::create_directories(to / locale, error);
    fs::copy(fs::path(from) / locale, to / locale,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    if (error)
        return {};
    const auto readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read;
    const auto searchable = readable | fs::perms::group_exec | fs::perms::others_exec;
    for (const fs::path& made : {to, to / locale})
        fs::permissions(made, searchable, error);
    for (const auto& entry : fs::recursive_directory_iterator(to / locale, error))
        fs::permissions(entry.path(), entry.is_directory() ? searchable : readable, error);
    return error ? std::string() : to.string();
}

}  // namespace locales_for_others
