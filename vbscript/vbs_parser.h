#pragma once
// Recursive-descent parser from VBScript tokens to the syntax tree.

#include "vbscript/vbs_ast.h"
#include "vbscript/vbs_lexer.h"

#include <string_view>

// Parses a whole script (or an event attribute's statements). Lines count
// from firstLine so that errors name the line of the page. Returns false
// with the first syntax error.
bool VbsParse(std::string_view source, int firstLine, CVbsProgram& program, CVbsSyntaxError& error);

// Parses a lone expression (the argument of Eval).
bool VbsParseExpression(std::string_view source, PVbsExpr& expr, CVbsSyntaxError& error);

// The OLE date of a date literal's text ("1/2/2004", "2004-01-02 10:30",
// "10:30 PM"); false when it is no date.
bool VbsDateLiteral(std::string_view text, double& date);
