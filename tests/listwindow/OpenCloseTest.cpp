/*
 * Tests how the list window's open reads the five-line preferences file (left, top, width, height,
 * scripts folder) and how its close writes it back. Each test lays out files or a first volume
 * with the fixture's helpers, starts the window, and checks its bounds, gMyScriptFolder and listed
 * rows. It then closes the window and checks the saved bytes, standard error, the quit request and
 * the exit code. Tests that loop over cases call Restart after each one, so every Start gets a
 * fresh program. Helper 168's answer is the version text from which the default scripts folder is
 * chosen.
 */
#include "support/FileSizeLimit.h"
#include "support/ProgramFixture.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

using namespace fw;
using fwtest::ProgramFixture;

namespace {

using OpenClose = ProgramFixture;

// One version text that helper 168 answers, with the default scripts folder expected for it.
struct VersionCase {
    const char* version;
    const char* scriptsFolder;  // under the first volume; nullptr: no default scripts folder
};

// Illustrator's scripts folder of every release, on a first volume at
// `volume`, which becomes Volume 0.
void LayOutFirstVolume(const std::string& volume)
{
    // create_directories also makes every folder on the way, so each release's Applications folder
    // exists and the walk can reach its Scripts folder.
    for (const char* release : {"CS4", "CS3", "CS2", "CS"})
        std::filesystem::create_directories(volume + "/Applications/Adobe Illustrator " + release +
                                            "/Presets.localized/Scripts.localized");
    // The 10.0.3 release keeps its scripts under Japanese-named folders, not under
    // Presets.localized.
    std::filesystem::create_directories(volume + "/Applications/Adobe Illustrator 10.0.3/プリセット/スクリプト");
    SetFirstVolume(volume);
}

TEST_F(OpenClose, VersionTextPicksTheDefaultScriptsFolderInTableOrder)
{
    const std::string volume = Make({"Volume/"});
    LayOutFirstVolume(volume);
    // The order of the program's table decides, not the order within the text: "10.0.3 14.0" and
    // "14.0.0 (10)" both pick CS4 though they also name an older release. An empty or unknown
    // version gives no default folder.
    const VersionCase cases[] = {
        {"13.0.0", "/Applications/Adobe Illustrator CS3/Presets.localized/Scripts.localized"},
        {"14.0.0 (13)", "/Applications/Adobe Illustrator CS4/Presets.localized/Scripts.localized"},
        {"10.0.3 14.0", "/Applications/Adobe Illustrator CS4/Presets.localized/Scripts.localized"},
        {"14.0.0 (10)", "/Applications/Adobe Illustrator CS4/Presets.localized/Scripts.localized"},
        {"12.0.1", "/Applications/Adobe Illustrator CS2/Presets.localized/Scripts.localized"},
        {"11", "/Applications/Adobe Illustrator CS/Presets.localized/Scripts.localized"},
        {"10.0.3", "/Applications/Adobe Illustrator 10.0.3/プリセット/スクリプト"},
        {"", nullptr},
        {"9.0", nullptr},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.version);
        platform->Scripts().Answer(168, c.version);
        auto window = Start();
        // The version text is kept as helper 168 answered it, with no trimming or parsing.
        EXPECT_EQ(window->gAiver, c.version);
        if (c.scriptsFolder) {
            ASSERT_TRUE(window->gMyScriptFolder);
            EXPECT_EQ(window->gMyScriptFolder->AbsolutePath(), volume + c.scriptsFolder);
        } else {
            EXPECT_FALSE(window->gMyScriptFolder);
        }
        EXPECT_EQ(window->Width(), 150);  // no preferences file: design-time bounds
        // The close writes a preferences file, which is removed so that the next case starts, as
        // this one did, with design-time bounds.
        window->Close();
        std::filesystem::remove(PreferencesFile());
        Restart();
    }

    // A folder missing on the way stops the walk: no default scripts folder.
    std::filesystem::remove_all(volume + "/Applications/Adobe Illustrator CS3");
    // "13.0.0" would pick CS3, whose folder is now gone; the walk does not fall back to another
    // release.
    platform->Scripts().Answer(168, "13.0.0");
    EXPECT_FALSE(Start()->gMyScriptFolder);
}

