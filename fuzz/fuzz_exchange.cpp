// libFuzzer target: the exchange file as a page may leave it, any bytes. The
// program takes changed books whole or refuses them with a message and keeps
// its own; the page control reads the same bytes after an announcement and
// either loads them or stays unloaded.
#include "document/page_exchange.h"
#include "fuzz/fuzz_common.h"
#include "pagectl/vek_page_ctrl.h"
#include "store/schema.h"
#include "system/registry.h"

#include <fstream>

namespace {

struct NoWait : IExchangeWait {
    void Wait(int) override {}
};

struct Site : IControlSite {
    CScriptedPrompt prompt;
    IPrompt& Prompt() override { return prompt; }
    void Beep() override {}
    void Pause(int) override {}
};

void Put(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = fuzz::Folder();
    static const std::string exchangePath = folder + "/Vek1.tmp";
    static NoWait wait;
    static CScriptedPrompt prompt;
    static CPageExchange* exchange = [] {
        CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "ProgramDir", folder);
        return new CPageExchange(prompt, wait, {});
    }();
    static const CVariantTree books = fuzz::SmallBooks();
    static const std::string booksBytes = fuzz::StoreBytes(books);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The program's side.
    CVariantTree working = books;
    Put(exchangePath, bytes);
    prompt.messages.clear();
    switch (exchange->ReceiveDataFromPage(working, exchangePath, "Отчёт")) {
    case PageReceipt::Taken:
        break;
    case PageReceipt::Unchanged:
        if (fuzz::StoreBytes(working) != booksBytes)
            std::abort();
        break;
    case PageReceipt::Failed:
        if (prompt.messages.empty() || fuzz::StoreBytes(working) != booksBytes)
            std::abort();
        break;
    }

    // The page's side.
    Put(exchangePath, bytes);
    Put(folder + "/datafile", AnnouncementBytes(exchangePath, exchange->MainWindow()));
    Site site;
    CVekPageCtrl page(site);
    page.Load();
    if (page.IsLoaded())
        page.Store();
    return 0;
}
