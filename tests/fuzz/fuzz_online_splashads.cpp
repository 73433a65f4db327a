// The advertisements' untrusted inputs, one target per input, chosen at build time by
// FUZZ_SPLASH_INPUT:
// 0 the advertisement list read against a history: the bytes up to the first zero byte are
//   the history file, the rest the list;
// 1 the history file alone, counted and shown into and written back;
// 2 the downloaded picture, taken under each picture extension the list may name.
// Nothing reaches the network: the server's address is empty, so the picture's address is
// relative and refused at once. A broken expectation aborts.
#include "fuzzgui.h"
#include "fuzzsettings.h"
#include "fuzzsupport.h"

#include "KGraphic.h"
#include "KPTK.h"
#include "KWindowSDL.h"

#include "dozesplashads.h"
#include "dozexmldocument.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using DOZE::SplashAds;

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

std::string historyPath() { return fuzz::scratchFolder() + SplashAds::HISTORY_FILE; }

DOZE::SplashAdsSetup offline()
{
    DOZE::SplashAdsSetup setup;
    setup.historyPath = historyPath();
    setup.numRuns = 1;
    return setup;
}

// What was written reads back as the same records.
void requireHistoryReadsBack(const SplashAds& adverts)
{
    fuzz::requireWholeFile(historyPath());
    const SplashAds again(offline());
    const std::vector<DOZE::SplashShownInPast>& written = adverts.getHistory();
    const std::vector<DOZE::SplashShownInPast>& read = again.getHistory();
    check(written.size() == read.size(), "the history reads back with as many records");
    for (std::size_t i = 0; i < written.size(); ++i) {
        check(written[i].timesShown == read[i].timesShown &&
                  written[i].runsSinceLastShown == read[i].runsSinceLastShown,
              "the history's counts read back");
    }
}

void fuzzList(const std::uint8_t* data, std::size_t size)
{
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    const std::size_t historySize = end != nullptr ? static_cast<std::size_t>(end - data) : 0;
    fuzz::writeScratch(SplashAds::HISTORY_FILE, data, historySize);
    const std::size_t listStart = end != nullptr ? historySize + 1 : 0;
    const std::string list(reinterpret_cast<const char*>(data) + listStart, size - listStart);

    SplashAds adverts(offline());
    const std::size_t before = adverts.getHistory().size();
    adverts.parseInfoXML(list);
    const int state = adverts.getState();
    // A list past the XML reader's bounds fails the run and leaves the history file alone.
    DOZE::XmlDocument document;
    document.loadString(list);
    if (document.wasRefused()) {
        check(state == SplashAds::STATE_FAILED, "a refused list fails the run");
        check(fuzz::readFile(historyPath()) ==
                  std::string(reinterpret_cast<const char*>(data), historySize),
              "a refused list leaves the history file as it was");
        return;
    }
    check(state == SplashAds::STATE_LOADING_IMAGE || state == SplashAds::STATE_NOTHING_TO_SHOW ||
              state == SplashAds::STATE_FAILED,
          "a read list starts the picture, shows nothing or refuses the picture's path");
    check(adverts.getNumButtons() <= SplashAds::MAX_BUTTONS, "at most MAX_BUTTONS click areas");
    check(adverts.getHistory().size() <= before + SplashAds::MAX_LIST_ENTRIES,
          "at most one new record an entry");
    for (int i = 0; i < adverts.getNumButtons(); ++i) {
        const int action = adverts.getButton(i)->action;
        check(action == DOZE::SplashAdsButtonDefinition::ACTION_URL ||
                  action == DOZE::SplashAdsButtonDefinition::ACTION_CLOSE,
              "a click area opens a page or closes");
    }
    requireHistoryReadsBack(adverts);
    // The refused address of the picture ends the download.
    adverts.update();
    check(adverts.getState() != SplashAds::STATE_LOADING_IMAGE,
          "a relative address is refused at once");
}

void fuzzHistory(const std::uint8_t* data, std::size_t size)
{
    fuzz::writeScratch(SplashAds::HISTORY_FILE, data, size);
    SplashAds adverts(offline());
    adverts.messageNotShowing({"a", "b", "a"});
    adverts.messageShowing();
    requireHistoryReadsBack(adverts);
}

// An offscreen window, so that pictures can be made.
void openWindow()
{
    static const bool open = [] {
        KWindowSDL::sdlVSyncSet = true;
        KWindowSDL::sdlVSyncOn = false;
        KWindow* window =
            SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? KPTK::createKWindow(K_SDL) : nullptr;
        return window != nullptr && window->createGameWindow(64, 64, 32, true, "fuzz");
    }();
    check(open, "the offscreen window opens");
}

void fuzzPicture(const std::uint8_t* data, std::size_t size)
{
    openWindow();
    static const std::vector<std::unique_ptr<SplashAds>> byExtension = [] {
        std::vector<std::unique_ptr<SplashAds>> made;
        for (const char* extension : {"png", "jpg", "tga", "gif", "bmp", "txt"}) {
            made.push_back(std::make_unique<SplashAds>(offline()));
            made.back()->parseInfoXML(
                std::string("<splashes><splash splashname=\"A\" url=\"ads/a.") + extension +
                "\"/></splashes>");
        }
        return made;
    }();
    for (const std::unique_ptr<SplashAds>& adverts : byExtension) {
        std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
        std::copy(data, data + size, bytes.get());
        adverts->imageDownloaded(std::move(bytes), size);
        adverts->waitForPicture();
        const bool ready = adverts->getState() == SplashAds::STATE_IMAGE_READY;
        check(ready || adverts->getState() == SplashAds::STATE_FAILED,
              "a picture is ready or refused");
        KGraphic* picture = adverts->getSplashImage();
        check(ready == (picture != nullptr), "a ready advertisement has its picture");
        if (ready) {
            check(size >= SplashAds::MIN_IMAGE_BYTES, "a ready picture came in enough bytes");
            check(picture->getWidth() >= 1 && picture->getWidth() <= SplashAds::MAX_PICTURE_SIDE &&
                      picture->getHeight() >= 1 &&
                      picture->getHeight() <= SplashAds::MAX_PICTURE_SIDE,
                  "a ready picture's sides are within the cap");
        }
        adverts->deleteImage();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietDebugFile();
#if FUZZ_SPLASH_INPUT == 0
    fuzzList(data, size);
#elif FUZZ_SPLASH_INPUT == 1
    fuzzHistory(data, size);
#else
    fuzzPicture(data, size);
#endif
    return 0;
}
