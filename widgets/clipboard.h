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
    // other programs. False when the clipboard did not take every block.
    static bool Put(const std::vector<std::pair<std::string, std::string>>& blocks,
                    const std::string& text = {});
    static bool Has(const std::string& format);
    // The block of `format`; false when the clipboard holds none.
    static bool Get(const std::string& format, std::string& bytes);

    // While one lives, the clipboard takes nothing, as when another program
    // holds it open: how tests reach the paths of a failed copy.
    class COutage {
    public:
        COutage();
        ~COutage();
        COutage(const COutage&) = delete;
        COutage& operator=(const COutage&) = delete;
    };
};
