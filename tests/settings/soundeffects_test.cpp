// Named sound effects and looping sounds on a recording backend.
#include "loopsoundlistener.h"
#include "options.h"
#include "settingstestsupport.h"
#include "soundeffect.h"
#include "soundeffectloop.h"
#include "soundeffectsystem.h"
#include "soundrecorder.h"
#include "soundsample.h"
#include "soundsampleloop.h"

#include "debugfile.h"
#include "dozeeggtimers.h"
#include "dozetimer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Length the recorder reports for every decoded sample, so it is also how long an effect counts as
// playing in these tests.
constexpr double SAMPLE_SECONDS = 0.5;

struct Holder : LoopSoundListener {
    // Counts the stop notices the loop sends to this holder, so tests can check who was told.
    void loopSoundStopped(SoundEffectLoop* loop) override { ++stops; }
    int stops = 0;
};

class SoundEffectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settingstest::restartOptions(screen);
        // Both the effect list and the sample files are looked up under this folder;
        // create_directories does nothing when it already exists.
        folder = settingstest::preferences() + "sounds/";
        std::filesystem::create_directories(folder);
        // Set on each test's own recorder, so every sample it decodes reports SAMPLE_SECONDS.
        recorder.sampleLength = SAMPLE_SECONDS;
    }

    // Frees the system, and with it the recorded sounds, while the recorder they point back to
    // still exists.
    void TearDown() override { system.reset(); }

    // Builds the system on the recorder from an effect list (the root's children).
    SoundEffectSystem& load(const std::string& children)
    {
        // The list is rewritten on every call, so each new system reads the text of the current
        // case.
        settingstest::writeFile(folder + "soundeffects.xml", "<soundeffects>" + children + "</soundeffects>");
        // The old system goes first, so its records are marked destroyed and holding() finds only
        // what the new system makes.
        system.reset();
        system = std::make_unique<SoundEffectSystem>(recorder, folder);
        return *system;
    }

    // The recorder's fileExists answers only from this set, so a sample whose file is not added
    // here fails to load.
    void addFiles(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            recorder.files.insert(folder + name);
    }

    // Runs the GUI's countdown timers, which end the samples, in game steps.
    static void advance(double seconds)
    {
        // Steps of 0.01 s; the 1e-9 keeps float drift from adding a step, so advance(0.15) runs 15
        // updates and advance(0.0) runs none.
        DOZE::Timer::dt = 0.01;
        for (double t = 0.0; t < seconds - 1e-9; t += DOZE::Timer::dt)
            DOZE::EggTimers::instance()->update();
    }

    std::string path(const char* name) const { return folder + name; }

    FakeScreen screen{1920, 1080, {{800, 600, 32}}};
    SoundRecorder recorder;
    std::string folder;
    std::unique_ptr<SoundEffectSystem> system;
};

TEST_F(SoundEffectsTest, MixerVolumeTruncatesPlayTimesSampleTimesOptionsVolume)
{
    struct Case {
        double optionsVolume;
        float playVolume;
        const char* fileVolume;
        int expected;
    };
    // The expected percent is play × file × options volume, each clamped to 1, then truncated: 1.0
    // × 0.5 × 0.55 = 0.275, i.e. 27.5, stored as 27, and 1.4 clamps to 1 so 0.5 × 1 × 1 gives 50.
    const Case cases[] = {
        {0.55, 1.0f, "0.5", 27}, // 27.5 truncated
        {1.0, 0.8f, "1", 80},
        {0.3, 1.0f, "1", 30},
        {0.55, 1.0f, "2.5", 55}, // the file's volume is clamped to 1
        {1.4, 0.5f, "1", 50},    // so is the options' volume
        {0.55, 1.5f, "1", 55},   // and the play's
        {0.0, 1.0f, "1", 0},
    };
    addFiles({"hit.wav", "hum.wav"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileVolume + std::string(" at options volume ") + std::to_string(c.optionsVolume));
        Options::instance()->setSoundEffectVolume(c.optionsVolume);
        // The system is rebuilt after the options volume is set, so it reads this case's value.
        SoundEffectSystem& sounds = load(std::string("<sound name=\"hit\"><sample filename=\"hit\" volume=\"") +
                                         c.fileVolume + "\"/></sound><loopsound name=\"hum\" filename=\"hum\" volume=\"" +
                                         c.fileVolume + "\"/>");
        sounds.getSoundEffect("hit")->play(c.playVolume, 0.0f);
        Holder holder;
        sounds.getSoundEffectLoop("hum")->play(c.playVolume, 0.0f, -1, &holder);
        // at(0) is the only live record for the path, because load freed the previous case's
        // system.
        EXPECT_EQ(recorder.holding(path("hit.wav")).at(0)->volume(), c.expected);
        EXPECT_EQ(recorder.holding(path("hum.wav")).at(0)->volume(), c.expected);
    }
}

