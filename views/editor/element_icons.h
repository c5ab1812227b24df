// The pictures of the element tree's items, one per kind of element.
#pragma once

#include "editor/elements.h"

#include <QIcon>

QIcon ElementIcon(ElementKind kind);