TEST_F(OpenClose, ASavedFolderThatHasVanishedLeavesTheDefaultScriptsFolderListed)
{
    const std::string volume = Make({"Volume/"});
    LayOutFirstVolume(volume);
    const std::string scripts = volume + "/Applications/Adobe Illustrator CS3/Presets.localized/Scripts.localized";
    WriteFile(scripts + "/default.jsx", "");
    const std::string vanished = Make({"Vanished/", "Vanished/old.jsx"});
    // The saved bounds are 1, 2, 150, 200, and the folder line names a folder that is removed
    // right after, so the open finds the path missing.
    WriteFile(PreferencesFile(), "1\n2\n150\n200\n" + vanished + "\n");
    std::filesystem::remove_all(vanished);
    platform->Scripts().Answer(168, "13.0.0");
    auto window = Start();
    ASSERT_TRUE(window->gMyScriptFolder);
    EXPECT_EQ(window->gMyScriptFolder->AbsolutePath(), scripts);
    // Only the default folder's script is listed, not the vanished folder's old.jsx.
    EXPECT_EQ(Rows(window->LB1()), std::vector<std::string>{"default.jsx"});
    EXPECT_EQ(window->Left(), 1);  // the bounds are still applied
}

// An empty folder line is no folder saved: the default scripts folder is
// listed, and the close saves it.
TEST_F(OpenClose, AnEmptyFolderLineListsAndSavesTheDefaultScriptsFolder)
{
    const std::string volume = Make({"Volume/"});
    LayOutFirstVolume(volume);
    const std::string scripts = volume + "/Applications/Adobe Illustrator CS3/Presets.localized/Scripts.localized";
    WriteFile(scripts + "/default.jsx", "");
    // Four bound lines followed by an empty fifth line.
    WriteFile(PreferencesFile(), "1\n2\n150\n200\n\n");
    platform->Scripts().Answer(168, "13.0.0");
    auto window = Start();
    EXPECT_EQ(Rows(window->LB1()), std::vector<std::string>{"default.jsx"});
    window->Close();
    // The empty line is replaced by the default folder's path.
    EXPECT_EQ(ReadFile(PreferencesFile()), "1\n2\n150\n200\n" + scripts + "\n");
}

TEST_F(OpenClose, ASavedFolderWinsAndTheBoundsAreApplied)
{
    std::string folder = Make({"スクリプト集/", "スクリプト集/a.jsx"});
    // Left, top, width and height are read in that order: 40, 80, 170, 220.
    WriteFile(PreferencesFile(), "40\n80\n170\n220\n" + folder + "\n");
    platform->Scripts().Answer(168, "13.0");
    auto window = Start();
    // The open shows just the one list window.
    EXPECT_EQ(OpenWindows().size(), 1u);
    EXPECT_EQ((std::array{window->Left(), window->Top(), window->Width(), window->Height()}),
              (std::array{40, 80, 170, 220}));
    ASSERT_TRUE(window->gMyScriptFolder);
    EXPECT_EQ(window->gMyScriptFolder->AbsolutePath(), folder);
    EXPECT_EQ(Rows(window->LB1()), std::vector<std::string>{"a.jsx"});
}

TEST_F(OpenClose, CloseWritesTheFiveLinesAndOpenReadsThemBack)
{
    std::string folder = Make({"日本語 フォルダ/", "日本語 フォルダ/a.jsx"});
    // Top is the largest int32 value; the folder line is followed by a sixth line that the close
    // drops.
    WriteFile(PreferencesFile(), "-30\n2147483647\n150\n200\n" + folder + "\nextra line\n");
    auto window = Start();
    window->Close();
    // The sixth line is not kept; the height was kept within the window's limits.
    EXPECT_EQ(ReadFile(PreferencesFile()), "-30\n2147483647\n150\n200\n" + folder + "\n");

    Restart();
    window = Start();
    EXPECT_EQ(window->Left(), -30);
    EXPECT_EQ(window->Top(), 2147483647);
    EXPECT_EQ(window->gMyScriptFolder->AbsolutePath(), folder);
    // Only the first line changes when only the left edge moves.
    window->SetLeft(12);
    window->Close();
    EXPECT_EQ(ReadFile(PreferencesFile()), "12\n2147483647\n150\n200\n" + folder + "\n");
}

