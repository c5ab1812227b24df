// vektool new OUT.vek [PROGRAMDIR]     a new set of books from the template
// vektool import-dos DOSFILE OUT.vek    a DOS 2.4 file converted to a set of books
#include "document/app_state.h"
#include "document/vek_doc.h"
#include "store/codepage.h"
#include "store/dos_import.h"
#include "store/store_file.h"
#include "system/registry.h"
#include "tools/tool_command.h"

#include <cstdio>

namespace {

// Messages of the core go to the standard error; a tool asks nothing.
class CConsolePrompt : public IPrompt {
public:
    MsgAnswer Show(const std::string& text, MsgButtons, MsgIcon) override {
        std::fprintf(stderr, "vektool: %s\n", text.c_str());
        return MsgAnswer::Cancel;
    }
};

int WriteBooks(const std::string& path, const CVariantTree& books) {
    if (!WriteFileAtomically(path, BooksFileBytes(books))) {
        std::fprintf(stderr, "vektool: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

int NewCommand(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) {
        std::fprintf(stderr, "usage: vektool new OUT.vek [PROGRAMDIR]\n");
        return 2;
    }
    CAppState app;
    if (args.size() == 2)
        app.programDir = args[1];
    else
        app.programDir = CRegistry::GetString(RegRoot::CurrentUser, kSettingsKey, "ProgramDir")
                             .value_or(std::string());
    CConsolePrompt prompt;
    CVariantTree books;
    if (!ReadTemplateBooks(app, books, prompt))
        return 1;
    return WriteBooks(args[0], books);
}

int ImportDosCommand(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: vektool import-dos DOSFILE OUT.vek\n");
        return 2;
    }
    std::string bytes;
    if (!ReadWholeFile(args[0], bytes)) {
        std::fprintf(stderr, "vektool: cannot read %s\n", args[0].c_str());
        return 1;
    }
    if (!IsDosFile(bytes)) {
        std::fprintf(stderr, "vektool: %s is not a file of the DOS program 2.4\n", args[0].c_str());
        return 1;
    }
    CVariantTree books;
    std::string error;
    if (!ImportDosFile(bytes, books, error)) {
        std::fprintf(stderr, "vektool: %s is damaged: %s\n", args[0].c_str(), error.c_str());
        return 1;
    }
    return WriteBooks(args[1], books);
}

} // namespace

VEKTOOL_COMMAND("new",
                "new OUT.vek [PROGRAMDIR]\n"
                "            a new set of books from the template \"standard\" of the program\n"
                "            folder (the settings' \"ProgramDir\" when none is given)",
                NewCommand);
VEKTOOL_COMMAND("import-dos",
                "import-dos DOSFILE OUT.vek\n"
                "            convert a file of the DOS program 2.4 into a set of books",
                ImportDosCommand);
