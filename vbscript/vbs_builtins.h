#pragma once
// The built-in names of VBScript the translator knows: the functions the
// runtime implements (__vbs.b), the constants it writes as literals, and the
// built-in objects.

#include <set>
#include <string>

// The built-in functions, in lower case.
const std::set<std::string>& VbsBuiltinFunctions();

// The JavaScript of a built-in constant (a lower-case name); null when the
// name is no constant.
const std::string* VbsBuiltinConstant(const std::string& name);

// "Err" everywhere, "WScript" for scripts run alone.
bool VbsIsBuiltinObject(const std::string& name);

// The runtime's function of a binary operator ("+" is "add", "mod" is "mod");
// null for no operator.
const char* VbsOperatorFunction(const std::string& op);
