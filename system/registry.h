// The registry of settings: keys such as "Software\Zorna\Vek\Settings" under
// the current user or the machine, each holding named string values.
//
// Both roots are kept in one text file, "registry" in the folder
// $XDG_CONFIG_HOME/zorna-vek (or ~/.config/zorna-vek when that variable is
// unset). Every call reads the file afresh and every change rewrites it whole
// under a lock, so the program and the control libraries in it, and other
// processes, always see one registry. Tests point $XDG_CONFIG_HOME elsewhere.
//
// Key paths use "\" between their parts; key and value names are compared
// without regard to case, as the system registry does. Names and values are
// UTF-8 and may hold any character.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class RegRoot { CurrentUser, LocalMachine };

class CRegistry {
public:
    // The folder and the file that hold the registry.
    static std::string Folder();
    static std::string FilePath();

    // The value, or nothing when the key or the value is absent.
    static std::optional<std::string> GetString(RegRoot root, std::string_view key,
                                                std::string_view name);
    // Creates the key as needed; false when the file cannot be written.
    static bool SetString(RegRoot root, std::string_view key, std::string_view name,
                          std::string_view value);
    // Creates an empty key (a key may exist without values).
    static bool CreateKey(RegRoot root, std::string_view key);
    static bool KeyExists(RegRoot root, std::string_view key);
    // True when the value was there and is removed.
    static bool DeleteValue(RegRoot root, std::string_view key, std::string_view name);
    // Removes the key with all its values and subkeys; true when there was one.
    static bool DeleteKey(RegRoot root, std::string_view key);
    // The names of the values of a key and of its direct subkeys, in the order
    // they were first written.
    static std::vector<std::string> ValueNames(RegRoot root, std::string_view key);
    static std::vector<std::string> SubKeys(RegRoot root, std::string_view key);
};

// The key of the program's settings under the current user.
inline constexpr std::string_view kSettingsKey = "Software\\Zorna\\Vek\\Settings";
