// The clipboard with the program's named private formats ("CF_VEK_PLAN1",
// "CF_VEK_OPER", ...). Each name maps to a private MIME type, so blocks copied
// in one running program can be pasted into another. A block is plain bytes;
// its layout belongs to the view that writes it.
#pragma once

#include <string>
#include <utility>
#include <vector>

class QClipboard;

class CClipboard {
public:
    // "application/x-vek-" followed by the format name.
    static std::string MimeType(const std::string& format);

    // Replaces the clipboard's contents with the given blocks, each under its
    // format; `text` (UTF-8), when not empty, goes along as plain text for
    // other programs.
    static void Put(const std::vector<std::pair<std::string, std::string>>& blocks,
                    const std::string& text = {});
    static bool Has(const std::string& format);
    // The block of `format`; false when the clipboard holds none.
    static bool Get(const std::string& format, std::string& bytes);
};
