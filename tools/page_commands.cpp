// vektool's commands on page files: templates and the integrity comment.
#include "tools/tool_command.h"

#include "html/page_text.h"
#include "html/templates.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

int Template(const std::string& kindText, const std::string& name, const std::string& out) {
    auto kind = PageTemplateKindOfText(kindText);
    if (!kind) {
        std::fprintf(stderr, "vektool: the template kind is 1, 2, 3, 4 or txt, not %s\n",
                     kindText.c_str());
        return 2;
    }
    if (!WritePageTemplate(out, *kind, name)) {
        std::fprintf(stderr, "vektool: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

int Seal(const std::string& path) {
    std::string text;
    if (!ReadTextFile(path, text)) {
        std::fprintf(stderr, "vektool: cannot read %s\n", path.c_str());
        return 2;
    }
    if (!SealPage(text)) {
        std::fprintf(stderr, "vektool: %s has no </BODY>\n", path.c_str());
        return 1;
    }
    if (!WriteTextFile(path, text)) {
        std::fprintf(stderr, "vektool: cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("%s: %s\n", path.c_str(), IntegrityValueText(text).c_str());
    return 0;
}

int Check(const std::string& path) {
    std::string text;
    if (!ReadTextFile(path, text)) {
        std::fprintf(stderr, "vektool: cannot read %s\n", path.c_str());
        return 2;
    }
    bool ok = PassesIntegrityCheck(text);
    std::printf("%s: %s (sum %s, stored \"%s\")\n", path.c_str(), ok ? "intact" : "CHANGED",
                IntegrityValueText(text).c_str(), StoredIntegrityValue(text).c_str());
    return ok ? 0 : 1;
}

int TemplateCommand(const std::vector<std::string>& a) {
    if (a.size() != 3) {
        std::fprintf(stderr, "usage: vektool template KIND NAME OUT\n");
        return 2;
    }
    return Template(a[0], a[1], a[2]);
}

int SealCommand(const std::vector<std::string>& a) {
    if (a.size() != 1) {
        std::fprintf(stderr, "usage: vektool seal PAGE\n");
        return 2;
    }
    return Seal(a[0]);
}

int CheckCommand(const std::vector<std::string>& a) {
    if (a.size() != 1) {
        std::fprintf(stderr, "usage: vektool check PAGE\n");
        return 2;
    }
    return Check(a[0]);
}

VEKTOOL_COMMAND("template",
                "template KIND NAME OUT   write the template of a new page file for the entry\n"
                "            NAME; KIND is 1 (document page), 2 (data set), 3 (report\n"
                "            dialog), 4 (report page) or txt (journal description)",
                TemplateCommand);
VEKTOOL_COMMAND("seal", "seal PAGE   write the page's integrity sum into the comment after </BODY>",
                SealCommand);
VEKTOOL_COMMAND("check",
                "check PAGE   tell whether the page's integrity comment matches its body\n"
                "            (exit status 0 when it does, 1 when it does not)",
                CheckCommand);

} // namespace
