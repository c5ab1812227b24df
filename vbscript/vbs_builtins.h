#pragma once
// The built-in names of VBScript the translator knows: the functions the
// runtime implements (__vbs.b), the constants it writes as literals, and the
// built-in objects.

#include <map>
#include <string>

// How many arguments a built-in function takes (max -1: any number).
struct CVbsArity {
    int min = 0;
    int max = 0;
};

// The built-in functions by their lower-case names.
const std::map<std::string, CVbsArity>& VbsBuiltinFunctions();

// The JavaScript of a built-in constant (a lower-case name); null when the
// name is no constant.
const std::string* VbsBuiltinConstant(const std::string& name);

// "Err" everywhere, "WScript" for scripts run alone.
bool VbsIsBuiltinObject(const std::string& name);

// The runtime's function of a binary operator ("+" is "add", "mod" is "mod");
// null for no operator.
const char* VbsOperatorFunction(const std::string& op);
