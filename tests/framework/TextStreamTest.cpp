/*
 * Tests TextStream reading and writing through FolderItem. OpenAsTextFile gives a line reader.
 * CreateTextFile gives a writer that fills a pending file in the same folder and only puts it in
 * the target's place at Close, or when the stream is let go; failures are told on standard error.
 * The fixture's helpers read a file into lines, capture what Close prints, build the expected
 * error line, and list the folder to show that no pending file is left.
 */
#include "TemporaryFolder.h"
#include "support/FileSizeLimit.h"

#include "framework/Exceptions.h"
#include "framework/FolderItem.h"
#include "framework/TextStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace fw;
using namespace std::string_literals;

namespace {

class TextStreamTest : public fwtest::TemporaryFolderTest {
protected:
    // Reads until EndOfFile, then checks that one more ReadLine gives "" and the stream stays at
    // its end. If the file cannot be opened, the test fails and the vector comes back empty.
    std::vector<std::string> LinesOf(const std::string& bytes)
    {
        auto stream = FolderItem::ForPath(Write("lines.txt", bytes))->OpenAsTextFile();
        EXPECT_TRUE(stream);
        std::vector<std::string> lines;
        while (stream && !stream->EndOfFile()) lines.push_back(stream->ReadLine());
        // Past the end: empty lines, and still the end.
        if (stream) {
            EXPECT_EQ(stream->ReadLine(), "");
            EXPECT_TRUE(stream->EndOfFile());
        }
        return lines;
    }

    // Closes the stream and gives what it told on standard error.
    static std::string CloseTelling(const TextOutputStreamRef& out)
    {
        ::testing::internal::CaptureStderr();
        // Close reports a failed replacement here rather than throwing, so the captured text is
        // the only sign of it.
        out->Close();
        return ::testing::internal::GetCapturedStderr();
    }

    // The same one-line format as the preferences folder report: prefix, path, then the strerror
    // text.
    static std::string NotWritten(const std::string& path, int error)
    {
        return "quillmere: could not write " + path + ": " + std::strerror(error) + "\n";
    }

    // The names in the test folder, to see that no unfinished file is left.
    std::vector<std::string> Entries()
    {
        std::vector<std::string> names;
        auto folder = GetFolderItem(Root());
        // Count is read once into n so that every Item uses the same listing.
        for (std::int32_t i = 1, n = folder->Count(); i <= n; ++i) names.push_back(folder->Item(i)->Name());
        return names;
    }
};

using Lines = std::vector<std::string>;

// A CR followed at once by LF is one end; LF then CR is two, giving an empty line between. A last
// line without an end still counts. An empty file has no lines, while a lone "\n" has one empty
// line. A NUL byte stays inside its line.
TEST_F(TextStreamTest, EachOfLfCrlfAndCrEndsALine)
{
    const struct {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},
        {"a\n\rb", {"a", "", "b"}},  // LF then CR: two ends
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"no final newline", {"no final newline"}},
        {"", {}},
        {"\n", {""}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"nul\0byte\nx"s, {"nul\0byte"s, "x"}},
        {"-2147483648\n2147483647\n150\n200\n/Users/me/スクリプト\n",
         {"-2147483648", "2147483647", "150", "200", "/Users/me/スクリプト"}},
    };
    for (const auto& c : cases) EXPECT_EQ(LinesOf(c.bytes), c.lines) << '"' << c.bytes << '"';
}

TEST_F(TextStreamTest, LongLinesAndCrlfAcrossReadChunks)
{
    // The stream reads 64 KiB at a time: a CRLF may be split between two reads.
    for (std::size_t length : {65534u, 65535u, 65536u, 3u * 1024 * 1024}) {
        // With 65535 x's, the CR is the last byte of the first 64 KiB read and the LF the first of
        // the next. 65534 and 65536 put the pair just before and just after that edge, and 3 MiB
        // crosses many reads.
        std::string line(length, 'x');
        EXPECT_EQ(LinesOf(line + "\r\ny"), (Lines{line, "y"})) << length;
    }
}

