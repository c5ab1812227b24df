// Writes the seed corpora of the fuzz targets from the fixtures of the tests:
// books, a DOS file, clipboard blocks of every list, page templates, style
// sheets, expressions and exchange files. make_seeds FOLDER [SOURCE_DIR]
// writes FOLDER/<target>/<name> for each target.
#include "accounts/plan.h"
#include "document/page_exchange.h"
#include "document/vek_doc.h"
#include "fuzz/fuzz_common.h"
#include "html/doc_block.h"
#include "html/page_entry_block.h"
#include "html/page_list.h"
#include "html/templates.h"
#include "journals/income_book.h"
#include "journals/journal_list.h"
#include "journals/oper_types.h"
#include "store/dos_import.h"
#include "store/store_file.h"
#include "tests/store/dos_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::string g_out;

void Seed(const std::string& target, const std::string& name, std::string_view bytes) {
    fs::create_directories(g_out + "/" + target);
    std::ofstream(g_out + "/" + target + "/" + name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const std::string& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

// FuzzedDataProvider's string: backslashes doubled, ended by "\" and another
// character.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\\')
            out += '\\';
    }
    return out + "\\n";
}

std::string WithTail(std::string bytes, std::initializer_list<int> tail) {
    for (int b : tail)
        bytes += static_cast<char>(b);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_seeds FOLDER [SOURCE_DIR]\n");
        return 2;
    }
    g_out = argv[1];
    const std::string source = argc > 2 ? argv[2] : ".";
    const CVariantTree books = fuzz::SmallBooks();
    const std::string store = fuzz::StoreBytes(books);

    // Files of books and stores.
    const std::string dos = dos::Sample().Bytes();
    Seed("fuzz_tree_load", "books", store);
    Seed("fuzz_store_files", "books.vek", BooksFileBytes(books));
    {
        CByteWriter t;
        t.ansiString("Шаблон");
        books.Store(t);
        Seed("fuzz_store_files", "standard", t.buffer());
        CByteWriter e;
        e.i32(1);
        e.i32(1);
        books.Store(e);
        Seed("fuzz_store_files", "exchange", e.buffer());
        Seed("fuzz_exchange", "changed", e.buffer());
        CByteWriter u;
        u.i32(1);
        u.i32(0);
        books.Store(u);
        Seed("fuzz_exchange", "unchanged", u.buffer());
        Seed("fuzz_exchange", "cut", u.buffer().substr(0, u.buffer().size() / 2));
    }
    Seed("fuzz_store_files", "dos.dat", dos);
    Seed("fuzz_dos_import", "sample", dos.substr(kDosHeaderSize));

    // Expressions of the calculator.
    int n = 0;
    for (const char* e :
         {"2+3*4", "(1+2)/3-0,5", "-(2)*(-3)", "SBD[\"51\"]+SBC[\"60\"]", "ST[\"60\",\"51\"]",
          "ST(\"60-1\",\"51\")", "TSBD[]-TSEC[]", "RD[\"60\",\"Иванов\"]*2", "((1))/0", "1e3"})
        Seed("fuzz_expression", "e" + std::to_string(n++), e);

    // Pages, templates and text files of the program folder.
    const std::string form = Read(source + "/tests/data/excel/form.htm");
    n = 0;
    for (PageTemplateKind kind : {PageTemplateKind::DocumentPage, PageTemplateKind::DataSetPage,
                                  PageTemplateKind::ReportDialogPage, PageTemplateKind::ReportPage,
                                  PageTemplateKind::JournalDescription}) {
        const std::string text = PageTemplateText(kind, "Счёт-фактура");
        const std::string name = "template" + std::to_string(static_cast<int>(kind));
        Seed("fuzz_elements", name, text);
        Seed("fuzz_text_files", name, Utf8ToAnsi(text));
        if (kind == PageTemplateKind::ReportPage || kind == PageTemplateKind::DocumentPage)
            Seed("fuzz_excel_import", name,
                 WithTail(Escaped(text) + form, {kind == PageTemplateKind::ReportPage}));
    }
    Seed("fuzz_elements", "form.htm", form);
    for (const char* css : {"style14.css", "style23.css"})
        Seed("fuzz_text_files", css, Read(source + "/app/programdir/" + css));
    Seed("fuzz_text_files", "block", WritePageEntryBlock({"Отчёт", {"<HTML>\n", "текст\n"}}));

    // Clipboard blocks of every list, with the row and the reader the target
    // takes from the end of its input.
    {
        CAppState app;
        app.programDir = fuzz::Folder();
        app.developerMode = true;
        CScriptedPrompt prompt;
        CVekDoc doc(app, prompt);
        doc.Books() = books;
        CPlan plan(doc, app, prompt);
        Seed("fuzz_clipboard", "account", WithTail(plan.CopyAccount(2), {1, 0}));
        Seed("fuzz_clipboard", "analytic", WithTail(plan.CopyAnalytic(2, 1), {1, 1}));
        COperTypes types(doc, app, prompt);
        Seed("fuzz_clipboard", "type", WithTail(types.CopyType(0), {3, 2}));
        Seed("fuzz_clipboard", "posting", WithTail(types.CopyPosting(0, 1), {3, 3}));
        CJournalList journals(doc, app, prompt);
        Seed("fuzz_clipboard", "journal", WithTail(journals.Copy(0), {3, 4}));
        for (int kind = 0; kind < 3; ++kind) {
            CPageList list(static_cast<PageListKind>(kind), doc, app, prompt);
            CPageEntryForm form{-1, "Страница", 0};
            std::string block;
            if (list.Check(form) && list.Add(form, 0) >= 0 && list.Copy(0, block))
                Seed("fuzz_clipboard", "pages" + std::to_string(kind),
                     WithTail(block, {3, 5 + kind}));
        }
    }

    // The catalogue, the data file and the blocks of documents and of the
    // income book.
    {
        CVariantTree catalogue;
        const char* reports[] = {"Оборотная ведомость", "", "Касса"};
        for (int i = 0; i < 3; ++i) {
            catalogue.InsertItem("_AccList", i);
            catalogue.SetField(CVariant(reports[i]), "_AccList", i, "_Acc");
        }
        catalogue.InsertItem("_DocList", 0);
        catalogue.SetField(CVariant("Счета"), "_DocList", 0, "_Doc");
        Seed("fuzz_catalogue", "htmlist", fuzz::StoreBytes(catalogue));
        Seed("fuzz_catalogue", "empty", fuzz::StoreBytes(CVariantTree()));
    }
    Seed("fuzz_datafile", "announced", AnnouncementBytes("Vek1.tmp", 258));
    Seed("fuzz_datafile", "taken", std::string(1, '\0') + "Vek1.tmp" + std::string(4, '\1'));
    {
        CDocBlock four;
        four.documents.push_back({MakeDate(2024, 1, 5), "12", "Счёт", {"100,00", "Сто рублей"}});
        four.documents.push_back({MakeDate(2024, 1, 6), "13", "Акт", {}});
        // The dialog's choices and the row come from the end of the input.
        Seed("fuzz_documents", "four", WithTail(Escaped("7") + WriteDocBlock(four), {0, 0, 1}));
        CDocBlock one;
        one.oneColumn = true;
        one.documents.push_back({0, "", "Договор", {"Иванов"}});
        Seed("fuzz_documents", "one", WithTail(Escaped("1") + WriteDocBlock(one), {1, 1, 2}));
    }
    {
        CBookRow row;
        row.date = MakeDate(2024, 2, 2);
        row.Text(4) = "Продажа";
        row.Text(20) = "1500,00";
        Seed("fuzz_income_book", "rows", WithTail(WriteBookBlock({row, row}), {1, 2}));
    }

    // Scripts of the translator's tests.
    for (const auto& entry : fs::directory_iterator(source + "/tests/vbscript/cases"))
        if (entry.path().extension() == ".vbs")
            Seed("fuzz_vbs_script", entry.path().filename().string(), Read(entry.path().string()));
    return 0;
}
