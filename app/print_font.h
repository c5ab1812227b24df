// The print font as the settings keep it (a logical-font record) and as Qt
// draws it.
#pragma once

#include "document/app_state.h"

#include <QFont>

// All zero (no face, no height) is the system's default: DejaVu Sans 10 pt.
// A negative height is the character height in pixels at 96 dots per inch,
// a positive one the cell height.
QFont QFontOfPrintFont(const CPrintFont& font);
CPrintFont PrintFontOfQFont(const QFont& font);
