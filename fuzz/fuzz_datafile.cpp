// libFuzzer target: the data file of the program folder as anything may have
// left it, any bytes. The program announces over it (after its wait for a
// page to take what is there) and the page control reads it: an unreadable
// announcement announces nothing, and the control then stays unloaded.
#include "document/page_exchange.h"
#include "fuzz/fuzz_common.h"
#include "pagectl/vek_page_ctrl.h"
#include "store/store_file.h"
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
    static const std::string dataPath = folder + "/datafile";
    static const std::string exchangePath = folder + "/Vek1.tmp";
    static NoWait wait;
    static CScriptedPrompt prompt;
    static CPageExchange* exchange = [] {
        CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "ProgramDir", folder);
        return new CPageExchange(prompt, wait, {});
    }();
    static const std::string books = [] {
        CByteWriter out;
        out.i32(0);
        out.i32(0);
        fuzz::SmallBooks().Store(out);
        return out.buffer();
    }();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The page's side: it reads what is announced, never more.
    Put(exchangePath, books);
    Put(dataPath, bytes);
    {
        Site site;
        CVekPageCtrl page(site);
        page.SetModifyFlag();
        page.Load();
        std::string after;
        if (!ReadWholeFile(dataPath, after))
            std::abort();
        // Taken or not, the announcement is never left half consumed.
        if (page.IsLoaded() && (after.empty() || after[0] != '\0'))
            std::abort();
    }

    // The program's side announces over whatever is there.
    Put(dataPath, bytes);
    prompt.messages.clear();
    if (!exchange->SendDataToPage(false, fuzz::SmallBooks(), exchangePath, "Отчёт"))
        std::abort();
    std::string announced;
    if (!ReadWholeFile(dataPath, announced) ||
        announced != AnnouncementBytes(exchangePath, exchange->MainWindow()))
        std::abort();
    return 0;
}
