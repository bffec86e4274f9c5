// Real helpers waited for on the Qt loop, one wait inside another: a tick's
// helper asked while the user's script runs.

#include "framework/ChildProcess.h"
#include "framework/Platform.h"
#include "support/ProcessorTime.h"
#include "support/StandinState.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <fstream>

#include <sys/stat.h>

using namespace fw;
using namespace std::chrono_literals;
using fwtest::ProcessorTime;

namespace {

class QtHelperWaitTest : public ::testing::Test {
protected:
    void TearDown() override { fwtest::RemoveFolder(folder); }

    void AddHelper(const std::string& name, const std::string& body) const
    {
        const std::string path = folder + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
    }

    ChildResult Run(const std::string& name, const HelperWait& wait) const
    {
        return RunShippedHelper(folder, name, {}, wait, EventsGoOnWhileWaiting(wait));
    }

    std::string folder = fwtest::MakeTemporaryFolder();
};

// The outer helper writes and ends while the inner wait runs: the outer
// wait must not hear of that without end meanwhile, and must still get all
// it wrote and its end once the inner wait is done.
TEST_F(QtHelperWaitTest, AWaitInsideAnotherNeitherSpinsNorLosesTheOuterHelpersOutput)
{
    AddHelper("script", "for i in 1 2 3 4 5 6; do echo line $i; sleep 0.1; done");
    AddHelper("ask", "sleep 1; echo Illustrator");
    ChildResult inner;
    QElapsedTimer clock;
    qint64 innerDone = 0;
    QTimer::singleShot(100, [&] {
        inner = Run("ask", HelperWait::Asking(5s));
        innerDone = clock.elapsed();
    });
    const auto before = ProcessorTime();
    clock.start();
    ChildResult outer = Run("script", HelperWait::HandingOver());
    const qint64 outerDone = clock.elapsed();
    const auto used = ProcessorTime() - before;

    EXPECT_EQ(inner.output, "Illustrator\n");
    EXPECT_TRUE(outer.Succeeded());
    EXPECT_EQ(outer.output, "line 1\nline 2\nline 3\nline 4\nline 5\nline 6\n");
    ASSERT_GT(innerDone, 1000);
    EXPECT_LT(outerDone - innerDone, 300) << "the outer wait did not see its helper's end";
    // Two waits that sleep cost a few milliseconds; one that hears of the
    // same descriptor again and again takes all of a core for the second.
    EXPECT_LT(used, 200ms);
}

} // namespace
