// The documents of a document journal in the books: the list "_D." J (J the
// journal identifier of its description file) with one element per document,
// and the parameters of the document with item id K, each a property
// J "." K "." name.
#pragma once

#include "store/variant_tree.h"

#include <string_view>
#include <vector>

// Removes the documents at `positions` of journal `journalId`, each with every
// parameter it has (whatever names its page gave them, so that a later
// document given the same item id starts empty).
void RemoveDocuments(CVariantTree& books, std::string_view journalId, std::vector<int> positions);

// Removes every document of the journal, from the last to the first. Returns
// how many there were.
int RemoveAllDocuments(CVariantTree& books, std::string_view journalId);
