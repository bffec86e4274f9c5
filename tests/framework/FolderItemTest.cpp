/*
 * Exercises FolderItem, the framework's view of one entry on disk, inside a temporary folder from
 * the fixture: numbering of a folder's entries, lookup by name, visibility, directory and alias
 * flags, display names for names that are not UTF-8, absolute paths, volumes, the type attribute
 * and the preferences folder. Items are reached through GetFolderItem, FolderItem::ForPath, Volume
 * and SpecialFolder::Preferences. Item numbers start at 1 and refer to the listing read by the
 * last Count. ScopedEnvironment restores an environment variable when a test ends, and
 * FolderOpenings uses inotify to count how often a folder is opened for reading.
 */
#include "TemporaryFolder.h"

#include "framework/FolderItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace fw;
using namespace std::string_literals;

namespace {

// Display names put this in place of bytes that are not valid UTF-8; in the cases below it stands
// once for each such byte.
const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Calls Count first so that every Item(1..n) refers to that one reading of the folder; numbering
// starts at 1, not 0.
std::vector<std::string> NamesOf(FolderItem& folder)
{
    std::vector<std::string> names;
    std::int32_t n = folder.Count();
    for (std::int32_t i = 1; i <= n; ++i) names.push_back(folder.Item(i)->Name());
    return names;
}

// Sets an environment variable for the length of a test.
class ScopedEnvironment {
public:
    // The previous value is saved before the change so the destructor can put it back; a null
    // value unsets the variable instead of setting it.
    ScopedEnvironment(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // Restores the saved value, or unsets the variable if it was unset when this object was made.
    ~ScopedEnvironment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Kept as a pointer, not copied, so the name must outlive this object; each use here passes a
    // string literal.
    const char* name_;
    // Empty when the variable was unset at construction; that choice decides between setenv and
    // unsetenv in the destructor.
    std::optional<std::string> old_;
};

using FolderItemTest = fwtest::TemporaryFolderTest;

// Names are compared ignoring case, so "Apple" and "apple" tie and their bytes break the tie,
// putting the capital first. "10" comes before "2" because the comparison goes character by
// character, not by number. The folder "Bin" falls between files, so folders are not set apart.
// With eight entries, 0, -1 and 9 are all out of range and give null.
TEST_F(FolderItemTest, EntriesAreNumberedByNameWithoutRegardToCaseThenByBytes)
{
    for (const char* name : {"banana", "Apple", "apple", "Cherry", "_x", "10", "2"}) Write(name);
    MakeFolder("Bin");
    auto folder = GetFolderItem(Root());
    ASSERT_TRUE(folder);
    EXPECT_EQ(NamesOf(*folder), (std::vector<std::string>{"10", "2", "_x", "Apple", "apple", "banana",
                                                          "Bin", "Cherry"}));
    EXPECT_FALSE(folder->Item(0));
    EXPECT_FALSE(folder->Item(-1));
    EXPECT_FALSE(folder->Item(9));
}

// Without an earlier Count, Item reads the folder itself. After a Count, Item keeps using that
// reading even once a new file exists, so "b" is still number 1 until the next Count reads "a" in.
TEST_F(FolderItemTest, ItemNumbersFromTheLastCount)
{
    Write("b");
    Write("c");
    auto folder = GetFolderItem(Root());
    EXPECT_EQ(folder->Item(1)->Name(), "b");  // no Count before: read now

    ASSERT_EQ(folder->Count(), 2);
    Write("a");
    EXPECT_EQ(folder->Item(1)->Name(), "b");  // the reading of that Count
    EXPECT_EQ(folder->Count(), 3);
    EXPECT_EQ(folder->Item(1)->Name(), "a");
}

// Counts how often a folder itself is opened (each reading of it opens it),
// as inotify reports it.
class FolderOpenings {
public:
    // If either the inotify instance or the watch cannot be made, fd_ ends as -1 and Watching
    // reports false. The descriptor is non-blocking so that Take's read loop ends once the queue
    // is drained instead of waiting.
    explicit FolderOpenings(const std::string& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // Closings are watched too: inotify merges an event into an equal one
        // just before it, and each closing stands between two openings.
        if (fd_ >= 0 && ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CLOSE_NOWRITE) < 0)
            ::close(fd_), fd_ = -1;
    }
    ~FolderOpenings()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    bool Watching() const { return fd_ >= 0; }

