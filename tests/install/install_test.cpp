// An installation made by "cmake --install" into a temporary prefix, used
// from an account that has never run the program: the controls are found
// without registration, the second edition has its folder and launchers,
// and its uninstaller removes them and nothing else.
#include "../common/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <ctime>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int status;
    std::string out;
};

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a command line with the account's variables and nothing else of this
// process's environment.
RunResult RunAs(const std::string& env, const std::string& command) {
    const std::string line =
        "env -i PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen " + env + " " + command + " 2>&1";
    RunResult r{-1, {}};
    FILE* p = popen(line.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

bool Exists(const fs::path& path) {
    return fs::exists(fs::symlink_status(path));
}

// A fresh account (home, settings, data and a Russian desktop folder) and the
// installation in a prefix of its own.
class Installation : public ::testing::Test {
protected:
    void SetUp() override {
        root = temp.path();
        home = root / "home";
        prefix = root / "prefix";
        desktop = home / "Рабочий стол";
        Write(home / ".config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n");
        fs::create_directories(desktop);
        Install();
        edition = prefix / VEK_EDITION_DIR;
        apps = prefix / VEK_APPLICATIONS_DIR;
    }
    std::string Account() const {
        return "HOME=" + Quoted(home.string()) +
               " XDG_CONFIG_HOME=" + Quoted((home / ".config").string()) +
               " XDG_DATA_HOME=" + Quoted((home / ".local/share").string()) +
               " XDG_RUNTIME_DIR=" + Quoted(root.string());
    }
    void Install() {
        RunResult r =
            RunAs(Account(), std::string(CMAKE_COMMAND_PATH) + " --install " + Quoted(BUILD_DIR) +
                                 " --prefix " + Quoted(prefix.string()));
        ASSERT_EQ(r.status, 0) << r.out;
    }
    fs::path Program(const char* name) const { return prefix / VEK_BIN_DIR / name; }

    CTempFolder temp;
    fs::path root, home, prefix, desktop, edition, apps;
};

TEST_F(Installation, AFreshAccountFindsTheControlsWithoutRegistration) {
    RunResult r = RunAs(Account(), Quoted(Program("vektool")) + " pagectl AbcSum 1234,56");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "Одна тысяча двести тридцать четыре рубля 56 копеек\n");
    r = RunAs(Account(), Quoted(Program("vektool")) +
                             " pagectl --class {441C8F33-B295-491C-B0DF-CC51F234ED04} GetVer 1 -- "
                             "GetVer2 1 -- GetVer 3");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "2005 года\n релиз 4 от 04.04.2005 г.\n\n");
    r = RunAs(Account(),
              Quoted(Program("vektool")) + " pagectl --class VEKLINE.VekLineCtrl.1 Side");
    EXPECT_EQ(r.out, "LT\n");
    // Nothing was written into the account's registry for it.
    EXPECT_FALSE(Exists(home / ".config/zorna-vek/registry"));
}