TEST_F(SoundEffectsTest, OptionsVolumeAppliesToPlaysAfterItIsTaken)
{
    addFiles({"hit.wav"});
    Options::instance()->setSoundEffectVolume(1.0);
    SoundEffectSystem& sounds = load("<sound name=\"hit\"><sample filename=\"hit\"/></sound>");
    // Changed after the system was built, so the next play still uses 1.0 and records 100.
    Options::instance()->setSoundEffectVolume(0.25);
    sounds.getSoundEffect("hit")->play(1.0f, 0.0f);
    EXPECT_EQ(recorder.holding(path("hit.wav")).at(0)->volume(), 100);
    sounds.stopNonLoopSounds();
    // Once the system re-reads the options, the same record takes 25 on its next play.
    sounds.setSoundEffectVolumeFromOptions();
    sounds.getSoundEffect("hit")->play(1.0f, 0.0f);
    EXPECT_EQ(recorder.holding(path("hit.wav")).at(0)->volume(), 25);
}

TEST_F(SoundEffectsTest, PlaysCloserThanTheMinimumTimeApartCountOnce)
{
    struct Case {
        float first;
        float second;
        double secondsBetween;
        int expectedStarts;
    };
    // The second play is dropped when it comes within mintimeapart of the first with nearly the
    // same volume (0.05 apart); 0.2 apart or 0.15 s later both start, and 0.04 never sounds.
    const Case cases[] = {
        {0.5f, 0.55f, 0.0, 1},  // close in time and volume
        {0.5f, 0.7f, 0.0, 2},   // volumes 0.2 apart
        {0.5f, 0.55f, 0.15, 2}, // later than 0.1 s apart
        {0.04f, 0.04f, 0.0, 0}, // too quiet to play at all
    };
    addFiles({"a.wav", "b.wav"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        SoundEffect* effect = load("<sound name=\"pop\" mintimeapart=\"0.1\"><sample filename=\"a\"/>"
                                   "<sample filename=\"b\"/></sound>")
                                  .getSoundEffect("pop");
        effect->play(c.first, 0.0f);
        // advance(0.0) runs no update, so both plays happen at the same instant.
        advance(c.secondsBetween);
        effect->play(c.second, 0.0f);
        EXPECT_EQ(recorder.totalStarts(path("a.wav")) + recorder.totalStarts(path("b.wav")), c.expectedStarts);
        // Clearing the records resets totalStarts, and load builds a new effect, so no case sees
        // the plays of the one before.
        recorder.sounds.clear();
    }
}

TEST_F(SoundEffectsTest, AllVariantsBusyRestartsTheQuietestOnlyForALouderPlay)
{
    addFiles({"a.wav", "b.wav"});
    SoundEffect* effect =
        load("<sound name=\"pop\" mintimeapart=\"0.1\"><sample filename=\"a\"/><sample filename=\"b\"/></sound>")
            .getSoundEffect("pop");
    // The second play comes 0.15 s after the first, past mintimeapart, and starts the other
    // variant; both are still inside their 0.5 s length when the third play comes.
    effect->play(0.6f, 0.0f);
    advance(0.15);
    effect->play(0.6f, 0.0f);
    advance(0.15);
    ASSERT_EQ(recorder.totalStarts(path("a.wav")) + recorder.totalStarts(path("b.wav")), 2);

    // Same volume as both busy variants, so nothing restarts; 0.61 is louder and restarts one of
    // them.
    effect->play(0.6f, 0.0f);
    EXPECT_EQ(recorder.totalStarts(path("a.wav")) + recorder.totalStarts(path("b.wav")), 2);
    effect->play(0.61f, 0.0f);
    EXPECT_EQ(recorder.totalStarts(path("a.wav")), 2) << "equal volumes: the first in file order restarts";
    EXPECT_EQ(recorder.totalStarts(path("b.wav")), 1);
}

TEST_F(SoundEffectsTest, SampleCountsAsPlayingForItsLength)
{
    addFiles({"a.wav"});
    SoundEffect* effect = load("<sound name=\"pop\"><sample filename=\"a\"/></sound>").getSoundEffect("pop");
    effect->play(0.5f, 0.0f);
    // 0.45 s in, still inside the 0.5 s sample; 0.1 s more takes it past the end.
    advance(SAMPLE_SECONDS - 0.05);
    EXPECT_TRUE(effect->isPlaying());
    advance(0.1);
    EXPECT_FALSE(effect->isPlaying());
    effect->play(0.5f, 0.0f);
    EXPECT_TRUE(effect->isPlaying());
    effect->stopAllSamples();
    EXPECT_FALSE(effect->isPlaying());
    // stopAllSamples also reaches the backend sound, seen as the record's playing flag going
    // false.
    EXPECT_FALSE(recorder.holding(path("a.wav")).at(0)->playing);
}

TEST_F(SoundEffectsTest, SampleFilePrefersWavThenOggThenSilence)
{
    struct Case {
        std::vector<const char*> files;
        const char* expected;
        bool loopExpected; // the silence stand-in plays once
    };
    // The lookup tries x.wav, then x.ogg, then silence.wav; when it falls back to silence.wav, the
    // loop's sample is not made looping.
    const Case cases[] = {
        {{"x.wav", "x.ogg", "silence.wav"}, "x.wav", true},
        {{"x.ogg", "silence.wav"}, "x.ogg", true},
        {{"silence.wav"}, "silence.wav", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Only this case's files exist, so the lookup cannot find one left by the previous case.
        recorder.files.clear();
        for (const char* file : c.files)
            recorder.files.insert(path(file));
        SoundEffectSystem& sounds =
            load("<sound name=\"s\"><sample filename=\"x\"/></sound><loopsound name=\"l\" "
                 "filename=\"x\"/>");
        // Decoding without playing; the effect's record is made first, so holders[0] is the
        // effect's sample and holders[1] the loop's.
        sounds.getSoundEffect("s")->loadSamples();
        sounds.getSoundEffectLoop("l")->loadSamples();
        const auto holders = recorder.holding(path(c.expected));
        ASSERT_EQ(holders.size(), 2u);
        EXPECT_FALSE(holders[0]->loop);
        EXPECT_EQ(holders[1]->loop, c.loopExpected);
    }
}

TEST_F(SoundEffectsTest, EffectListReading)
{
    addFiles({"a.wav", "b.wav", "hum.wav"});
    // The list mixes entries that are dropped (a nameless sound, the other element, a loop with no
    // filename, a sample with no filename) with kept ones.
    SoundEffectSystem& sounds = load(R"(
        <sound mintimeapart="0.5"><sample filename="a"/></sound>
        <sound name="plain"><sample volume="0.5"/><sample filename="b"/></sound>
        <sound name="twice" mintimeapart="0.3"><sample filename="a"/></sound>
        <sound name="twice"><sample filename="a"/><sample filename="b"/></sound>
        <sound name="empty"/>
        <other name="x"/>
        <loopsound name="nofile"/>
        <loopsound name="one" filename="hum"/>
        <loopsound name="three" filename="hum" num="3"/>
        <loopsound name="none" filename="hum" num="0"/>
        <loopsound name="many" filename="hum" num="100000"/>)");

    // The three kept sounds are plain, twice and empty; a sound with no samples still gets an
    // entry.
    EXPECT_EQ(sounds.getSoundEffects().size(), 3u);
    EXPECT_EQ(sounds.getSoundEffect("nameless"), nullptr);
    const SoundEffect* plain = sounds.getSoundEffect("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getNumSamples(), 1);
    // 0.1 is what a sound gets when it sets no mintimeapart.
    EXPECT_DOUBLE_EQ(plain->getMinTimeApart(), 0.1);
    EXPECT_FALSE(plain->isLoaded()) << "reading the list decodes nothing";
    EXPECT_EQ(sounds.getSoundEffect("twice")->getNumSamples(), 2) << "a later sound of a name replaces the earlier";
    EXPECT_EQ(sounds.getSoundEffectName(plain), "plain");
    // A null effect has the empty name.
    EXPECT_EQ(sounds.getSoundEffectName(nullptr), "");

    struct LoopCase {
        const char* name;
        int channels;
    };
    // num defaults to 1, 0 is kept as no channels, and 100000 is capped at MAX_LOOP_CHANNELS; with
    // nofile dropped, four loops remain.
    const LoopCase loops[] = {{"one", 1}, {"three", 3}, {"none", 0}, {"many", SoundEffectSystem::MAX_LOOP_CHANNELS}};
    EXPECT_EQ(sounds.getSoundEffectLoops().size(), std::size(loops));
    for (const LoopCase& c : loops) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(sounds.getSoundEffectLoop(c.name), nullptr);
        EXPECT_EQ(sounds.getSoundEffectLoop(c.name)->getNumChannels(), c.channels);
        EXPECT_EQ(sounds.getSoundEffectLoopName(sounds.getSoundEffectLoop(c.name)), c.name);
    }
}

TEST_F(SoundEffectsTest, SamplesAreDecodedWhenNeededOrAtTheirFirstPlay)
{
    addFiles({"a.wav", "b.wav", "c.wav", "hum.wav"});
    SoundEffectSystem& sounds = load(R"(
        <sound name="played"><sample filename="a"/><sample filename="b"/></sound>
        <sound name="needed"><sample filename="c"/></sound>
        <sound name="idle"><sample filename="c"/></sound>
        <loopsound name="hum" filename="hum" num="2"/>)");
    EXPECT_TRUE(recorder.sounds.empty()) << "reading the list decodes nothing";

    sounds.getSoundEffect("played")->play(0.04f, 0.0f);
    // 0.04 is below the level at which an effect sounds, so it returns before decoding.
    EXPECT_TRUE(recorder.sounds.empty()) << "a play too quiet to sound decodes nothing";
    sounds.getSoundEffect("played")->play(0.5f, 0.0f);
    EXPECT_TRUE(sounds.getSoundEffect("played")->isLoaded());
    // The first audible play decodes both variants, though only one of them starts.
    EXPECT_EQ(recorder.holding(path("a.wav")).size() + recorder.holding(path("b.wav")).size(), 2u);
    EXPECT_EQ(recorder.totalStarts(path("a.wav")) + recorder.totalStarts(path("b.wav")), 1);
    advance(SAMPLE_SECONDS - 0.05);
    EXPECT_TRUE(sounds.getSoundEffect("played")->isPlaying())
        << "the decoded sample's length counts";

    Holder holder;
    // The loop decodes all of its channels on its first play: two records for num 2.
    EXPECT_EQ(sounds.getSoundEffectLoop("hum")->play(0.5f, 0.0f, -1, &holder), 0);
    EXPECT_EQ(recorder.holding(path("hum.wav")).size(), 2u);

    // setNeeded only marks the effect; loadNeeded decodes the marked ones, so idle, which shares
    // c.wav, stays undecoded and c.wav has one record.
    sounds.getSoundEffect("needed")->setNeeded(true);
    sounds.loadNeeded();
    EXPECT_TRUE(sounds.getSoundEffect("needed")->isLoaded());
    EXPECT_FALSE(sounds.getSoundEffect("idle")->isLoaded());
    EXPECT_EQ(recorder.holding(path("c.wav")).size(), 1u);
}

TEST_F(SoundEffectsTest, EffectAndLoopWithoutSamplesPlayNothingAndAreLoggedOnce)
{
    // Only text the debug file gains during this test is searched below.
    const size_t logBefore = settingstest::readFile(DebugFile::instance()->getPath()).size();
    SoundEffectSystem& sounds = load("<sound name=\"empty\"/><loopsound name=\"none\" filename=\"hum\" num=\"0\"/>");
    // Whatever load made, the calls below must add no record.
    const size_t soundsMade = recorder.sounds.size();
    Holder holder;
    // Three rounds of every call, while the log must show the message once.
    for (int i = 0; i < 3; ++i) {
        sounds.getSoundEffect("empty")->play(1.0f, 0.0f);
        sounds.getSoundEffect("empty")->playSpecificSample(0, 1.0f, 0.0f);
        // With no channels, a request for any channel and a request for channel 0 both get -1.
        EXPECT_EQ(sounds.getSoundEffectLoop("none")->play(1.0f, 0.0f, -1, &holder), -1);
        EXPECT_EQ(sounds.getSoundEffectLoop("none")->play(1.0f, 0.0f, 0, &holder), -1);
    }
    EXPECT_EQ(recorder.sounds.size(), soundsMade);
    EXPECT_FALSE(sounds.getSoundEffect("empty")->isPlaying());

    const std::string log = settingstest::readFile(DebugFile::instance()->getPath()).substr(logBefore);
    const std::string line = "sound empty has no samples";
    const size_t first = log.find(line);
    ASSERT_NE(first, std::string::npos);
    // A second search from just past the first hit must find nothing.
    EXPECT_EQ(log.find(line, first + 1), std::string::npos);
}

TEST_F(SoundEffectsTest, MissingEffectListGivesEmptyTables)
{
    std::filesystem::remove(folder + "soundeffects.xml");
    // Built directly instead of through load(), which would write the list file again.
    SoundEffectSystem sounds(recorder, folder);
    EXPECT_TRUE(sounds.getSoundEffects().empty());
    EXPECT_TRUE(sounds.getSoundEffectLoops().empty());
    EXPECT_EQ(sounds.getSoundEffect("click"), nullptr);
    // With both tables empty, these calls must run without failing.
    sounds.stopAllSounds();
    sounds.loadNeeded();
}

TEST_F(SoundEffectsTest, PresetLengthTableIsFilledOnceAndNeverConsulted)
{
    EXPECT_TRUE(SoundSample::getSampleLengths().empty()); // start-up does not fill it
    SoundSample::initSampleLengths();
    SoundSample::initSampleLengths(); // the second fill changes nothing
    const std::map<std::string, float>& table = SoundSample::getSampleLengths();
    // The table's length is checked so a second fill that added rows would show.
    EXPECT_EQ(table.size(), 149u);
    const struct {
        const char* name;
        float seconds;
    } rows[] = {
        {"mouse1", 0.058095f},          // the shortest
        {"click1", 0.063492f},
        {"clock", 0.80542f},
        {"goohmm2", 1.007166f},
        {"largeexplosion3", 1.042585f}, // the longest
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(table.count(row.name), 1u);
        EXPECT_FLOAT_EQ(table.at(row.name), row.seconds);
        // The preset answer ignores the table.
        EXPECT_FLOAT_EQ(SoundSample::getPresetSampleLength(row.name), 0.3f);
    }
    // Every row lies between the shortest and longest names listed above.
    for (const auto& entry : table) {
        EXPECT_GE(entry.second, 0.058095f) << entry.first;
        EXPECT_LE(entry.second, 1.042585f) << entry.first;
    }
    EXPECT_FLOAT_EQ(SoundSample::getPresetSampleLength("nosuchsample"), 0.3f);

    addFiles({"a.wav", "hum.wav"});
    SoundEffectSystem& sounds =
        load("<sound name=\"pop\"><sample filename=\"a\" volume=\"0.5\"/></sound>"
             "<loopsound name=\"hum\" filename=\"hum\" volume=\"0.5\"/>");
    const SoundSample& sample = sounds.getSoundEffect("pop")->getSample(0);
    const SoundSampleLoop& channel = sounds.getSoundEffectLoop("hum")->getChannel(0);
    // In each case the volume comes back unchanged whatever the pan, although both the sample and
    // the loop have a file volume of 0.5.
    const struct {
        float volume;
        float pan;
    } cases[] = {{0.0f, 0.0f}, {0.4f, -1.0f}, {0.75f, 0.5f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.volume) + " panned " + std::to_string(c.pan));
        EXPECT_FLOAT_EQ(sample.getEffectiveVolume(c.volume, c.pan), c.volume);
        EXPECT_FLOAT_EQ(channel.getEffectiveVolume(c.volume, c.pan), c.volume);
    }
}

class LoopChannelsTest : public SoundEffectsTest {
protected:
    void SetUp() override
    {
        SoundEffectsTest::SetUp();
        addFiles({"hum.wav"});
        Options::instance()->setSoundEffectVolume(1.0);
        loop = load("<loopsound name=\"hum\" filename=\"hum\" num=\"2\"/>").getSoundEffectLoop("hum");
    }

    const SoundSampleLoop& channel(int index) const { return loop->getChannel(index); }

    SoundEffectLoop* loop = nullptr;
    Holder a, b, c;
};

TEST_F(LoopChannelsTest, LoudestRequestsWinTheChannels)
{
    struct Request {
        Holder* holder;
        float volume;
        int channel;
        int expected;
    };
    // Trace: a takes 0 at 0.3, b takes 1 at 0.5; c at 0.4 beats the quietest (0.3) and takes 0; a
    // asks for 0 again at 0.3, below both holders, so gets -1; a at 0.6 beats c's 0.4 and takes 0.
    const Request requests[] = {
        {&a, 0.3f, -1, 0},
        {&b, 0.5f, -1, 1},
        {&c, 0.4f, -1, 0}, // takes over the quietest channel
        {&a, 0.3f, 0, -1}, // its channel is gone and it is quieter than both holders
        {&a, 0.6f, -1, 0}, // louder than the quietest (0.4)
    };
    for (const Request& r : requests)
        EXPECT_EQ(loop->play(r.volume, 0.0f, r.channel, r.holder), r.expected);
    EXPECT_EQ(channel(0).getEntity(), &a);
    EXPECT_EQ(channel(1).getEntity(), &b);
    EXPECT_EQ(a.stops + b.stops + c.stops, 0) << "a holder that loses its channel is not told";
}

TEST_F(LoopChannelsTest, AskingAgainChangesTheVolumeWithoutRestart)
{
    ASSERT_EQ(loop->play(0.5f, 0.0f, -1, &a), 0);
    // Same holder on its own channel: volume and pan change, and since the sample is looping and
    // already playing, the recorder counts no new start; a pan of 2.0 reads back as 1.0.
    EXPECT_EQ(loop->play(0.8f, 2.0f, 0, &a), 0);
    const SoundRecorder::Record& record = *recorder.holding(path("hum.wav")).at(0);
    EXPECT_EQ(record.starts, 1);
    EXPECT_FLOAT_EQ(channel(0).getEffectiveVolume(), 0.8f);
    EXPECT_FLOAT_EQ(channel(0).getPan(), 1.0f);
    EXPECT_EQ(record.volume(), 80);
}

TEST_F(LoopChannelsTest, StoppingAStolenChannelSilencesOnlyItsOwnHolder)
{
    // a holds channel 0 and is quieter than b, which takes channel 0 over.
    struct Case {
        const char* action;
        void (*act)(SoundEffectLoop&, Holder& oldHolder);
        bool stillPlaying;
        int newHolderStops;
    };
    const Case cases[] = {
        {"old holder asks too quietly", [](SoundEffectLoop& l, Holder& h) { EXPECT_EQ(l.play(0.05f, 0.0f, 0, &h), -1); },
         true, 0},
        {"old holder stops its channel", [](SoundEffectLoop& l, Holder& h) { l.stop(0, &h); }, true, 0},
        {"channel stopped for whoever holds it", [](SoundEffectLoop& l, Holder&) { l.stop(0); }, false, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.action);
        Holder oldHolder, newHolder, other;
        // Each case starts the same way: oldHolder takes 0, other takes 1, and newHolder at 0.4
        // takes 0 from oldHolder's 0.3.
        ASSERT_EQ(loop->play(0.3f, 0.0f, -1, &oldHolder), 0);
        ASSERT_EQ(loop->play(0.5f, 0.0f, -1, &other), 1);
        ASSERT_EQ(loop->play(0.4f, 0.0f, -1, &newHolder), 0);
        test.act(*loop, oldHolder);
        EXPECT_EQ(channel(0).isPlaying(), test.stillPlaying);
        EXPECT_EQ(channel(0).getEntity(), test.stillPlaying ? &newHolder : nullptr);
        EXPECT_EQ(newHolder.stops, test.newHolderStops);
        EXPECT_EQ(oldHolder.stops, 0);
        // Frees both channels so the next case can hand them out from the start.
        loop->stopAllSamples();
    }
}

TEST_F(LoopChannelsTest, QuietRequestStopsTheHoldersChannelAndTellsIt)
{
    ASSERT_EQ(loop->play(0.5f, 0.0f, -1, &a), 0);
    // A request too quiet to sound, on the holder's own channel, stops that channel, frees it and
    // sends the holder one stop notice.
    EXPECT_EQ(loop->play(0.09f, 0.0f, 0, &a), -1);
    EXPECT_FALSE(channel(0).isPlaying());
    EXPECT_EQ(channel(0).getEntity(), nullptr);
    EXPECT_EQ(a.stops, 1);
    EXPECT_EQ(loop->play(0.09f, 0.0f, -1, &a), -1);
    // Channel 7 is out of range for two channels, so the request is handled like -1 and gets the
    // free channel 0.
    EXPECT_EQ(loop->play(0.5f, 0.0f, 7, &a), 0) << "a channel number this loop never gave is no channel";
}

TEST_F(LoopChannelsTest, SystemStopsEveryLoopAndTellsTheHolders)
{
    ASSERT_EQ(loop->play(0.5f, 0.0f, -1, &a), 0);
    ASSERT_EQ(loop->play(0.5f, 0.0f, -1, &b), 1);
    // Every playing channel stops, and each holder gets exactly one notice.
    system->stopLoopSounds();
    EXPECT_FALSE(channel(0).isPlaying());
    EXPECT_FALSE(channel(1).isPlaying());
    EXPECT_EQ(a.stops, 1);
    EXPECT_EQ(b.stops, 1);
}

} // namespace
