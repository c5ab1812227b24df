// How the operations journal behaves around a large paste, as the user meets
// it: a journal of N operations is selected whole, copied and pasted after
// itself; then the command-update pass that the main window runs twice a
// second (every menu command asked for its enabling) is timed while the
// pasted block is selected. Each size runs in the same offscreen window.
//
// Last the pasted block is deleted again, and the journal is printed to a
// PDF file.
//
//   journal_view_bench [--sizes 300,1000,3000] [--passes N]
#include "document/app_state.h"
#include "document/vek_doc.h"
#include "store/books.h"
#include "store/schema.h"
#include "tools/books_generator.h"
#include "views/journals/journal_view.h"
#include "widgets/command_ids.h"
#include "widgets/command_router.h"
#include "widgets/list_view.h"
#include "widgets/table_print.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPrinter>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_timing.h"

namespace {

// Every command of the menus and keys that a pass asks.
const int kCommands[] = {
    ID_FILE_NEW,     ID_FILE_OPEN,      ID_FILE_SAVE,
    ID_FILE_SAVE_AS, ID_FILE_PRINT,     ID_FILE_PRINT_PREVIEW,
    ID_EDIT_CUT,     ID_EDIT_COPY,      ID_EDIT_PASTE,
    ID_EDIT_ADD,     ID_EDIT_CHANGE,    ID_EDIT_CLEAR,
    ID_EDIT_UP,      ID_EDIT_DOWN,      ID_EDIT_SELECT_ALL,
    ID_EDIT_FIND,    ID_EDIT_FIND_NEXT, ID_OPER_FILTER,
    ID_LEVEL_UP,     ID_OPTIMAL_WIDTH,  ID_PLAN,
    ID_BEGIN,        ID_JOURNAL_LIST,   ID_OPER_TYPES,
    ID_TURNOVER,     ID_KEY_CTRL_ENTER,
};

std::vector<int> Sizes(const char* text) {
    std::vector<int> sizes;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        if (const int n = std::atoi(item.c_str()); n > 0)
            sizes.push_back(n);
    return sizes;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes = {300, 1000, 3000};
    int passes = 100;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--sizes"))
            sizes = Sizes(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--passes"))
            passes = std::max(1, std::atoi(argv[i + 1]));
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qt(argc, argv);

    const std::string dir =
        (std::filesystem::temp_directory_path() / "journal_view_bench").string();
    std::filesystem::create_directories(dir);
    std::printf("operations journal, a pasted block selected (processor, wall seconds)\n");
    std::printf("  %8s %10s %10s %14s %14s %11s %11s %10s %10s %6s\n", "block", "paste cpu",
                "paste wall", "pass cpu, ms", "pass wall, ms", "delete cpu", "delete wall",
                "print cpu", "print wall", "pages");
    for (const int size : sizes) {
        CAppState app;
        app.programDir = dir;
        CScriptedPrompt prompt;
        CVekDoc doc(app, prompt);
        CGeneratorSettings settings;
        settings.operations = size;
        settings.journals = 1;
        GenerateBooks(settings, doc.Books());
        UpdateThreeDigits(doc.Books(), app.threeDigits);

        CJournalView view(app, doc, prompt);
        // The new date is declined; the sums are kept.
        view.SetDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
        view.resize(900, 600);
        view.show();
        QCoreApplication::processEvents();
        CCommandRouter router;
        router.SetView(&view);
        for (int id : kCommands)
            router.Action(id);

        router.Execute(ID_EDIT_SELECT_ALL);
        router.Execute(ID_EDIT_COPY);
        view.List()->SelectRow(view.List()->ItemCount());
        prompt.answers = {MsgAnswer::No};
        const Timing paste = Best([] {}, [&] { router.Execute(ID_EDIT_PASTE); }, 1);
        const Timing pass = Best([] {},
                                 [&] {
                                     for (int p = 0; p < passes; ++p)
                                         router.UpdateAll();
                                 },
                                 1);
        // The pasted block, still selected, deleted again.
        const Timing remove = Best([] {}, [&] { router.Execute(ID_EDIT_CLEAR); }, 1);
        int pages = 0;
        const Timing print =
            Best([] {},
                 [&] {
                     CPrintTable table;
                     view.PrintContent(table);
                     QPrinter printer(QPrinter::HighResolution);
                     printer.setOutputFormat(QPrinter::PdfFormat);
                     printer.setOutputFileName(QString::fromStdString(dir + "/journal.pdf"));
                     pages = CTablePrinter(CTablePrinter::DefaultFont()).Render(printer, table);
                 },
                 1);
        std::printf("  %8d %10.3f %10.3f %14.3f %14.3f %11.3f %11.3f %10.3f %10.3f %6d\n", size,
                    paste.cpu, paste.wall, pass.cpu * 1000 / passes, pass.wall * 1000 / passes,
                    remove.cpu, remove.wall, print.cpu, print.wall, pages);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
