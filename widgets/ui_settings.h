// The per-user settings the user interface keeps under
// "Software\Zorna\Vek\Settings" (column widths, the print font). The program
// connects them to the registry at start-up; until then (and in tests that
// do not) they live in memory for the life of the process.
#pragma once

#include <functional>
#include <string>

std::string ReadUiSetting(const std::string& name);
void WriteUiSetting(const std::string& name, const std::string& value);

// Where the values go: a reader and a writer of named string values.
void SetUiSettingsBackend(std::function<std::string(const std::string&)> read,
                          std::function<void(const std::string&, const std::string&)> write);
