// The soak run's memory check on the real program: the menu music let go as a level's start
// does and loaded again as leaving the level does is two states of the program, not growth
// within one; a block kept on the way still fails the check, and so do a picture kept each
// round and a sound decoded again each round, in the soak's own words; and so do leaks that
// come once a visit of a state sampled more than once a visit: a picture, a thread, heap kept
// beside a picture made again at another size.
#include "introloop.h"
#include "programrun.h"
#include "programsteps.h"
#include "soakmemory.h"
#include "soakstate.h"

#include "KGraphic.h"
#include "KPTK.h"
#include "KSound.h"

#include "dozemanager.h"
#include "dozepathnames.h"
#include "dozewindow.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int GIVE_UP = 2000;
// The decoded menu music is megabytes.
constexpr std::size_t MUSIC_BYTES_AT_LEAST = 1 << 20;

// Seconds between samples, as the soak takes them; the samples here come at once.
constexpr double SAMPLE_SECONDS = 20.0;

struct Sample {
    SoakMemory::Sample taken;
    long liveKb;
};

Sample sample(SoakMemory& memory)
{
    static int samples = 0;
    const Sample taken{soakstate::current(), soakstate::liveHeapKb()};
    memory.add(taken.taken, soakstate::process(SAMPLE_SECONDS * samples++));
    return taken;
}

void musicLetGoAndLoadedAgain()
{
    programrun::requireDisplay();
    programrun::freshPreferences();
    ProgramSteps steps;
    steps.toMainMenu();
    steps.add(ProgramSteps::STEP, [](KWindow* window) {
        SoakMemory memory;
        std::vector<Sample> samples;
        for (int round = 0; round < 2; ++round) {
            IntroLoop::instance()->stopFade(0.0);
            samples.push_back(sample(memory));
            IntroLoop::instance()->playFade(0.5);
            samples.push_back(sample(memory));
        }
        const SoakMemory::Sample& without = samples[0].taken;
        const SoakMemory::Sample& with = samples[1].taken;
        EXPECT_FALSE(without.state.musicHeld);
        EXPECT_TRUE(with.state.musicHeld);
        EXPECT_GE(with.held.soundBytes, without.held.soundBytes + MUSIC_BYTES_AT_LEAST);
        EXPECT_NE(with.state.name(), without.state.name());
        EXPECT_EQ(samples[2].taken.name(), without.name());
        EXPECT_EQ(samples[3].taken.name(), with.name());
        const SoakMemory::Growth steady = memory.largestGrowth();
        EXPECT_EQ(memory.statesReturnedTo(), 2);
        EXPECT_FALSE(steady.tooMuch()) << steady.from << ": " << steady.fromKb << " kB, "
                                       << steady.to << ": " << steady.toKb << " kB";
        EXPECT_EQ(memory.verdict().exitCode, 0);

        // Twice what fails, kept within the state with the music.
        const long plantedKb = std::max(samples[3].liveKb * 2 / 20, 2 * SoakMemory::MIN_GROWTH_KB);
        const auto planted =
            std::make_shared<std::vector<char>>(static_cast<std::size_t>(plantedKb) * 1024, 'x');
        const Sample grown = sample(memory);
        EXPECT_EQ(grown.taken.name(), with.name());
        const SoakMemory::Growth growth = memory.largestGrowth();
        EXPECT_EQ(growth.to, with.name());
        EXPECT_TRUE(growth.tooMuch())
            << growth.fromKb << " kB, " << growth.toKb << " kB, " << plantedKb << " kB planted in "
            << planted->size() << " bytes";
        EXPECT_EQ(memory.verdict().exitCode, 1);
        programrun::requestWindowClose(window);
    });
    EXPECT_EQ(steps.run(GIVE_UP).exitCode, 0);
}

TEST(FrontendSoakState, TheMenuMusicIsAStateAndGrowthWithinOneFails)
{
    EXPECT_EQ(programrun::runInChild(musicLetGoAndLoadedAgain), 0);
}

// Threads that wait, each on a stack of STACK_BYTES of which it has used most, until the
// end.
class WaitingThreads {
public:
    static constexpr std::size_t STACK_BYTES = 4 << 20;
    static constexpr std::size_t USED_BYTES = 3 << 20;

