#include "tools/page_commands.h"

#include "html/page_text.h"
#include "html/templates.h"

#include <cstdio>
#include <string>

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

} // namespace

int RunPageCommand(int argc, char** argv) {
    std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "template" && argc == 5)
        return Template(argv[2], argv[3], argv[4]);
    if (cmd == "seal" && argc == 3)
        return Seal(argv[2]);
    if (cmd == "check" && argc == 3)
        return Check(argv[2]);
    return -1;
}

const char* PageCommandsUsage() {
    return "       vektool template KIND NAME OUT\n"
           "       vektool seal PAGE\n"
           "       vektool check PAGE\n"
           "  template  write the template of a new page file for the entry NAME;\n"
           "            KIND is 1 (document page), 2 (data set), 3 (report dialog),\n"
           "            4 (report page) or txt (journal description)\n"
           "  seal      write the page's integrity sum into the comment after </BODY>\n"
           "  check     tell whether the page's integrity comment matches its body\n"
           "            (exit status 0 when it does, 1 when it does not)\n";
}
