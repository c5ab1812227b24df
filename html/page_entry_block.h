// The clipboard block of an entry of a list of pages ("CF_VEK_ACCLIST",
// "CF_VEK_DATALIST", "CF_VEK_DOCLIST"): length-prefixed Windows-1251 strings
// as the store writes its keys, the entry's name and then the whole text of
// each page file it owns, in the list's order of files (a report N.3.htm and
// N.4.htm, a data set N.2.htm, a document journal N.1.htm and N.1.txt). A
// text is the file's lines, each followed by a line feed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CPageEntryBlock {
    std::string name;               // UTF-8
    std::vector<std::string> texts; // UTF-8, every line followed by "\n"
};

std::string WritePageEntryBlock(const CPageEntryBlock& block);

// Reads a block that must hold `textCount` texts after the name. False when
// it is cut short or damaged.
bool ReadPageEntryBlock(std::string_view bytes, size_t textCount, CPageEntryBlock& out);

// The text of a page file as the block carries it: its lines each followed by
// a line feed. False when the file cannot be read.
bool ReadPageFileText(const std::string& path, std::string& text);