TEST_F(TextStreamTest, BinaryGarbageReadsToTheEnd)
{
    std::string bytes;
    // A fixed seed and xorshift steps give the same 1 MiB of bytes on every run.
    std::uint32_t x = 88172645u;
    for (int i = 0; i < 1 << 20; ++i) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        bytes += char(x & 0xFF);
    }
    std::size_t textBytes = 0;
    // Every byte other than CR and LF must come back in some line, so the summed line lengths
    // equal this count.
    for (char c : bytes) textBytes += (c != '\r' && c != '\n');
    std::size_t read = 0;
    for (const std::string& line : LinesOf(bytes)) read += line.size();
    EXPECT_EQ(read, textBytes);
}

TEST_F(TextStreamTest, OnlyARegularFileOpens)
{
    std::string fifo = PathOf("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A missing path, a folder and a FIFO give no stream; only a regular file opens.
    for (const std::string& path : {PathOf("missing"), MakeFolder("folder"), fifo})
        EXPECT_FALSE(FolderItem::ForPath(path)->OpenAsTextFile()) << path;
}

TEST_F(TextStreamTest, AClosedStreamReadsNothing)
{
    auto stream = FolderItem::ForPath(Write("a.txt", "one\ntwo\n"))->OpenAsTextFile();
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->ReadLine(), "one");
    // Closing early drops the unread "two": afterwards the stream reports its end and reads "".
    stream->Close();
    EXPECT_TRUE(stream->EndOfFile());
    EXPECT_EQ(stream->ReadLine(), "");
}

// Each line is written with a plain LF and its bytes unchanged, even when they are not valid
// UTF-8. A successful Close prints nothing. Writing after Close throws IOException.
TEST_F(TextStreamTest, WrittenLinesReadBackAsTheyWere)
{
    const Lines lines{"-2147483648", "", "/Volumes/Macintosh HD/スクリプト", "caf\xE9 \xFF", "\xF0\x9F\x98\x80"};
    auto item = GetFolderItem(Root())->NewChild("fennic.pref");
    auto out = item->CreateTextFile();
    ASSERT_TRUE(out);
    for (const auto& line : lines) out->WriteLine(line);
    EXPECT_EQ(CloseTelling(out), "");

    std::string expected;
    for (const auto& line : lines) expected += line + "\n";
    EXPECT_EQ(Contents(item->AbsolutePath()), expected);
    EXPECT_EQ(LinesOf(expected), lines);
    EXPECT_THROW(out->WriteLine("after close"), IOException);
}

TEST_F(TextStreamTest, TheFormerFileStaysWholeUntilClose)
{
    std::string path = Write("fennic.pref", "old\n");
    auto out = FolderItem::ForPath(path)->CreateTextFile();
    ASSERT_TRUE(out);
    // At 200 KiB the stream must already have written to disk, yet the target still reads "old"
    // until Close replaces it, and no pending file is left afterwards.
    std::string big(200 * 1024, 'n');  // more than the stream holds back
    out->WriteLine(big);
    EXPECT_EQ(Contents(path), "old\n");
    out->Close();
    EXPECT_EQ(Contents(path), big + "\n");
    EXPECT_EQ(Entries(), (Lines{"fennic.pref"}));
}

TEST_F(TextStreamTest, AStreamLetGoUnclosedIsClosed)
{
    std::string path = Write("fennic.pref", "old\n");
    // The stream lives only for this statement; its destruction completes the save as Close would.
    FolderItem::ForPath(path)->CreateTextFile()->WriteLine("new");
    EXPECT_EQ(Contents(path), "new\n");
    EXPECT_EQ(Entries(), (Lines{"fennic.pref"}));
}