    // Openings since the last call.
    int Take()
    {
        int openings = 0;
        // Aligned for inotify_event so that the cast below reads each record at a valid alignment.
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        // Keeps reading until the non-blocking descriptor has nothing left; a read of -1 ends the
        // loop too.
        while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // An event about the watched folder itself has no name (len 0). Because the
                // watched object is a directory, its events carry IN_ISDIR.
                bool itself = event->len == 0 && (event->mask & IN_ISDIR);  // not an entry inside
                if (itself && (event->mask & IN_OPEN)) ++openings;
                // Each record is the fixed header followed by len bytes of name padding, so this
                // steps to the next record.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return openings;
    }

private:
    int fd_;
};

// The 20000 files are made in reverse name order, so the expected first and last names show that
// sorting, not creation order, decides the numbers. Zero padding ("f00042") makes byte order match
// numeric order. The watch starts after GetFolderItem, so only the walk counts. One opening shows
// that Count and all 20000 Item calls share a single reading.
TEST_F(FolderItemTest, WalkingALargeFolderReadsItOnce)
{
    const int n = 20000;
    char name[16];
    for (int i = 0; i < n; ++i) {
        std::snprintf(name, sizeof name, "f%05d", n - 1 - i);
        ::close(::open(PathOf(name).c_str(), O_CREAT | O_WRONLY, 0644));
    }
    auto folder = GetFolderItem(Root());
    FolderOpenings openings(Root());
    ASSERT_TRUE(openings.Watching());
    auto start = std::chrono::steady_clock::now();
    auto names = NamesOf(*folder);
    auto took = std::chrono::steady_clock::now() - start;

    ASSERT_EQ(names.size(), std::size_t(n));
    EXPECT_EQ(names.front(), "f00000");
    EXPECT_EQ(names.back(), "f19999");
    EXPECT_EQ(openings.Take(), 1);
    EXPECT_LT(took, std::chrono::seconds(10));
}

// A missing path and a regular file both count 0 entries. A folder with mode 0 cannot be listed,
// so it counts 0 and has no Item(1), even though a file exists inside. Root is skipped because
// permission bits do not stop it.
TEST_F(FolderItemTest, FoldersThatCannotBeListedHaveNoEntries)
{
    EXPECT_EQ(FolderItem::ForPath(PathOf("missing"))->Count(), 0);
    EXPECT_EQ(FolderItem::ForPath(Write("file", "x"))->Count(), 0);
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    std::string locked = MakeFolder("locked");
    Write("locked/inside");
    ::chmod(locked.c_str(), 0);
    auto item = GetFolderItem(locked);
    EXPECT_EQ(item->Count(), 0);
    EXPECT_FALSE(item->Item(1));
    ::chmod(locked.c_str(), 0755);
}

// Dot names are hidden, and so is any name that is a whole line of .hidden; a CR before the LF is
// not part of the name. Matching is by exact bytes on whole lines, so a prefix ("secret") and a
// different case ("Secret.jsx") stay visible. A listed name that is not present changes nothing.
TEST_F(FolderItemTest, HiddenEntries)
{
    const struct {
        const char* name;
        bool visible;
    } cases[] = {
        {"plain.jsx", true}, {".DS_Store", false}, {".hidden", false},
        {"secret.jsx", false},  // listed in .hidden
        {"crlf.jsx", false},    // listed on a CRLF line
        {"secret", true},       // a prefix of a listed name
        {"Secret.jsx", true},   // names are matched by their bytes
    };
    for (const auto& c : cases)
        if (std::string(c.name) != ".hidden") Write(c.name);
    Write(".hidden", "secret.jsx\ncrlf.jsx\r\n\nunlisted-but-absent\n");

    auto folder = GetFolderItem(Root());
    std::int32_t n = folder->Count();
    // Hidden entries are still listed and numbered: the count is all seven cases, .hidden
    // included.
    ASSERT_EQ(n, std::int32_t(std::size(cases)));
    for (std::int32_t i = 1; i <= n; ++i) {
        auto entry = folder->Item(i);
        bool expected = true;
        for (const auto& c : cases)
            if (entry->Name() == c.name) expected = c.visible;
        EXPECT_EQ(entry->Visible(), expected) << entry->Name() << " listed by number";
    }
    for (const auto& c : cases)
        EXPECT_EQ(folder->Child(c.name)->Visible(), c.visible) << c.name << " looked up by name";
}

// A folder whose name ends in ".app", in any case, is not reported as a Directory, but a folder
// named just "app" is. Links are followed for Directory: a link to a folder is a Directory and an
// Alias, while a dangling link is an Alias only. A package still answers Count like any folder.
TEST_F(FolderItemTest, DirectoriesButNotApplicationPackagesAndLinksToAnything)
{
    MakeFolder("Tools");
    MakeFolder("Batch.app");
    MakeFolder("Shout.APP");
    MakeFolder("app");
    Write("a.jsx");
    ::symlink(PathOf("Tools").c_str(), PathOf("to-tools").c_str());
    ::symlink(PathOf("a.jsx").c_str(), PathOf("to-file").c_str());
    ::symlink(PathOf("nowhere").c_str(), PathOf("dangling").c_str());

    const struct {
        const char* name;
        bool directory, alias;
    } cases[] = {
        {"Tools", true, false},    {"Batch.app", false, false}, {"Shout.APP", false, false},
        {"app", true, false},      {"a.jsx", false, false},     {"to-tools", true, true},
        {"to-file", false, true},  {"dangling", false, true},
    };
    auto folder = GetFolderItem(Root());
    for (const auto& c : cases) {
        auto item = folder->Child(c.name);
        ASSERT_TRUE(item) << c.name;
        EXPECT_EQ(item->Directory(), c.directory) << c.name;
        EXPECT_EQ(item->Alias(), c.alias) << c.name;
    }
    // An application package is still a folder on the disk.
    Write("Batch.app/Info");
    EXPECT_EQ(folder->Child("Batch.app")->Count(), 1);
}

// Entries reached by number follow the same rules as Child. Of the eight entries (two folders, a
// file, a pipe and four links), only the plain folder and the link to it are Directories; the
// package, the link to the package, the pipe and the dangling link are not.
TEST_F(FolderItemTest, EntriesListedByNumberAreFoldersAsTheDiskHasThem)
{
    MakeFolder("Tools");
    MakeFolder("Batch.app");
    Write("a.jsx");
    ::mkfifo(PathOf("pipe").c_str(), 0600);
    ::symlink(PathOf("Tools").c_str(), PathOf("to-tools").c_str());
    ::symlink(PathOf("Batch.app").c_str(), PathOf("to-batch.app").c_str());
    ::symlink(PathOf("a.jsx").c_str(), PathOf("to-file").c_str());
    ::symlink(PathOf("nowhere").c_str(), PathOf("dangling").c_str());
    const std::vector<std::string> folders = {"Tools", "to-tools"};

    auto folder = GetFolderItem(Root());
    std::int32_t n = folder->Count();
    ASSERT_EQ(n, 8);
    for (std::int32_t i = 1; i <= n; ++i) {
        auto entry = folder->Item(i);
        bool expected = std::count(folders.begin(), folders.end(), entry->Name()) == 1;
        EXPECT_EQ(entry->Directory(), expected) << entry->Name();
    }
}

// Child also matches by display name. "bad\xFF.jsx" and the name spelt with U+FFFD show as the
// same text, so asking for that text finds none, even though one entry has exactly that name.
// Likewise "two\xFE" and "two\xFF" both show as "two" plus U+FFFD. The raw bytes of a name still
// find their own entry, and "one" plus U+FFFD finds "one\xFE.jsx" because only that entry shows as
// it.
TEST_F(FolderItemTest, ANameShownForMoreThanOneEntryFindsNone)
{
    for (const std::string& name : {"bad\xFF.jsx"s, "bad" + kReplacement + ".jsx", "two\xFE"s, "two\xFF"s,
                                    "one\xFE.jsx"s, "only" + kReplacement + ".jsx"})
        Write(name);
    const struct {
        std::string asked;
        std::string found;  // "": none
    } cases[] = {
        {"bad" + kReplacement + ".jsx", ""},  // that very name, and another shown as it
        {"two" + kReplacement, ""},           // two shown as it, neither of that name
        {"bad\xFF.jsx", "bad\xFF.jsx"},       // a name that is no text is one entry's own
        {"one" + kReplacement + ".jsx", "one\xFE.jsx"},
        {"only" + kReplacement + ".jsx", "only" + kReplacement + ".jsx"},
        {"none" + kReplacement, ""},
    };
    auto folder = GetFolderItem(Root());
    for (const auto& c : cases) {
        auto item = folder->Child(c.asked);
        if (c.found.empty()) {
            EXPECT_FALSE(item) << c.asked;
            continue;
        }
        ASSERT_TRUE(item) << c.asked;
        EXPECT_EQ(item->Name(), c.found);
    }
    // "one\xFE.jsx" is a file, so Child finds nothing below it.
    EXPECT_FALSE(folder->Child("one\xFE.jsx")->Child("x" + kReplacement));  // no folder to look in
}

// Child gives null for a name with nothing on disk. NewChild gives an item for a missing name
// under an existing folder, and also for a name that exists. Below something that is not a folder,
// whether a missing name or a file, neither method gives anything.
TEST_F(FolderItemTest, ChildFindsOnlyWhatIsThereAndNewChildAlsoWhatIsToBeMade)
{
    MakeFolder("Tools");
    Write("Tools/b.scpt");
    auto folder = GetFolderItem(Root());

    auto found = folder->Child("Tools")->Child("b.scpt");
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->Exists());
    EXPECT_EQ(found->AbsolutePath(), PathOf("Tools/b.scpt"));

