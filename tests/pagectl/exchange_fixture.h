// Both sides of the page exchange in one test: a program folder of its own
// with the registry pointing at it, the program's side, and a set of books.
#pragma once

#include "document/page_exchange.h"
#include "store/schema.h"
#include "store/store_file.h"
#include "system/dispatch.h"
#include "system/registry.h"

#include "../common/temp_folder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Counts the waits and lets a test act the other side's part in any of them.
struct CScriptedWait : IExchangeWait {
    int waits = 0;
    int cancelAt = 0; // the user gives up at this wait (0: never)
    int finished = 0;
    std::function<void(int)> onWait;
    void Wait(int ms) override {
        EXPECT_EQ(ms, 500);
        ++waits;
        if (onWait)
            onWait(waits);
    }
    bool Cancelled() override { return cancelAt > 0 && waits >= cancelAt; }
    void Finished() override { ++finished; }
};

// The host of a control: records messages, beeps and pauses.
struct CTestSite : IControlSite {
    CScriptedPrompt prompt;
    int beeps = 0;
    int pauses = 0;
    std::function<void(int)> onPause;
    IPrompt& Prompt() override { return prompt; }
    void Beep() override { ++beeps; }
    void Pause(int ms) override {
        EXPECT_EQ(ms, 500);
        ++pauses;
        if (onPause)
            onPause(pauses);
    }
};

inline std::string Bytes(const std::string& path) {
    std::string b;
    ReadWholeFile(path, b);
    return b;
}

inline void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ExchangeBytes(int32_t returned, int32_t changed, const CVariantTree& books) {
    CByteWriter out;
    out.i32(returned);
    out.i32(changed);
    books.Store(out);
    return out.buffer();
}

class CExchangeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "ProgramDir", temp.path());
        dataPath = temp.file("datafile");
        exchangePath = temp.file("Vek1.tmp");
        exchange = std::make_unique<CPageExchange>(
            prompt, wait, CPageExchange::Hooks{[this] { ++taken; }, [this] { ++modified; }});
        books.SetProperty(CVariant::Date(MakeDate(2004, 1, 1)), schema::kDate0);
        books.SetProperty(CVariant::Date(MakeDate(2004, 4, 1)), schema::kDate1);
        books.SetProperty(CVariant::Date(MakeDate(2004, 6, 30)), schema::kDate2);
        books.SetProperty(CVariant("старое"), "Параметр");
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& m : prompt.messages) {
            EXPECT_EQ(m.icon, MsgIcon::Stop);
            texts.push_back(m.text);
        }
        return texts;
    }

    CTempFolder temp;
    std::string dataPath, exchangePath;
    CScriptedPrompt prompt;
    CScriptedWait wait;
    int taken = 0, modified = 0;
    std::unique_ptr<CPageExchange> exchange;
    CVariantTree books;
};