    WaitingThreads() = default;
    WaitingThreads(const WaitingThreads&) = delete;
    WaitingThreads& operator=(const WaitingThreads&) = delete;
    ~WaitingThreads()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            released = true;
        }
        wake.notify_all();
        for (pthread_t thread : threads)
            pthread_join(thread, nullptr);
    }

    void start()
    {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, STACK_BYTES);
        pthread_t thread;
        ASSERT_EQ(pthread_create(&thread, &attributes, &WaitingThreads::wait, this), 0);
        pthread_attr_destroy(&attributes);
        threads.push_back(thread);
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] { return waiting == threads.size(); });
    }

private:
    static void* wait(void* self)
    {
        auto* owner = static_cast<WaitingThreads*>(self);
        char* used = static_cast<char*>(alloca(USED_BYTES));
        std::memset(used, 1, USED_BYTES);
        std::unique_lock<std::mutex> lock(owner->mutex);
        ++owner->waiting;
        owner->wake.notify_all();
        owner->wake.wait(lock, [owner] { return owner->released; });
        return used[USED_BYTES - 1] == 1 ? nullptr : self;
    }

    std::vector<pthread_t> threads;
    std::mutex mutex;
    std::condition_variable wake;
    std::size_t waiting = 0;
    bool released = false;
};

// What a leak keeps each round.
struct Kept {
    std::vector<std::unique_ptr<KGraphic>> pictures;
    std::vector<std::unique_ptr<KSound>> sounds;
    std::vector<std::vector<char>> blocks;
    WaitingThreads threads;
};

constexpr long PICTURE_SIDE = 1024;

std::unique_ptr<KGraphic> picture(long side)
{
    const std::vector<unsigned int> pixels(static_cast<std::size_t>(side * side), 0xff808080);
    std::unique_ptr<KGraphic> made(KPTK::createKGraphic());
    EXPECT_TRUE(made->makePictureFromArray(pixels.data(), side, side));
    return made;
}

void keepAPicture(Kept& kept, int) { kept.pictures.push_back(picture(PICTURE_SIDE)); }

// The menu music decoded again under another spelling of its path ("sounds/./alwaysloop.ogg").
void decodeTheMusicAgain(Kept& kept, int round)
{
    std::string path = DOZE::Pathnames::instance()->getSound();
    for (int dot = 0; dot <= round; ++dot)
        path += "./";
    kept.sounds.push_back(std::make_unique<KSound>());
    ASSERT_TRUE(kept.sounds.back()->loadSample((path + IntroLoop::FILE_NAME).c_str()));
}

struct Leak {
    const char* what;
    void (*keep)(Kept& kept, int round);
    // The start of the soak's line that names it.
    const char* named;
};

const Leak LEAKS[] = {
    {"a picture of 1024 x 1024 kept each round", keepAPicture, "the pictures held in \""},
    {"the menu music decoded again each round", decodeTheMusicAgain,
     "the decoded sounds held in \""},
};

// On the main menu, a leak each round and a sample after it, as the soak samples each state
// it comes back to.
void leakEachRound(const Leak& leak)
{
    programrun::requireDisplay();
    programrun::freshPreferences();
    ProgramSteps steps;
    steps.toMainMenu();
    steps.add(ProgramSteps::STEP, [&leak](KWindow* window) {
        SoakMemory memory;
        Kept kept;
        const Sample first = sample(memory);
        for (int round = 0; round < SoakMemory::RISES; ++round) {
            leak.keep(kept, round);
            EXPECT_EQ(sample(memory).taken.state.name(), first.taken.state.name());
        }
        const SoakMemory::Verdict verdict = memory.verdict();
        EXPECT_EQ(verdict.exitCode, 1);
        const std::string named =
            leak.named + first.taken.state.name() + "\" were more than ever before in it";
        const auto line =
            std::find_if(verdict.lines.begin(), verdict.lines.end(),
                         [&named](const std::string& text) { return text.rfind(named, 0) == 0; });
        EXPECT_NE(line, verdict.lines.end()) << ::testing::PrintToString(verdict.lines);
        programrun::requestWindowClose(window);
    });
    EXPECT_EQ(steps.run(GIVE_UP).exitCode, 0);
}

TEST(FrontendSoakState, ALeakEachRoundFailsInTheSoaksWords)
{
    for (const Leak& leak : LEAKS) {
        SCOPED_TRACE(leak.what);
        EXPECT_EQ(programrun::runInChild([&leak] { leakEachRound(leak); }), 0);
    }
}

constexpr std::size_t HEAP_KEPT = 2 << 20;

