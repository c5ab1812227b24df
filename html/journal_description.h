// The description file of a document journal ("N.1.txt" in the program
// folder): the document type code that names its clipboard format, the
// journal identifier that keys its documents in the books, the table layout,
// the caption of the comment column and the names of the document parameters.
#pragma once

#include <string>
#include <vector>

struct CJournalDescription {
    static constexpr int kMaxParams = 1000;

    std::string typeCode;            // line 1
    std::string id;                  // line 2: the documents are the list "_D." id
    std::string layout;              // line 3: "1" is the one-column table of comments
    std::string commentCaption;      // line 4
    std::vector<std::string> params; // lines 6 .. 5+P, P from line 5 (at most 1000)

    bool OneColumn() const { return layout == "1"; }
};

// Reads the description (Windows-1251 text); missing lines read as empty and a
// count that is not a number as 0. False when the file cannot be read.
bool ReadJournalDescription(const std::string& path, CJournalDescription& out);