TEST_F(OpenClose, FirstCloseCreatesTheFileAndNoFolderLeavesLineFiveEmpty)
{
    auto window = Start();
    // gMyPref is set even though its file does not exist yet.
    EXPECT_TRUE(window->gMyPref);
    EXPECT_FALSE(window->gMyPref->Exists());
    window->Close();
    // Defaults 20, 60 for the position and 150, 200 for the size, with an empty folder line since
    // no folder was found.
    EXPECT_EQ(ReadFile(PreferencesFile()), "20\n60\n150\n200\n\n");
}

// A preferences file's bytes, the bounds the window shows after reading them, and whether the
// folder line is taken.
struct BadFileCase {
    const char* what;
    std::string bytes;
    std::array<std::int32_t, 4> bounds;  // as the window shows them
    bool folderFromFile;
};

TEST_F(OpenClose, BadPreferencesFilesStillStartTheProgram)
{
    std::string folder = Make({"Listed/", "Listed/a.jsx"});
    // Lines the open cannot read leave a position of 0 and a size of 64; "1e300" and "-1e300" are
    // clamped to the int32 maximum and minimum. CRLF and bare CR line ends are read like LF.
    const BadFileCase cases[] = {
        {"empty", "", {0, 0, 64, 64}, false},
        {"short", "100\n120\n", {100, 120, 64, 64}, false},
        {"CRLF", "10\r\n20\r\n300\r\n400\r\n" + folder + "\r\n", {10, 20, 300, 400}, true},
        {"CR", "10\r20\r300\r400\r" + folder + "\r", {10, 20, 300, 400}, true},
        {"garbage", std::string("\x00\xFF\xFE\n\x01", 5), {0, 0, 64, 64}, false},
        {"huge and non-numeric", "1e300\n-1e300\nabc\nNaN\n", {2147483647, -2147483647 - 1, 64, 64}, false},
        {"vanished folder", "1\n2\n150\n200\n/no/such/folder\n", {1, 2, 150, 200}, false},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the file left by the previous close.
        WriteFile(PreferencesFile(), c.bytes);
        auto window = Start();
        EXPECT_EQ((std::array{window->Left(), window->Top(), window->Width(), window->Height()}), c.bounds);
        if (c.folderFromFile) {
            ASSERT_TRUE(window->gMyScriptFolder);
            EXPECT_EQ(window->gMyScriptFolder->AbsolutePath(), folder);
        } else {
            EXPECT_FALSE(window->gMyScriptFolder);
        }
        window->Close();
        std::string saved = ReadFile(PreferencesFile());
        // Whatever was read, the close writes exactly five newline-ended lines.
        EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 5);
        Restart();
    }
}

// One way the close's save fails, with the errno whose strerror text ends the report.
struct UnwritableCase {
    const char* what;
    std::function<void()> make;  // after the open, before the close
    bool diskFull;               // while the close writes
    int error;
    bool needsNormalUser;  // root writes into a read-only folder
};