// The picture of the state made again at each return, each time a little smaller, and 2 MB of
// heap kept beside it: the state's pictures differ at every return.
void remakeAPictureAndKeepHeap(Kept& kept, int round)
{
    kept.pictures.clear();
    kept.pictures.push_back(picture(PICTURE_SIDE - 8 * round));
    kept.blocks.emplace_back(HEAP_KEPT, 'x');
}

void keepAThread(Kept& kept, int) { kept.threads.start(); }

struct ReturnLeak {
    const char* what;
    int samplesAVisit;
    // The rounds it comes at, from 1 on.
    bool (*comes)(int round);
    void (*keep)(Kept& kept, int round);
    // The start of the soak's line that names it; empty when the state comes back to what it
    // held.
    const char* named;
};

bool everyReturn(int) { return true; }
bool everySecondReturn(int round) { return round % 2 == 0; }
bool theFirstReturn(int round) { return round == 1; }

const ReturnLeak RETURN_LEAKS[] = {
    {"a picture kept at each return, three samples a visit", 3, everyReturn, keepAPicture,
     "the pictures held in \""},
    {"a picture kept at each return, two samples a visit", 2, everyReturn, keepAPicture,
     "the pictures held in \""},
    {"a picture kept at every second return", 3, everySecondReturn, keepAPicture,
     "the pictures held in \""},
    {"a picture made again smaller and 2 MB kept at each return", 2, everyReturn,
     remakeAPictureAndKeepHeap, "the heap beside the pictures and sounds held in \""},
    {"a thread left waiting with 4 MB of stack at each return", 2, everyReturn, keepAThread,
     "the threads held in \""},
    // A first use: the picture is in the heap the state holds, and the rest of it holds.
    {"a picture loaded at the first return and kept", 3, theFirstReturn, keepAPicture, ""},
};

constexpr int RETURNS = 8;

// The first screen that takes the pointer listed before the main menu among the root's
// screens: shown, it is the screen on top.
DOZE::Window* screenOverTheMainMenu()
{
    for (DOZE::Window* screen : DOZE::Manager::instance()->getRoot()->getChildren()) {
        if (screen->getName() == "mainmenu")
            return nullptr;
        if (!screen->getNeverContains() && !screen->isVisible())
            return screen;
    }
    return nullptr;
}

// The main menu left for another screen and returned to RETURNS times, sampled samplesAVisit
// times a visit, the leak kept at its returns; the verdict of those samples.
SoakMemory::Verdict atReturns(const ReturnLeak& leak, DOZE::Window& other, const std::string& state)
{
    SoakMemory memory;
    Kept kept;
    sample(memory);
    for (int round = 1; round <= RETURNS; ++round) {
        other.setVisible(true);
        EXPECT_NE(sample(memory).taken.state.name(), state);
        other.setVisible(false);
        if (leak.comes(round))
            leak.keep(kept, round);
        for (int taken = 0; taken < leak.samplesAVisit; ++taken)
            EXPECT_EQ(sample(memory).taken.state.name(), state);
    }
    return memory.verdict();
}

void leaksAtReturns()
{
    programrun::requireDisplay();
    programrun::freshPreferences();
    ProgramSteps steps;
    steps.toMainMenu();
    steps.add(ProgramSteps::STEP, [](KWindow* window) {
        DOZE::Window* other = screenOverTheMainMenu();
        ASSERT_NE(other, nullptr);
        const std::string state = soakstate::current().state.name();
        for (const ReturnLeak& leak : RETURN_LEAKS) {
            SCOPED_TRACE(leak.what);
            const SoakMemory::Verdict verdict = atReturns(leak, *other, state);
            const bool leaks = *leak.named != '\0';
            EXPECT_EQ(verdict.exitCode, leaks ? 1 : 0) << ::testing::PrintToString(verdict.lines);
            const std::string named = leak.named + state + "\" were more than at any visit before";
            const bool found = std::any_of(
                verdict.lines.begin(), verdict.lines.end(),
                [&named](const std::string& text) { return text.rfind(named, 0) == 0; });
            EXPECT_EQ(found, leaks) << ::testing::PrintToString(verdict.lines);
        }
        programrun::requestWindowClose(window);
    });
    EXPECT_EQ(steps.run(GIVE_UP).exitCode, 0);
}

TEST(FrontendSoakState, ALeakOnceAVisitFails)
{
    EXPECT_EQ(programrun::runInChild(leaksAtReturns), 0);
}

} // namespace
