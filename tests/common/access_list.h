#pragma once
#include <sys/xattr.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A file's access-control list as the kernel stores it (the system.posix_acl_access attribute),
// built and read without a library of its own, for the tests of what a save keeps.
namespace access_list {

inline constexpr const char* accessName = "system.posix_acl_access";
inline constexpr const char* defaultName = "system.posix_acl_default";

// One named user beside the owner, group and others, with the mask of the named entries.
inline std::string withNamedUser(unsigned ownerPerm, std::uint32_t user, unsigned userPerm,
                                 unsigned groupPerm, unsigned otherPerm)
{
    std::string value;
    const auto put = [&value](std::uint32_t number, int bytes) {
        for (int i = 0; i < bytes; ++i)
            value.push_back(char((number >> (8 * i)) & 0xFF));
    };
    const auto entry = [&put](std::uint16_t tag, unsigned perm, std::uint32_t id) {
        put(tag, 2);
        put(perm, 2);
        put(id, 4);
    };
    constexpr std::uint32_t noId = 0xFFFFFFFF;
    put(2, 4);  // the format's version
    entry(0x01, ownerPerm, noId);
    entry(0x02, userPerm, user);
    entry(0x04, groupPerm, noId);
    entry(0x10, userPerm | groupPerm, noId);  // the mask
    entry(0x20, otherPerm, noId);
    return value;
}

inline bool set(const std::string& path, const std::string& value, const char* name = accessName)
{
    return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

// An attribute's value; nullopt when the file has none.
inline std::optional<std::string> get(const std::string& path, const char* name = accessName)
{
    const ssize_t size = ::getxattr(path.c_str(), name, nullptr, 0);
    if (size < 0)
        return std::nullopt;
    std::string value(std::size_t(size), '\0');
    const ssize_t got = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (got < 0)
        return std::nullopt;
    value.resize(std::size_t(got));
    return value;
}

}  // namespace access_list