TEST_F(OpenClose, ASaveThatCannotBeWrittenIsToldOnceAndTheProgramStillQuitsWithZero)
{
    namespace fs = std::filesystem;
    // A folder line longer than what standard error is to hold, so that the
    // full disk stops the save and not the report of it.
    const std::string former = "1\n2\n150\n200\n" + Make({std::string(200, 'x') + "/"}) + "\n";
    // Each case fails differently: the folder is removed, a directory stands at the file's path,
    // the folder is read-only, or the file size is limited.
    const UnwritableCase cases[] = {
        {"the folder gone", [&] { fs::remove_all(preferencesFolder); }, false, ENOENT, false},
        {"a folder in the file's place",
         [&] {
             fs::remove(PreferencesFile());
             fs::create_directories(PreferencesFile() + "/kept");
         },
         false, EISDIR, false},
        {"a read-only folder", [&] { fs::permissions(preferencesFolder, fs::perms::owner_read | fs::perms::owner_exec); },
         false, EACCES, true},
        {"a full disk", [] {}, true, EFBIG, false},
    };
    for (const UnwritableCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Root can write into a read-only folder, so that case cannot fail when run as root.
        if (c.needsNormalUser && ::geteuid() == 0) {
            std::cout << "[   INFO   ] skipped as root: " << c.what << "\n";
            continue;
        }
        fs::create_directories(preferencesFolder);
        WriteFile(PreferencesFile(), former);
        auto window = Start();
        window->SetLeft(300);  // the move that is lost
        // The failure is set up after Start, so the open has already read the former file.
        c.make();
        const std::string told =
            "quillmere: could not write " + PreferencesFile() + ": " + std::strerror(c.error) + "\n";
        ::testing::internal::CaptureStderr();
        {
            // The limit is in force only inside this block, so it covers the close and is lifted
            // before the checks.
            std::optional<fwtest::FileSizeLimit> full;
            if (c.diskFull) full.emplace(told.size());
            window->Close();
        }
        // The report comes exactly once, and nothing else is written to standard error.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), told);
        EXPECT_TRUE(QuitRequested());
        EXPECT_EQ(RuntimeExit(), 0);

        // What was there is left as it was, and nothing beside it.
        std::error_code gone;
        // Owner permissions are restored so that the checks and remove_all can reach the read-only
        // folder; when the folder is gone, the call fails into `gone` and the content checks are
        // skipped.
        fs::permissions(preferencesFolder, fs::perms::owner_all, fs::perm_options::add, gone);
        if (c.error == EISDIR) {
            EXPECT_TRUE(fs::exists(PreferencesFile() + "/kept"));
            // The directory keeps its content and is given no type.
            EXPECT_EQ(GetFolderItem(PreferencesFile())->MacType(), "");
        } else if (!gone) {
            EXPECT_EQ(ReadFile(PreferencesFile()), former);
        }
        if (!gone) {
            // A single entry means no temporary or partial file is left beside the preferences
            // file.
            EXPECT_EQ(std::distance(fs::directory_iterator(preferencesFolder), {}), 1);
        }
        fs::remove_all(preferencesFolder);
        Restart();
    }
}

TEST_F(OpenClose, AFileThatExistsButCannotBeReadIsLeftAsItIs)
{
    const std::string path = PreferencesFile();
    struct Case {
        const char* what;
        std::function<void()> make;
        bool needsNormalUser;  // root reads a file whatever its mode
    };
    const Case cases[] = {
        {"mode 000",
         [&] {
             // These bounds would show if the file were read; the width of 150 checked later
             // proves it was not.
             WriteFile(path, "40\n80\n170\n220\n/kept\n");
             std::filesystem::permissions(path, std::filesystem::perms::none);
         },
         true},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsNormalUser && ::geteuid() == 0) {
            std::cout << "[   INFO   ] skipped as root: " << c.what << "\n";
            continue;
        }
        c.make();
        // lstat looks at the path itself, so comparing its inode and mode before and after proves
        // the close neither replaced nor re-moded the file.
        struct stat before {};
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        auto window = Start();
        EXPECT_EQ(window->Width(), 150);  // nothing was read
        ::testing::internal::CaptureStderr();
        window->Close();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "quillmere: could not write " + path + ": it cannot be read, and is left as it is\n");
        EXPECT_TRUE(QuitRequested());
        EXPECT_EQ(RuntimeExit(), 0);
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        std::filesystem::remove(path);
        Restart();
    }
}

