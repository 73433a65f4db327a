// A progressive JPEG with a scan after scan as the advertisement picture, served by the
// loopback server: the update that receives it refuses it at once, as a damaged picture.
#include "dozesplashads.h"
#include "loopbackhttpserver.h"
#include "progressivejpeg.h"
#include "threadcpuclock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using DOZE::SplashAds;
// What an update costs, whatever else the machine runs.
using Clock = ThreadCpuClock;

TEST(SplashAdScans, APictureWithTooManyScansIsRefusedWithinAFrame)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "SplashAdScans_TooManyScans";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    LoopbackHttpServer server;
    server.setReply(SplashAds::LIST_FILE,
                    {200, "<splashes><splash splashname=\"A\" url=\"ads/scans.jpg\"/></splashes>"});
    // 2048 x 2048 pixels, which the header check lets through, and 120,000 scans (2.2 MB).
    server.setReply("ads/scans.jpg", {200, progressiveJpeg(2048, 120000)});

    DOZE::SplashAdsSetup setup;
    setup.baseAddress = server.baseUrl();
    setup.historyPath = (folder / SplashAds::HISTORY_FILE).string();
    setup.numRuns = 2;
    ::testing::internal::CaptureStderr();
    SplashAds adverts(setup);
    Clock::duration longestUpdate{};
    const auto start = std::chrono::steady_clock::now();
    while ((adverts.getState() == SplashAds::STATE_LOADING_LIST ||
            adverts.getState() == SplashAds::STATE_LOADING_IMAGE) &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        const auto before = Clock::now();
        adverts.update();
        longestUpdate = std::max(longestUpdate, Clock::now() - before);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    const std::string output = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(adverts.getState(), SplashAds::STATE_FAILED);
    EXPECT_EQ(adverts.getSplashImage(), nullptr);
    EXPECT_NE(output.find("Jpeg: more than 1000 scans, refused as damaged"), std::string::npos)
        << output;
    EXPECT_NE(output.find("error decoding downloaded image"), std::string::npos) << output;
    // Half of decoding up to the bound of 1,000 scans (2.8 s) before refusing.
    EXPECT_LT(longestUpdate, std::chrono::milliseconds(1400));
    std::filesystem::remove_all(folder);
}

} // namespace