    // A vanished file is found missing...
    EXPECT_FALSE(folder->Child("fennic.pref"));
    // ...while the preferences file on a first run is an item that a file
    // can be made for, though nothing is there yet.
    auto fresh = folder->NewChild("fennic.pref");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(folder->NewChild("Tools")->AbsolutePath(), PathOf("Tools"));
    EXPECT_FALSE(fresh->Exists());
    EXPECT_EQ(fresh->AbsolutePath(), PathOf("fennic.pref"));

    // Nothing to give below something that is no folder.
    EXPECT_FALSE(folder->Child("Gone"));
    EXPECT_FALSE(folder->NewChild("Gone")->Child("b.scpt"));
    EXPECT_FALSE(folder->Child("Tools")->Child("b.scpt")->Child("x"));
    EXPECT_FALSE(found->NewChild("x"));
    // Rejected by both: empty, "." and "..", any name with a slash, and a name with an embedded
    // NUL (the s suffix keeps the NUL and "x" after it in the string).
    for (const std::string& bad : {""s, "."s, ".."s, "a/b"s, "/"s, "Tools\0x"s}) {
        EXPECT_FALSE(folder->Child(bad)) << '"' << bad << '"';
        EXPECT_FALSE(folder->NewChild(bad)) << '"' << bad << '"';
    }
}