TEST_F(OpenClose, APreferencesFolderThatCannotBeHadIsToldOnceAtTheClose)
{
    // XDG_CONFIG_HOME is pointed below a regular file, so the preferences folder cannot be created
    // and the attempt fails with ENOTDIR.
    const std::string file = Make({"file"});
    ::setenv("XDG_CONFIG_HOME", (file + "/config").c_str(), 1);
    ::testing::internal::CaptureStderr();
    auto window = Start();
    // With no folder to be had there is no preferences item, and nothing is reported until the
    // close.
    EXPECT_FALSE(window->gMyPref);
    window->Close();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "quillmere: could not write " + file + "/config/fennic.pref: " + std::strerror(ENOTDIR) + "\n");
    EXPECT_TRUE(QuitRequested());
    EXPECT_EQ(RuntimeExit(), 0);
    // The regular file keeps the content Make gave it.
    EXPECT_EQ(ReadFile(file), "// script\n");
}

// One link placed at the preferences path, what it leads to, and whether the close writes through
// it.
struct LinkedFileCase {
    const char* what;
    std::string linkTo;                 // what fennic.pref points to
    std::optional<std::string> target;  // what dotfiles/fennic.pref holds; nothing: no such file
    bool saved;
};

// Dotfiles folders link fennic.pref in: the save goes through such a link,
// which stays, but never over a file that holds something else.
TEST_F(OpenClose, ALinkedFileIsSavedThroughOnlyWhenItHoldsPreferences)
{
    namespace fs = std::filesystem;
    // The link sits at the preferences path; the real file lives in a dotfiles folder made under
    // the scratch folder.
    const std::string link = PreferencesFile(), target = Make({"dotfiles/"}) + "/fennic.pref";
    const std::string hop = scratch + "/hop";
    // `hop` is a relative link in the scratch folder to the dotfiles file, used to build chains of
    // links.
    fs::create_symlink("dotfiles/fennic.pref", hop);
    const std::string note = "My shopping list\nmilk\neggs\n";
    // A target is saved through when it is missing, empty, or holds only lines of the kind
    // Quillmere writes. A note, a sixth line, a fraction, a plus sign or a dangling link is
    // refused.
    const LinkedFileCase cases[] = {
        {"a note", "../dotfiles/fennic.pref", note, false},
        {"a file that Quillmere wrote", target, "-2147483648\n2147483647\n150\n200\n/Users/me/スクリプト\n", true},
        {"one with no folder saved", target, "20\n60\n150\n200\n\n", true},
        {"an empty file", target, "", true},
        {"a missing file", target, std::nullopt, true},
        {"a dangling link", scratch + "/gone/fennic.pref", std::nullopt, false},
        {"a link to a link", "../hop", "1\n2\n150\n200\n\n", true},
        {"a link to a link to a note", hop, note, false},
        // Near what Quillmere writes, but never written by it.
        {"a sixth line", target, "1\n2\n150\n200\n\nsix\n", false},
        {"a fraction", target, "1.5\n2\n150\n200\n\n", false},
        {"a plus sign", target, "+1\n2\n150\n200\n\n", false},
    };
    // Type checks run only where the file system keeps user attributes.
    const bool typed = fwtest::KeepsUserAttributes(scratch);
    // Inode, mode and nanosecond modification time together show that a refused target was not
    // even rewritten with the same bytes.
    auto stamp = [](const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return std::tuple(st.st_ino, st.st_mode, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    };
    for (const LinkedFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh link for each case, removed with the target at the end of the loop.
        fs::create_symlink(c.linkTo, link);
        if (c.target) {
            WriteFile(target, *c.target);
            ::chmod(target.c_str(), 0640);
            if (typed) GetFolderItem(target)->SetMacType("TEXT");
        }
        // A missing target has no stamp; the value-initialised tuple is never compared, since the
        // comparison runs only when a target exists.
        const auto before = c.target ? stamp(target) : decltype(stamp(target)){};
        auto window = Start();
        window->SetLeft(12);
        ::testing::internal::CaptureStderr();
        window->Close();
        const std::string told = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(RuntimeExit(), 0);

        // Both links remain after the close, so the save wrote through them instead of replacing
        // them.
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(fs::is_symlink(hop));
        if (c.saved) {
            EXPECT_EQ(told, "");
            // The first line now holds the left edge set before the close.
            EXPECT_EQ(ReadFile(target).substr(0, 3), "12\n");
            if (typed) {
                EXPECT_EQ(FolderItem::ForPath(target)->MacType(), "pref");
            }
        } else if (c.target) {
            EXPECT_EQ(told, "quillmere: could not write " + link +
                                ": it links to a file that holds no preferences, which is left as it is\n");
            EXPECT_EQ(ReadFile(target), *c.target);
            EXPECT_EQ(stamp(target), before);
            if (typed) {
                EXPECT_EQ(FolderItem::ForPath(target)->MacType(), "TEXT");
            }
        } else {
            // With the link dangling into a folder that does not exist, the save fails with ENOENT
            // and creates no target.
            EXPECT_EQ(told, "quillmere: could not write " + link + ": " + std::strerror(ENOENT) + "\n");
            EXPECT_FALSE(fs::exists(target));
        }
        fs::remove(link);
        fs::remove(target);
        Restart();
    }
}

// One run with the saved folder absent: what, if anything, the folder dialog answers, and which
// folder the close must write.
struct FolderLineCase {
    const char* what;
    std::optional<std::string> chosen;  // the dialog's answer; nothing: no press of the button
    bool cancelled;
    bool chosenIsWritten;
};

TEST_F(OpenClose, ASavedFolderAbsentForOneRunKeepsItsLineUntilAnotherIsChosen)
{
    // This folder is not created during the cases, so every open finds it absent.
    const std::string absent = scratch + "/unplugged disk/スクリプト";
    const std::string chosen = Make({"Chosen/", "Chosen/a.jsx"});
    const FolderLineCase cases[] = {
        {"no folder chosen", std::nullopt, false, false},
        {"the dialog cancelled", std::nullopt, true, false},
        {"another folder chosen", chosen, false, true},
    };
    for (const FolderLineCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(PreferencesFile(), "1\n2\n150\n200\n" + absent + "\n");
        auto window = Start();
        EXPECT_FALSE(window->gMyScriptFolder);
        if (c.chosen) platform->folderAnswers.push_back(*c.chosen);
        // In the cancelled case no answer is queued, so the button's dialog returns no folder.
        if (c.chosen || c.cancelled) window->BevelButton1()->ViewPressed();
        window->Close();
        // Only a chosen folder replaces the line; an absent folder's line survives a run in which
        // it was not found.
        EXPECT_EQ(ReadFile(PreferencesFile()), "1\n2\n150\n200\n" + (c.chosenIsWritten ? chosen : absent) + "\n");
        Restart();
    }

    // Back again, the folder is listed as before.
    WriteFile(PreferencesFile(), "1\n2\n150\n200\n" + absent + "\n");
    // A whole run with the folder absent, whose close must keep the line.
    Start()->Close();
    Restart();
    std::filesystem::create_directories(absent);
    Make({"unplugged disk/スクリプト/b.jsx"});
    // Once the folder exists, the next open lists it from the kept line.
    EXPECT_EQ(Rows(Start()->LB1()), std::vector<std::string>{"b.jsx"});
}

TEST_F(OpenClose, AFolderWhosePathHoldsALineBreakIsRefusedAndTheFileKeepsFiveLines)
{
    const std::string former = Make({"Former/", "Former/old.jsx"});
    // A bare LF, a bare CR, and CRLF in a folder name would each break the file's line structure.
    for (const char* name : {"two\nlines", "two\rlines", "two\r\nlines"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(name)));
        const std::string broken = Make({std::string(name) + "/", std::string(name) + "/new.jsx"});
        WriteFile(PreferencesFile(), "1\n2\n150\n200\n" + former + "\n");
        auto window = Start();
        platform->folderAnswers.push_back(broken);
        window->BevelButton1()->ViewPressed();
        // The refusal is shown as a single message, and the former folder stays listed.
        EXPECT_EQ(platform->messages, std::vector<std::string>{"改行を含むフォルダは選択できません。"});
        EXPECT_EQ(window->gMyScriptFolder->AbsolutePath(), former);
        EXPECT_EQ(Rows(window->LB1()), std::vector<std::string>{"old.jsx"});
        window->Close();
        EXPECT_EQ(ReadFile(PreferencesFile()), "1\n2\n150\n200\n" + former + "\n");

        // However such a folder came to be listed, the close keeps the former line.
        Restart();
        window = Start();
        // The folder is set directly, bypassing the button's check, to show that the close refuses
        // such a path by itself.
        window->gMyScriptFolder = GetFolderItem(broken);
        ASSERT_TRUE(window->gMyScriptFolder);
        window->Close();
        EXPECT_EQ(ReadFile(PreferencesFile()), "1\n2\n150\n200\n" + former + "\n");

        Restart();
        window = Start();
        // The next open shows no message and lists the former folder, so the refused path never
        // reached the file.
        EXPECT_TRUE(platform->messages.empty());
        EXPECT_EQ(Rows(window->LB1()), std::vector<std::string>{"old.jsx"});
        window->Close();
        Restart();
    }
}