// The pages that come with the program are installed as delivered: every
// entry of the catalogue has its files, each page passes its check, and
// every file keeps the time of 03:00 by which the lists show it as delivered.
TEST_F(Installation, TheDeliveredPagesAreInstalledWithTheirCatalogue) {
    const fs::path dir = prefix / "share/zorna-vek/programdir";
    RunResult r = RunAs(Account(), Quoted(Program("vektool")) + " lists " + Quoted(dir.string()));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("datasets\t0\tentry\tРеквизиты организации"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("docjournals\t0\tentry\tСчета на оплату"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("reports\t0\treport\tОборотно-сальдовая ведомость"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("missing"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_regular_file(dir / "Пример.vek"));
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const fs::path file = entry.path();
        const std::string name = file.filename().string();
        if (name.ends_with(".htm") && name.find("Справка") == std::string::npos) {
            r = RunAs(Account(), Quoted(Program("vektool")) + " check " + Quoted(file.string()));
            EXPECT_EQ(r.status, 0) << r.out;
            ++pages;
        }
        if (name.ends_with(".htm") || name.ends_with(".txt") || name == "htmlist") {
            struct stat st {};
            ASSERT_EQ(::stat(file.c_str(), &st), 0);
            std::tm local{};
            ::localtime_r(&st.st_mtime, &local);
            EXPECT_EQ(local.tm_hour * 60 + local.tm_min, 3 * 60) << name;
        }
    }
    EXPECT_GE(pages, 4);
}

TEST_F(Installation, TheSecondEditionHasItsFolderAndLaunchers) {
    EXPECT_TRUE(fs::is_regular_file(edition / "uninstqm"));
    EXPECT_TRUE(fs::is_regular_file(edition / "vedomir"));
    // The edition's program is the program in its second edition.
    RunResult r = RunAs(Account(), Quoted(edition / "vedomir") + " --no-such-option");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("vek: неизвестный параметр \"--no-such-option\""), std::string::npos)
        << r.out;

    struct Launcher {
        fs::path path;
        const char* name;
        std::string exec;
    } launchers[] = {
        {apps / "zorna-vek.desktop", "Зорна",
         "Exec=\"" + Program("vek").string() + "\" --edition=zorna %f"},
        {apps / "vedomir/vek.desktop", "Ведомир",
         "Exec=\"" + (edition / "vedomir").string() + "\" %f"},
        {apps / "vedomir/help.desktop", "Справка Ведомир",
         "Exec=\"" + (edition / "vedomir").string() + "\" --show-help"},
        {apps / "vedomir/uninstall.desktop", "Удалить программу Ведомир",
         "Exec=\"" + (edition / "uninstqm").string() + "\""},
        {desktop / "Ведомир.desktop", "Ведомир",
         "Exec=\"" + (edition / "vedomir").string() + "\" %f"},
    };
    for (const Launcher& l : launchers) {
        const std::string text = Read(l.path);
        EXPECT_NE(text.find(std::string("\nName=") + l.name + "\n"), std::string::npos)
            << l.path << "\n"
            << text;
        EXPECT_NE(text.find("\n" + l.exec + "\n"), std::string::npos) << l.path << "\n" << text;
    }
    // A desktop runs only launchers that may be run.
    struct stat st {};
    ASSERT_EQ(::stat((desktop / "Ведомир.desktop").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR);
    // The menu folder "Ведомир" holds the three.
    const std::string menu = Read(prefix / VEK_MENUS_DIR / "vedomir.menu");
    for (const char* id :
         {"vedomir-vek.desktop", "vedomir-help.desktop", "vedomir-uninstall.desktop"})
        EXPECT_NE(menu.find(std::string("<Filename>") + id + "</Filename>"), std::string::npos)
            << id;
    EXPECT_NE(Read(prefix / VEK_DIRECTORIES_DIR / "vedomir.directory").find("\nName=Ведомир\n"),
              std::string::npos);
}

TEST_F(Installation, TheUninstallerRemovesTheSecondEditionAndNothingElse) {
    Write(edition / "pages/1.1.htm", "a page of the user's");
    Write(apps / "vedomir/other.desktop", "[Desktop Entry]\n");
    RunResult r = RunAs(Account(), Quoted(edition / "uninstqm") + " --yes");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Программа Ведомир успешно удалена с вашего компьютера"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("удалено: " + (edition / "uninstqm").string()), std::string::npos);
    EXPECT_FALSE(Exists(edition / "uninstqm"));
    EXPECT_FALSE(Exists(edition / "vedomir"));
    EXPECT_TRUE(Exists(edition / "pages/1.1.htm"));
    EXPECT_FALSE(Exists(desktop / "Ведомир.desktop"));
    for (const char* name : {"vek.desktop", "help.desktop", "uninstall.desktop"})
        EXPECT_FALSE(Exists(apps / "vedomir" / name)) << name;
    // The start-menu folder with a file of another stays, and its menu too.
    EXPECT_TRUE(Exists(apps / "vedomir/other.desktop"));
    EXPECT_TRUE(Exists(prefix / VEK_MENUS_DIR / "vedomir.menu"));
    // The first edition and the program stay whole.
    EXPECT_TRUE(Exists(apps / "zorna-vek.desktop"));
    r = RunAs(Account(), Quoted(Program("vektool")) + " pagectl GetAbcMonth 3");
    EXPECT_EQ(r.out, "март\n");
}

// A root-owned installation run by a user who may not change it: every file
// it could not remove is named, and it does not say it succeeded.
TEST_F(Installation, TheUninstallerNamesWhatItCouldNotRemove) {
    std::string runAs;
    if (::geteuid() == 0) {
        // Another user: the installation stays root's, the home becomes theirs.
        for (fs::path p = home; p != root.parent_path(); p = p.parent_path())
            fs::permissions(p, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
        ASSERT_EQ(RunAs("", "chown -R 65534:65534 " + Quoted(home.string())).status, 0);
        runAs = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    } else {
        fs::permissions(edition, fs::perms::owner_read | fs::perms::owner_exec);
    }
    RunResult r = RunAs(Account(), runAs + Quoted(edition / "uninstqm") + " --yes");
    if (::geteuid() != 0)
        fs::permissions(edition, fs::perms::owner_all);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.out.find("успешно"), std::string::npos) << r.out;
    for (const char* name : {"uninstqm", "vedomir"}) {
        EXPECT_NE(r.out.find("не удалось удалить: " + (edition / name).string() +
                             ": нет прав на удаление"),
                  std::string::npos)
            << name << "\n"
            << r.out;
        EXPECT_TRUE(Exists(edition / name));
    }
    EXPECT_NE(r.out.find("Программа Ведомир удалена с вашего компьютера не полностью"),
              std::string::npos);
    // What was the user's to remove is gone: the launcher on their desktop.
    EXPECT_FALSE(Exists(desktop / "Ведомир.desktop"));
}

} // namespace