// Valid UTF-8, including Japanese text and a four-byte emoji, is shown unchanged. Each invalid
// byte becomes U+FFFD: Latin-1 \xE9 gives one, an overlong pair gives two, an encoded surrogate
// gives three, a sequence cut short gives two, and a code point above U+10FFFF gives four. Child
// accepts either the raw name or the display name, and AbsolutePath keeps the raw bytes.
TEST_F(FolderItemTest, NamesThatAreNotUtf8AreShownAsValidText)
{
    const struct {
        std::string name;
        std::string display;
    } cases[] = {
        {"plain.jsx", "plain.jsx"},
        {"スクリプト", "スクリプト"},
        {"emoji \xF0\x9F\x98\x80", "emoji \xF0\x9F\x98\x80"},
        {"caf\xE9.jsx", "caf" + kReplacement + ".jsx"},                              // Latin-1
        {"over\xC0\xAF", "over" + kReplacement + kReplacement},                      // overlong
        {"sur\xED\xA0\x80", "sur" + kReplacement + kReplacement + kReplacement},     // surrogate
        {"cut\xE3\x81", "cut" + kReplacement + kReplacement},                        // cut short
        {"big\xF4\x90\x80\x80", "big" + kReplacement + kReplacement + kReplacement + kReplacement},
    };
    for (const auto& c : cases) Write(c.name, "x");
    auto folder = GetFolderItem(Root());
    for (const auto& c : cases) {
        auto byName = folder->Child(c.name);
        EXPECT_EQ(byName->DisplayName(), c.display);
        // A row shows the display name and is looked up by it.
        auto byDisplayName = folder->Child(c.display);
        ASSERT_TRUE(byDisplayName);
        EXPECT_EQ(byDisplayName->Name(), c.name);
        EXPECT_TRUE(byDisplayName->Exists());
        // The path keeps the bytes and resolves back.
        auto back = GetFolderItem(byName->AbsolutePath());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Name(), c.name);
    }
}