TEST_F(OpenClose, ASaveRemovesTheUnfinishedFileOfAKilledOne)
{
    // A dot-prefixed name beside the preferences file, holding only two lines, stands for the
    // unfinished file of a save that was killed.
    const std::string leftover = preferencesFolder + "/.fennic.pref.q7Xz0a";
    WriteFile(leftover, "20\n60\n");
    Start()->Close();
    EXPECT_EQ(ReadFile(PreferencesFile()), "20\n60\n150\n200\n\n");
    // The save leaves the full five lines and removes the leftover.
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

struct SavedBoundsCase {
    const char* saved;
    const char* written;  // by the next close
};

// On a single 1024 by 768 screen, a size of 32000 by 32000 is fitted to 0, 0, 1024, 768. A
// position of 40000 with a size of 150 by 200 is moved to 1024 - 150 = 874 and 768 - 200 = 568. A
// window that fits, or is only partly off the screen, is saved unchanged.
TEST_F(OpenClose, SavedBoundsThatNoScreenCanShowAreFittedAndSavedSo)
{
    const SavedBoundsCase cases[] = {
        {"100\n100\n32000\n32000\n", "0\n0\n1024\n768\n"},
        {"40000\n40000\n150\n200\n", "874\n568\n150\n200\n"},
        {"40\n80\n150\n200\n", "40\n80\n150\n200\n"},
        {"-100\n700\n150\n200\n", "-100\n700\n150\n200\n"},  // partly off: as the user left it
    };
    for (const SavedBoundsCase& c : cases) {
        SCOPED_TRACE(c.saved);
        platform->screenAreas = {{0, 0, 1024, 768}};
        // The added newline gives the saved bounds an empty fifth line.
        WriteFile(PreferencesFile(), std::string(c.saved) + "\n");
        Start()->Close();
        EXPECT_EQ(ReadFile(PreferencesFile()), std::string(c.written) + "\n");
        Restart();
    }
}

TEST_F(OpenClose, EveryCloseLeavesTheFileOfTypePref)
{
    // File types are kept as user attributes, so the test is skipped where the file system cannot
    // hold them.
    if (!fwtest::KeepsUserAttributes(preferencesFolder)) GTEST_SKIP() << "this file system keeps no user attributes";
    Start()->Close();
    EXPECT_EQ(GetFolderItem(PreferencesFile())->MacType(), "pref") << "first close";
    // A file that lost its type, or took another, gets it back at the next close.
    for (const char* before : {"", "TEXT"}) {
        SCOPED_TRACE(before);
        Restart();
        // The file's type is cleared or set to TEXT before the next run, and its close must set it
        // back to pref.
        GetFolderItem(PreferencesFile())->SetMacType(before);
        Start()->Close();
        EXPECT_EQ(GetFolderItem(PreferencesFile())->MacType(), "pref");
    }
}

} // namespace
