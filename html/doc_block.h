// The clipboard block of documents of a document journal (the format
// "CF_VEK_DOC_" and the journal's type code): a 32-bit count of documents,
// then for each its date (an 8-byte OLE date), number and comment, or in the
// one-column layout only its comment, then a 32-bit count of its parameter
// values and the values, in the order of the journal's parameter names.
// Texts are length-prefixed Windows-1251 strings as the store writes keys.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CDocBlock {
    struct Document {
        double date = 0;
        std::string number;
        std::string comment;
        std::vector<std::string> params;
    };
    bool oneColumn = false;
    std::vector<Document> documents;
};

std::string WriteDocBlock(const CDocBlock& block);

// Reads a block written in the layout `oneColumn`; a block that reads only in
// the other layout (journals of one type code need not share it) is taken in
// that one. False when it reads in neither.
bool ReadDocBlock(std::string_view bytes, bool oneColumn, CDocBlock& out);
