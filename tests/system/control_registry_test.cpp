/*
 * Tests finding dispatch controls through the registry: a control library is registered, found by
 * class id or prog id, loaded, called by member name and unregistered again. A registration that
 * points at a missing library is reported as a load failure. The stub site and sink record what
 * the control sends back, so the tests can check prompt messages and events.
 */
#include "system/control_registry.h"
#include "system/registry.h"

#include "../common/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// The class id the sample control library registers and answers to in VekCreateControl.
constexpr const char* kClsid = "{0E3B9C2A-1111-4C55-9A0D-5A3C2E7B1D01}";

// A site stub: Beep and Pause do nothing, and each prompt the control shows lands in
// prompt.messages.
struct CSite : IControlSite {
    CScriptedPrompt prompt;
    IPrompt& Prompt() override { return prompt; }
    void Beep() override {}
    void Pause(int) override {}
};

// Records each event as "id name", so event 1 named onping becomes "1 onping".
struct CSink : IControlEvents {
    std::vector<std::string> events;
    void OnControlEvent(int id, const std::string& name) override {
        events.push_back(std::to_string(id) + " " + name);
    }
};

TEST(ControlRegistry, ARegisteredLibraryIsCreatedByClassIdAndCalledByName) {
    CTempFolder temp;
    CSite site;
    std::string error;
    // Before registration the lookup fails with an error that mentions "not registered".
    EXPECT_FALSE(CreateControl(kClsid, site, error));
    EXPECT_NE(error.find("not registered"), std::string::npos);

    // With false the library registers itself; the same call with true near the end of the test
    // unregisters it.
    ASSERT_EQ(RegisterControlLibrary(SAMPLE_CONTROL_PATH, false, error), kRegOk) << error;
    EXPECT_EQ(ControlLibraryPath(kClsid), SAMPLE_CONTROL_PATH);
    EXPECT_EQ(ClsidOfProgId("VEKTEST.Sample.1"), kClsid);
    EXPECT_TRUE(
        CRegistry::KeyExists(RegRoot::CurrentUser, std::string("Software\\Classes\\CLSID\\") +
                                                       kClsid + "\\Implemented Categories\\" +
                                                       std::string(kCatidSafeForScripting)));

    // The control is created once by class id and once by prog id, and both must reach the same
    // library.
    for (const char* name : {kClsid, "VEKTEST.Sample.1"}) {
        auto control = CreateControl(name, site, error);
        ASSERT_TRUE(control) << error;
        CSink sink;
        control->Advise(&sink);
        CVariant r;
        // Member names match without case, and "2" is converted to the declared integer type, so
        // add gives 42.
        ASSERT_EQ(control->InvokeByName("add", {CVariant("2"), CVariant(40)}, r), DispStatus::Ok);
        EXPECT_EQ(r, CVariant(42));
        ASSERT_EQ(control->InvokeByName("PING", {CVariant("hi")}, r), DispStatus::Ok);
        EXPECT_EQ(sink.events, std::vector<std::string>{"1 onping"});
        EXPECT_EQ(control->InvokeByName("nope", {}, r), DispStatus::UnknownMember);
    }
    // Each of the two loop passes sent one Ping, hence two prompt messages.
    ASSERT_EQ(site.prompt.messages.size(), 2u);
    EXPECT_EQ(site.prompt.messages[0].text, "hi");

    ASSERT_EQ(RegisterControlLibrary(SAMPLE_CONTROL_PATH, true, error), kRegOk);
    // Unregistering removes the class and the prog id mapping, so creation fails again.
    EXPECT_FALSE(ControlLibraryPath(kClsid));
    EXPECT_FALSE(ClsidOfProgId("VEKTEST.Sample.1"));
    EXPECT_FALSE(CreateControl(kClsid, site, error));
    // The category itself stays for other classes.
    EXPECT_TRUE(
        CRegistry::KeyExists(RegRoot::CurrentUser, "Software\\Classes\\Component Categories\\" +
                                                       std::string(kCatidSafeForScripting)));
}

TEST(ControlRegistry, ABrokenRegistrationIsReportedNotFollowed) {
    CTempFolder temp;
    CSite site;
    std::string error;
    // Writes an InprocServer32 entry by hand that names a library which does not exist.
    ASSERT_TRUE(CRegistry::SetString(RegRoot::CurrentUser,
                                     std::string("Software\\Classes\\CLSID\\") + kClsid +
                                         "\\InprocServer32",
                                     "", temp.file("missing.so")));
    EXPECT_FALSE(CreateControl(kClsid, site, error));
    EXPECT_NE(error.find("cannot load"), std::string::npos);
    // Registering a library that cannot be loaded fails with the self-registration error code.
    EXPECT_EQ(RegisterControlLibrary(temp.file("missing.so"), false, error), kSelfRegClassFailed);
}

} // namespace