// Three nested folders, two with non-ASCII names, are reached by Child and give back the exact
// path MakeFolder returned. A trailing slash, a doubled slash, "." and ".." all resolve to that
// same path. The root is "/" and its entries get a single slash, so the path is "/tmp", not
// "//tmp".
TEST_F(FolderItemTest, AbsolutePathResolvesBackToTheSameItem)
{
    MakeFolder("Adobe Illustrator 10.0.3");
    MakeFolder("Adobe Illustrator 10.0.3/プリセット");
    std::string deep = MakeFolder("Adobe Illustrator 10.0.3/プリセット/スクリプト");
    auto item = GetFolderItem(Root())->Child("Adobe Illustrator 10.0.3")->Child("プリセット")->Child("スクリプト");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->AbsolutePath(), deep);
    EXPECT_EQ(item->Name(), "スクリプト");

    for (const std::string& spelling : {deep, deep + "/", Root() + "//Adobe Illustrator 10.0.3/./プリセット/スクリプト",
                                        deep + "/../スクリプト"}) {
        auto back = GetFolderItem(spelling);
        ASSERT_TRUE(back) << spelling;
        EXPECT_EQ(back->AbsolutePath(), deep) << spelling;
        EXPECT_TRUE(back->Directory());
    }
    EXPECT_EQ(GetFolderItem("/")->AbsolutePath(), "/");
    // An entry of the root has one slash before its name, as it is spelt.
    auto tmp = GetFolderItem("/")->Child("tmp");
    ASSERT_TRUE(tmp);
    EXPECT_EQ(tmp->AbsolutePath(), "/tmp");
}

// Null for an empty path, relative paths, a missing entry, a path below a missing folder and a
// path with an embedded NUL; the length 9 keeps the NUL and what follows it in the string. A
// second argument of 1 also gives null. Once the folder is removed, the same path that worked
// gives null.
TEST_F(FolderItemTest, GetFolderItemGivesNilForWhatNamesNothing)
{
    std::string folder = MakeFolder("Scripts");
    for (const std::string& path : {std::string(), std::string("Scripts"), std::string("./Scripts"),
                                    PathOf("Missing"), PathOf("Scripts/Missing/x"),
                                    folder + std::string("\0/Missing", 9)})
        EXPECT_FALSE(GetFolderItem(path)) << '"' << path << '"';
    EXPECT_FALSE(GetFolderItem(folder, 1));  // only the absolute form is known

    ASSERT_TRUE(GetFolderItem(folder));
    ::rmdir(folder.c_str());
    EXPECT_FALSE(GetFolderItem(folder));
}

// Volume 0 is the file system root, a Directory that holds /tmp; other numbers, negative ones
// included, give null.
TEST_F(FolderItemTest, VolumeZeroIsTheRoot)
{
    auto root = Volume(0);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->AbsolutePath(), "/");
    EXPECT_TRUE(root->Directory());
    EXPECT_TRUE(root->Child("tmp"));
    EXPECT_FALSE(Volume(1));
    EXPECT_FALSE(Volume(-1));
}