// The stream is destroyed while the exception unwinds. Unlike the plain destruction above, this
// leaves the former contents and removes the pending file.
TEST_F(TextStreamTest, AnExceptionWhileWritingLeavesTheFormerFile)
{
    std::string path = Write("fennic.pref", "old\n");
    try {
        auto out = FolderItem::ForPath(path)->CreateTextFile();
        out->WriteLine("half");
        throw std::runtime_error("failed on the way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Contents(path), "old\n");
    EXPECT_EQ(Entries(), (Lines{"fennic.pref"}));
}

TEST_F(TextStreamTest, AFailedCloseIsToldOnceWithItsReason)
{
    std::string folder = MakeFolder("prefs");
    std::string path = Write("prefs/fennic.pref", "old\n");
    auto out = FolderItem::ForPath(path)->CreateTextFile();
    ASSERT_TRUE(out);
    out->WriteLine("new");
    // With the folder gone, the replacement at Close fails with ENOENT; a second Close has nothing
    // to do and prints nothing.
    fwtest::RemoveFolder(folder);
    EXPECT_EQ(CloseTelling(out), NotWritten(path, ENOENT));
    EXPECT_EQ(CloseTelling(out), "");  // closed already: nothing more to tell
}

// A write that fails (here the file-size limit) must not let the cut-short
// file take the former one's place at the close.
TEST_F(TextStreamTest, AFailedWriteLeavesTheFormerFileWhole)
{
    std::string path = Write("fennic.pref", "old\n");
    auto out = FolderItem::ForPath(path)->CreateTextFile();
    ASSERT_TRUE(out);
    {
        // For this scope, writes past 4096 bytes fail with EFBIG. The failure is held until Close,
        // which reports it and leaves the old contents.
        fwtest::FileSizeLimit full(4096);
        out->WriteLine(std::string(200 * 1024, 'n'));  // more than the stream holds back
    }
    EXPECT_EQ(CloseTelling(out), NotWritten(path, EFBIG));
    EXPECT_EQ(Contents(path), "old\n");
    EXPECT_EQ(Entries(), (Lines{"fennic.pref"}));
}

TEST_F(TextStreamTest, AFailedCloseLeavesNoUnfinishedFile)
{
    auto out = GetFolderItem(Root())->NewChild("fennic.pref")->CreateTextFile();
    ASSERT_TRUE(out);
    out->WriteLine("new");
    // Something else took the name meanwhile: the new file cannot replace it.
    MakeFolder("fennic.pref");
    Write("fennic.pref/inside");
    EXPECT_EQ(CloseTelling(out), NotWritten(PathOf("fennic.pref"), EISDIR));
    EXPECT_EQ(Entries(), (Lines{"fennic.pref"}));
}

// Each failure is reported as the stream is asked for, and no stream is given. A link to a folder
// fails like the folder itself. Afterwards only the three entries the test made are there.
TEST_F(TextStreamTest, NoStreamWhereNoFileCanBeMadeAndStandardErrorSaysWhy)
{
    const std::string folder = MakeFolder("folder");
    ASSERT_EQ(::symlink(folder.c_str(), PathOf("link").c_str()), 0);
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {PathOf("missing/fennic.pref"), ENOENT},
        {Write("file") + "/fennic.pref", ENOTDIR},
        {folder, EISDIR},
        {PathOf("link"), EISDIR},  // a link to a folder is the folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(FolderItem::ForPath(c.path)->CreateTextFile());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), NotWritten(c.path, c.error));
    }
    EXPECT_EQ(Entries(), (Lines{"file", "folder", "link"}));
}

TEST_F(TextStreamTest, TheTypeSetBeforeWritingEndsOnTheNewFile)
{
    if (!KeepsUserAttributes()) GTEST_SKIP() << "this file system keeps no user attributes";
    // The order of a save: create, set the type, write, close; on a first
    // run there is no file yet when the type is set.
    for (bool firstRun : {true, false}) {
        std::string path = PathOf("fennic.pref");
        if (!firstRun) Write("fennic.pref", "old\n");
        auto item = GetFolderItem(Root())->NewChild("fennic.pref");
        auto out = item->CreateTextFile();
        ASSERT_TRUE(out);
        item->SetMacType("pref");
        out->WriteLine("1");
        out->Close();
        EXPECT_EQ(GetFolderItem(path)->MacType(), "pref") << (firstRun ? "first run" : "replacing");
        ::unlink(path.c_str());
    }
}

// Saving through a link writes the file the link points to and leaves the link a link. The real
// file keeps mode 0640 and, where attributes are kept, its type.
TEST_F(TextStreamTest, AReplacedFileKeepsItsTypePermissionsAndLink)
{
    std::string real = Write("real.pref", "old\n");
    ::chmod(real.c_str(), 0640);
    std::string link = PathOf("fennic.pref");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    bool typed = KeepsUserAttributes();
    if (typed) FolderItem::ForPath(real)->SetMacType("TEXT");

    auto out = FolderItem::ForPath(link)->CreateTextFile();
    ASSERT_TRUE(out);
    out->WriteLine("new");
    out->Close();

    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(Contents(real), "new\n");
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    if (typed) {
        EXPECT_EQ(FolderItem::ForPath(real)->MacType(), "TEXT");
    }
}

// Dotfiles folders link settings in, through links of links, before the
// program has ever saved: the links stay, and the file at the end is made.
TEST_F(TextStreamTest, ALinkIsSavedThroughToTheEndOfItsChain)
{
    // A relative link resolves from its own folder: "hops/one" points to "../dotfiles/kept.pref".
    // A chain ending at nothing creates the file at its end. A missing folder fails with ENOENT
    // and a loop with ELOOP, and the error names the path asked for, not the link's end. Each case
    // removes its links and restores kept.pref.
    MakeFolder("dotfiles");
    MakeFolder("hops");
    Write("dotfiles/kept.pref", "old\n");
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // name, what it points to
        const char* written;                                     // "": nothing written
        int error;
    } cases[] = {
        {"relative links of links", {{"fennic.pref", "hops/one"}, {"hops/one", "../dotfiles/kept.pref"}},
         "dotfiles/kept.pref", 0},
        {"to nothing yet", {{"fennic.pref", "dotfiles/new.pref"}}, "dotfiles/new.pref", 0},
        {"through a link to nothing yet", {{"fennic.pref", PathOf("hops/two")}, {"hops/two", "../dotfiles/new.pref"}},
         "dotfiles/new.pref", 0},
        {"into a folder that is not there", {{"fennic.pref", "gone/new.pref"}}, "", ENOENT},
        {"round in a loop", {{"fennic.pref", "hops/a"}, {"hops/a", "b"}, {"hops/b", "a"}}, "", ELOOP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, to] : c.links) ASSERT_EQ(::symlink(to.c_str(), PathOf(name).c_str()), 0) << name;
        ::testing::internal::CaptureStderr();
        auto out = FolderItem::ForPath(PathOf("fennic.pref"))->CreateTextFile();
        if (out) {
            out->WriteLine("new");
            out->Close();
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.error ? NotWritten(PathOf("fennic.pref"), c.error) : "");
        if (*c.written) EXPECT_EQ(Contents(PathOf(c.written)), "new\n");
        for (const auto& [name, to] : c.links) {
            struct stat st {};
            EXPECT_TRUE(::lstat(PathOf(name).c_str(), &st) == 0 && S_ISLNK(st.st_mode)) << name;
            ::unlink(PathOf(name).c_str());
        }
        Write("dotfiles/kept.pref", "old\n");
        ::unlink(PathOf("dotfiles/new.pref").c_str());
    }
}

