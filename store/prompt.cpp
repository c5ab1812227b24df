#include "store/prompt.h"

std::string FormatMessage(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            char c = pattern[i + 1];
            if (c == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (c == 's' || c == 'd') {
                if (next < args.size())
                    out += args[next++];
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}