// The type is stored in the file system's user attributes, so the test is skipped where there are
// none. A type set on one item is read back through a new item for the same path. Setting "" reads
// back as "". On a missing file, setting does nothing, throws nothing, and reading gives "".
TEST_F(FolderItemTest, FileTypeIsKeptWithTheFile)
{
    if (!KeepsUserAttributes()) GTEST_SKIP() << "this file system keeps no user attributes";
    auto file = FolderItem::ForPath(Write("fennic.pref", "1\n"));
    EXPECT_EQ(file->MacType(), "");
    file->SetMacType("pref");
    EXPECT_EQ(file->MacType(), "pref");
    EXPECT_EQ(GetFolderItem(file->AbsolutePath())->MacType(), "pref");
    file->SetMacType("");
    EXPECT_EQ(file->MacType(), "");
    // Nothing there: nothing to keep it, and nothing raised.
    auto missing = FolderItem::ForPath(PathOf("missing"));
    missing->SetMacType("pref");
    EXPECT_EQ(missing->MacType(), "");
}

// HOME points at a fresh folder with no .config. An unset, relative or empty XDG_CONFIG_HOME falls
// back to HOME/.config, which Preferences creates. An absolute XDG_CONFIG_HOME whose parents do
// not exist is created with every level, and the last level gets mode 0700.
TEST_F(FolderItemTest, PreferencesFolderIsMadeOnAFreshAccount)
{
    std::string home = MakeFolder("home");
    ScopedEnvironment setHome("HOME", home.c_str());
    struct {
        const char* configHome;  // nullptr: unset
        std::string expected;
    } const cases[] = {
        {nullptr, home + "/.config"},
        {"relative/config", home + "/.config"},  // a relative one is ignored
        {"", home + "/.config"},
    };
    for (const auto& c : cases) {
        // Each loop pass restores XDG_CONFIG_HOME when its iteration ends, while HOME stays set
        // for the whole test.
        ScopedEnvironment setConfig("XDG_CONFIG_HOME", c.configHome);
        auto folder = SpecialFolder::Preferences();
        ASSERT_TRUE(folder);
        EXPECT_EQ(folder->AbsolutePath(), c.expected);
        EXPECT_TRUE(folder->Directory());
    }
    std::string config = PathOf("state/deeper/config");
    ScopedEnvironment setConfig("XDG_CONFIG_HOME", config.c_str());
    auto folder = SpecialFolder::Preferences();
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->AbsolutePath(), config);
    struct stat st {};
    ASSERT_EQ(::stat(config.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A path below a regular file and the regular file itself both fail with ENOTDIR, a dangling link
// with ENOENT, and a read-only folder with EACCES, which root is not stopped by.
// ReportNoPreferencesFolder prints one line: the program prefix, the configured path, a slash, the
// file name, then the strerror text.
TEST_F(FolderItemTest, NoPreferencesFolderWhenNoneCanBeMadeAndTheReportSaysWhy)
{
    std::string blocker = Write("not-a-folder", "x");
    ASSERT_EQ(::symlink(PathOf("nowhere").c_str(), PathOf("dangling").c_str()), 0);
    std::string locked = MakeFolder("locked");
    ::chmod(locked.c_str(), 0555);
    const struct {
        std::string config;
        int error;
        bool needsNormalUser;  // root makes folders anywhere
    } cases[] = {
        {blocker + "/config", ENOTDIR, false},  // beneath a file
        {blocker, ENOTDIR, false},
        {PathOf("dangling"), ENOENT, false},
        {locked + "/config", EACCES, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        if (c.needsNormalUser && ::geteuid() == 0) continue;
        ScopedEnvironment setConfig("XDG_CONFIG_HOME", c.config.c_str());
        EXPECT_FALSE(SpecialFolder::Preferences());
        ::testing::internal::CaptureStderr();
        SpecialFolder::ReportNoPreferencesFolder("fennic.pref");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "quillmere: could not write " + c.config + "/fennic.pref: " + std::strerror(c.error) + "\n");
    }
    ::chmod(locked.c_str(), 0755);
}

// SetFirstVolume moves Volume 0 to a given folder, and an empty string puts it back at "/"; there
// is still no Volume 1.
TEST_F(FolderItemTest, TestsCanMoveTheFirstVolumeAndPutItBack)
{
    SetFirstVolume(Root());
    ASSERT_TRUE(Volume(0));
    EXPECT_EQ(Volume(0)->AbsolutePath(), Root());
    EXPECT_FALSE(Volume(1));
    SetFirstVolume("");
    ASSERT_TRUE(Volume(0));
    EXPECT_EQ(Volume(0)->AbsolutePath(), "/");
}

} // namespace