// The former mode is kept, with owner read and write always added: 0000 becomes 0600 and 0444
// becomes 0644, while 0755 keeps its execute bits.
TEST_F(TextStreamTest, AReplacedFileCanAlwaysBeReadAndWrittenByItsOwner)
{
    const struct {
        mode_t before, after;
    } cases[] = {{0000, 0600}, {0400, 0600}, {0444, 0644}, {0640, 0640}, {0755, 0755}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        std::string path = Write("fennic.pref", "old\n");
        ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
        auto out = FolderItem::ForPath(path)->CreateTextFile();
        ASSERT_TRUE(out);
        out->WriteLine("new");
        out->Close();
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.after);
        ::unlink(path.c_str());
    }
}

// A first save makes the file as any other program of the user would.
TEST_F(TextStreamTest, ANewFileTakesThePermissionsTheUmaskLeaves)
{
    // A new file gets 0666 less the umask, plus owner read and write: 022 gives 0644, and 0277
    // leaves 0400, which becomes 0600. The umask is put back right after CreateTextFile, so the
    // file's mode is settled there.
    const struct {
        mode_t umask, mode;
    } cases[] = {{022, 0644}, {002, 0664}, {077, 0600}, {0277, 0600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.umask);
        const mode_t former = ::umask(c.umask);
        auto out = GetFolderItem(Root())->NewChild("fennic.pref")->CreateTextFile();
        ::umask(former);
        ASSERT_TRUE(out);
        out->WriteLine("new");
        out->Close();
        struct stat st {};
        ASSERT_EQ(::stat(PathOf("fennic.pref").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        ::unlink(PathOf("fennic.pref").c_str());
    }
}

// A stale pending file is a regular file named dot, target name, dot, then exactly six letters or
// digits. Five or seven characters, a hyphen, no leading dot, another file's name, nothing after
// the last dot, a folder and a link all stay. The earlier stream's pending file from this process
// survives the second save.
TEST_F(TextStreamTest, ASaveRemovesWhatAnEarlierKilledSaveLeft)
{
    std::string path = Write("fennic.pref", "old\n");
    // Left by saves that never reached their close: only these go.
    for (const char* stale : {".fennic.pref.a1B2c3", ".fennic.pref.XXXXXX", ".fennic.pref.000000"})
        Write(stale, "half");
    // Not ours to remove: other names, another file's leftovers, a folder.
    for (const char* other : {".fennic.pref.a1B2c", ".fennic.pref.a1B2c3d", "fennic.pref.a1B2c3", ".fennic.pref.a1-2c3",
                              ".other.pref.a1B2c3", ".fennic.pref.", "notes.txt"})
        Write(other);
    MakeFolder(".fennic.pref.Folder");
    ASSERT_EQ(::symlink("notes.txt", PathOf(".fennic.pref.Link01").c_str()), 0);
    // An earlier save of this process still under way keeps its file.
    auto earlier = FolderItem::ForPath(path)->CreateTextFile();
    ASSERT_TRUE(earlier);
    std::string earlierFile = TextOutputStream::PendingFile(path);
    earlier->WriteLine("earlier");

    auto out = FolderItem::ForPath(path)->CreateTextFile();
    ASSERT_TRUE(out);
    out->WriteLine("new");
    out->Close();

    EXPECT_EQ(Contents(path), "new\n");
    auto entries = Entries();
    for (const char* stale : {".fennic.pref.a1B2c3", ".fennic.pref.XXXXXX", ".fennic.pref.000000"})
        EXPECT_EQ(std::count(entries.begin(), entries.end(), stale), 0) << stale;
    for (const char* kept : {".fennic.pref.a1B2c", ".fennic.pref.a1B2c3d", "fennic.pref.a1B2c3", ".fennic.pref.a1-2c3",
                             ".other.pref.a1B2c3", ".fennic.pref.", "notes.txt", ".fennic.pref.Folder",
                             ".fennic.pref.Link01"})
        EXPECT_EQ(std::count(entries.begin(), entries.end(), kept), 1) << kept;
    EXPECT_EQ(entries.size(), 11u);  // those kept, the file and the earlier save's unfinished file
    EXPECT_EQ(::access(earlierFile.c_str(), F_OK), 0) << earlierFile;
    // Closing the earlier stream after the later one replaces the file again, so the last Close
    // wins.
    earlier->Close();
    EXPECT_EQ(Contents(path), "earlier\n");
}

} // namespace
