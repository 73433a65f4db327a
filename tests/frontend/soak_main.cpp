// The soak run: the whole program on the display with random pointer moves, clicks, keys
// and menu choices (screens brought in by name; catalogue levels started as a player starts
// them, through a level's dialog on the level selection while that is the screen on top, and
// played for a while before a screen is brought over them) for a given time. It ends with a
// non-zero status when, after the warm-up, one state of the program (SoakMemory, the state
// read by soakstate: the screen on top, the level and stage, whether the menu music is held)
// holds more at return after return (pictures, decoded sounds, the heap beside them, resident
// memory beyond the heap, threads), or the heap beside the pictures and sounds grows by 5 % of
// the live heap across the run; a crash or a sanitizer report ends it too. Where a state's heap
// beside its pictures and sounds steps up by more than a megabyte between two of its samples,
// it prints the allocation sites that hold the step (HeapSteps).
//
// Resident memory under the address sanitizer follows the highest heap the run has seen (its
// shadow of every address the heap ever reached stays resident) and its own records: it is
// judged beyond the live heap, with a slack of megabytes a return, after the sanitizer has
// handed back the freed blocks it keeps to catch late uses (up to a quarter of a gigabyte).
//
//   goo_soak <seconds> [warm-up seconds, default 300] [seed of the random player]
#include "programrun.h"

#include "KWindowSDL.h"

#include "comicwindow.h"
#include "confirmexitwindow.h"
#include "dozemanager.h"
#include "frontenddialog.h"
#include "graphicbuttonhovertext.h"
#include "levelbutton.h"
#include "levelselect.h"
#include "playlevelwindow.h"
#include "screenhandover.h"
#include "soakchoice.h"
#include "soakheapprofile.h"
#include "soakmemory.h"
#include "soakstate.h"

#include "dozetextbutton.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int MENU_CHOICE_EVERY = 600;
// Seconds between memory samples: by the clock, so that a run on a slow or busy machine, which
// gets through fewer updates, still takes enough of them. A sample waits for the screens to
// settle, so that no screen is half built or half gone.
constexpr double RSS_SAMPLE_SECONDS = 20.0;
constexpr unsigned long DEFAULT_SEED = 20261212;
// A comic page shown so long is read: the random player continues it, as a player does (a
// random click seldom meets its continue button, and keys do nothing there).
constexpr double COMIC_PAGE_SECONDS = 3.0;
// A step of a state's heap beside its pictures and sounds between two of its samples that
// HeapSteps explains.
constexpr long STEP_KB = 1024;
// The allocation sites a heap profile lists (the largest first) and those a step prints.
constexpr int PROFILE_SITES = 400;
constexpr std::size_t STEP_SITES = 5;
constexpr int STEP_FRAMES = 16;

// Names what holds a step of a state's heap beside its pictures and sounds: a heap profile of each
// state's last sample is kept in a file (not in the heap that is measured), and at a step the sites
// that hold more than at the state's previous sample are printed, most first.
class HeapSteps {
public:
    HeapSteps()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "goo_soak.XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            folder = pattern;
    }
    ~HeapSteps()
    {
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    HeapSteps(const HeapSteps&) = delete;
    HeapSteps& operator=(const HeapSteps&) = delete;

    // stepKb: the state's growth beside its pictures and sounds since its previous sample.
    void sample(const std::string& state, long stepKb)
    {
        if (folder.empty())
            return;
        const std::string previous = folder + "/" + std::to_string(std::hash<std::string>{}(state));
        if (stepKb <= STEP_KB) {
            soakstate::writeHeapProfile(previous, PROFILE_SITES);
            return;
        }
        std::printf(
            "soak step: the heap beside the pictures and sounds grew by %ld kB in \"%s\" since its "
            "previous sample\n",
            stepKb, state.c_str());
        const std::string now = folder + "/now";
        if (!soakstate::writeHeapProfile(now, PROFILE_SITES)) {
            std::printf("soak step: no heap profile without the address sanitizer\n");
            return;
        }
        std::ifstream before(previous);
        std::ifstream after(now);
        const std::vector<SoakHeapProfile::Site> grown =
            SoakHeapProfile::parse(before).grownInto(SoakHeapProfile::parse(after), STEP_SITES);
        for (const SoakHeapProfile::Site& site : grown) {
            std::printf("soak step: %ld kB more in %ld allocation(s) more, allocated at\n",
                        site.bytes / 1024, site.allocations);
            std::istringstream frames(site.stack);
            int printed = 0;
            for (std::string frame; printed < STEP_FRAMES && std::getline(frames, frame); ++printed)
                std::printf("soak step:     %s\n", frame.c_str());
        }
        std::fflush(stdout);
        std::filesystem::rename(now, previous);
    }

private:
    std::string folder;
};

// No screen is coming or going.
bool screensSettled()
{
    const std::vector<DOZE::Window*>& screens = DOZE::Manager::instance()->getRoot()->getChildren();
    return std::none_of(screens.begin(), screens.end(), [](const DOZE::Window* screen) {
        return screen->isVisible() && screen->getTransition() != nullptr;
    });
}

// The keys that leave play (the pause dialog) last.
const SDL_Scancode KEYS[] = {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT,  SDL_SCANCODE_UP,
                             SDL_SCANCODE_DOWN, SDL_SCANCODE_SPACE,  SDL_SCANCODE_RETURN,
                             SDL_SCANCODE_A,    SDL_SCANCODE_E,      SDL_SCANCODE_T,
                             SDL_SCANCODE_L,    SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P};
constexpr int KEYS_LEAVING_PLAY = 2;

// Screens a menu choice brings in; those shown besides the level selection are closed as a
// level starts.
const char* const SCREENS[] = {"mainmenu",     "levelselect",   "optionswindow", "entitygallery",
                               "creditswindow", "modeselectwindow", "displaywindow", "soundwindow",
                               "controlswindow", "changeplayerwindow", "confirmexitwindow"};

class Soak {
public:
    Soak(double seconds, double warmUp, unsigned long seed)
        : duration(seconds)
        , warmUpTime(warmUp)
        , start(std::chrono::steady_clock::now())
        , random(static_cast<std::mt19937::result_type>(seed))
    {
    }

    void update(int update, KWindow* window)
    {
        updates = update;
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed >= nextSample && screensSettled()) {
            while (nextSample <= elapsed)
                nextSample += RSS_SAMPLE_SECONDS;
            sample(elapsed, update);
        }
        if (elapsed >= duration) {
            window->setQuit(true);
            return;
        }
        answerNoToQuitting();
        readComic(elapsed);
        openChosenLevel();
        if (pressPlay())
            levelStart = elapsed;
        randomInput(window, soakchoice::keepPlaying(elapsed - levelStart));
        if (update % MENU_CHOICE_EVERY == 0)
            menuChoice(elapsed - levelStart);
    }

    int verdict() const
    {
        std::printf("soak: %d updates, %d levels and %d screens chosen, %d samples in play; after "
                    "the warm-up "
                    "resident %ld kB, live heap %ld kB, %d threads; at the end resident %ld kB, "
                    "live heap %ld kB, "
                    "%d threads\n",
                    updates, levelsChosen, screensChosen, samplesInPlay,
                    firstAfterWarmUp.residentKb, firstAfterWarmUp.liveKb, firstAfterWarmUp.threads,
                    last.residentKb, last.liveKb, last.threads);
        const SoakMemory::Verdict verdict = memory.verdict();
        for (const std::string& line : verdict.lines)
            std::printf("soak: %s\n", line.c_str());
        std::fflush(stdout);
        return verdict.exitCode;
    }

private:
    void sample(double elapsed, int update)
    {
        const SoakMemory::Process process = soakstate::process(elapsed);
        const SoakMemory::Sample taken = soakstate::current();
        if (elapsed >= warmUpTime) {
            if (!warmedUp)
                firstAfterWarmUp = process;
            warmedUp = true;
        }
        last = process;
        const bool inPlay = soakchoice::levelInPlay(shownScreens());
        std::printf("soak: %.0f s, %d updates, resident %ld kB, live heap %ld kB, %ld kB beside "
                    "the pictures and "
                    "sounds, %d threads%s (%s)\n",
                    elapsed, update, process.residentKb, process.liveKb,
                    SoakMemory::unexplainedKb(taken.held, process.liveKb), process.threads,
                    inPlay ? ", in play" : "", taken.name().c_str());
        std::fflush(stdout);
        if (warmedUp) {
            samplesInPlay += inPlay ? 1 : 0;
            heapSteps.sample(taken.state.name(), memory.add(taken, process));
        }
    }

    int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // keepPlaying: no key that leaves play.
    void randomInput(KWindow* window, bool keepPlaying)
    {
        const DOZE::Manager* manager = DOZE::Manager::instance();
        const int width = manager->getWidth();
        const int height = manager->getHeight();
        const int dice = roll(100);
        if (dice < 20) {
            SDL_WarpMouseInWindow(static_cast<KWindowSDL*>(window)->getSDLWindow(), roll(width), roll(height));
        } else if (dice < 26) {
            pushButton(window, buttonDown ? SDL_MOUSEBUTTONUP : SDL_MOUSEBUTTONDOWN);
        } else if (dice < 29) {
            const int keys = static_cast<int>(sizeof KEYS / sizeof KEYS[0]);
            pushKey(KEYS[roll(keepPlaying ? keys - KEYS_LEAVING_PLAY : keys)]);
        }
    }

    // A random click may reach the main menu's quit button; the run answers the question
    // itself, so that it ends only when its time is up.
    static void answerNoToQuitting()
    {
        auto* confirmExit = dynamic_cast<ConfirmExitWindow*>(ScreenHandOver::find(ConfirmExitWindow::NAME));
        if (confirmExit != nullptr && confirmExit->isVisible() && confirmExit->isAlwaysActive())
            confirmExit->noAction();
    }

    void readComic(double elapsed)
    {
        auto* comic = dynamic_cast<ComicWindow*>(ScreenHandOver::find(ComicWindow::NAME));
        if (comic == nullptr || !comic->isVisible() || !comic->isAlwaysActive() ||
            comic->getTransition() != nullptr) {
            comicPageShown = elapsed;
            return;
        }
        if (elapsed - comicPageShown < COMIC_PAGE_SECONDS)
            return;
        comicPageShown = elapsed;
        comic->buttonReleased(comic->getContinueButton());
    }

    void pushButton(KWindow* window, Uint32 type)
    {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(static_cast<KWindowSDL*>(window)->getSDLWindow());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
        buttonDown = type == SDL_MOUSEBUTTONDOWN;
    }

    static void pushKey(SDL_Scancode code)
    {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.scancode = code;
            event.key.keysym.sym = SDL_GetKeyFromScancode(code);
            SDL_PushEvent(&event);
        }
    }

    // The program's screens, topmost first, as the player sees them; the overlays that
    // never take the pointer are left out.
    static std::vector<soakchoice::Screen> shownScreens()
    {
        std::vector<soakchoice::Screen> screens;
        for (const DOZE::Window* window : DOZE::Manager::instance()->getRoot()->getChildren()) {
            if (window->getNeverContains())
                continue;
            screens.push_back({soakchoice::kindOf(window->getName()), window->isVisible(),
                               window->isAlwaysActive(), window->getTransition() == nullptr});
        }
        return screens;
    }

    static PlayLevelWindow* levelDialog()
    {
        auto* levelSelect = dynamic_cast<LevelSelect*>(ScreenHandOver::find(LevelSelect::NAME));
        return levelSelect != nullptr ? levelSelect->getPlayLevelWindow() : nullptr;
    }

    // The dialog's buttons that start the level; those shown for the level set.
    static std::vector<DOZE::TextButton*> startButtons(const PlayLevelWindow& dialog)
    {
        std::vector<DOZE::TextButton*> buttons;
        for (DOZE::TextButton* button :
             {dialog.getPlayButton(), dialog.getRestartButton(), dialog.getContinueButton()}) {
            if (button->isVisible())
                buttons.push_back(button);
        }
        return buttons;
    }

    // What a release of an open level's button does on the shown level selection: its
    // dialog comes in. The level and the dialog's button that starts it come from the draw
    // of the menu choice; pressPlay presses it once the dialog is in. While a level's dialog
    // is open, it takes the clicks: no level button can be released.
    void openLevelDialog()
    {
        auto* levelSelect = dynamic_cast<LevelSelect*>(ScreenHandOver::find(LevelSelect::NAME));
        if (levelSelect->getPlayLevelWindow()->isVisible())
            return;
        std::vector<const LevelButton*> open;
        for (const auto& level : levelSelect->getLevelButtons()) {
            if (level->button->isEnabled())
                open.push_back(level.get());
        }
        if (open.empty())
            return;
        const LevelButton& level = *open[levelDraw % open.size()];
        levelSelect->buttonReleased(level.button.get());
        const std::size_t buttons = startButtons(*levelSelect->getPlayLevelWindow()).size();
        startButton = levelDraw / open.size() % buttons;
        dialogLevel = level.name;
    }

    // A level chosen by the menu choice: its dialog opens once the level selection is the
    // screen on top; the choice is dropped when the level selection has settled otherwise
    // (under another screen, or over a level in play).
    void openChosenLevel()
    {
        if (!levelChosen)
            return;
        if (soakchoice::levelSelectionShown(shownScreens())) {
            levelChosen = false;
            openLevelDialog();
            return;
        }
        const DOZE::Window* levelSelect = ScreenHandOver::find(LevelSelect::NAME);
        if (levelSelect == nullptr || levelSelect->getTransition() == nullptr)
            levelChosen = false;
    }

    // The level's dialog opened by openLevelDialog, pressed once it has come in while the
    // level selection is still the screen on top; forgotten when it closes first (a click
    // beside it) or the level selection is no longer on top. True when it started the level.
    bool pressPlay()
    {
        if (dialogLevel.empty())
            return false;
        PlayLevelWindow* dialog = levelDialog();
        if (dialog == nullptr || !dialog->isVisible() || !dialog->isAlwaysActive() ||
            !soakchoice::levelSelectionShown(shownScreens())) {
            dialogLevel.clear();
            return false;
        }
        if (dialog->getTransition() != nullptr)
            return false;
        std::printf("soak: level %s\n", dialogLevel.c_str());
        ++levelsChosen;
        dialogLevel.clear();
        closeScreensUnder();
        dialog->buttonReleased(startButtons(*dialog)[startButton]);
        return true;
    }

    // The screens that menu choices brought in under the level selection, the main menu among
    // them, which a player's way to it would have left: else they stay shown over the level
    // once it starts.
    static void closeScreensUnder()
    {
        for (const char* name : SCREENS) {
            DOZE::Window* window = ScreenHandOver::find(name);
            if (window != nullptr && window->isVisible() &&
                window != ScreenHandOver::find(LevelSelect::NAME)) {
                std::printf("soak: closed %s\n", name);
                window->setVisible(false);
            }
        }
    }

    // Brings a screen in by name, or chooses a level: on the level selection when that is the
    // screen on top, else after bringing it in.
    void menuChoice(double secondsSinceLevelStart)
    {
        const soakchoice::Action action =
            soakchoice::choose(shownScreens(), roll(soakchoice::DRAWS), secondsSinceLevelStart);
        if (action == soakchoice::Action::KEEP_PLAYING)
            return;
        if (action == soakchoice::Action::OPEN_SCREEN) {
            openScreen(SCREENS[roll(static_cast<int>(sizeof SCREENS / sizeof SCREENS[0]))]);
            return;
        }
        levelDraw = random();
        levelChosen = true;
        if (action == soakchoice::Action::BRING_LEVEL_SELECTION)
            openScreen(LevelSelect::NAME);
    }

    void openScreen(const char* name)
    {
        DOZE::Window* window = ScreenHandOver::find(name);
        if (window == nullptr || window->getTransition() != nullptr)
            return;
        std::printf("soak: screen %s\n", name);
        ++screensChosen;
        if (auto* levelSelect = dynamic_cast<LevelSelect*>(window)) {
            levelSelect->setLevelType(roll(2));
            levelSelect->setNumPlayers(1 + roll(2));
            levelSelect->setTimeMode(roll(2));
            levelSelect->calculateScreenState();
            levelSelect->setNextLevelToLastAvailable();
        }
        FrontEndDialog::openWithSlide(*window, 0.25);
    }

    double duration;
    double warmUpTime;
    std::chrono::steady_clock::time_point start;
    std::mt19937 random;
    bool buttonDown = false;
    double nextSample = 0.0;
    bool warmedUp = false;
    SoakMemory::Process firstAfterWarmUp;
    SoakMemory::Process last;
    // When the comic's page on top was first seen so.
    double comicPageShown = 0.0;
    // When the last level was started.
    double levelStart = -soakchoice::PLAY_SECONDS;
    int samplesInPlay = 0;
    SoakMemory memory;
    HeapSteps heapSteps;
    int updates = 0;
    int levelsChosen = 0;
    int screensChosen = 0;
    // A level chosen and its draw; the level whose dialog is open, and which of the dialog's
    // buttons starts it.
    bool levelChosen = false;
    std::size_t levelDraw = 0;
    std::string dialogLevel;
    std::size_t startButton = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <seconds> [warm-up seconds] [seed]\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const double warmUp = argc > 2 ? std::atof(argv[2]) : 300.0;
    const unsigned long seed = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : DEFAULT_SEED;
    std::printf("soak: seed %lu\n", seed);
    programrun::requireDisplay();
    programrun::freshPreferences();
    Soak soak(seconds, warmUp, seed);
    const programrun::Result result = programrun::run([&](int update, KWindow* window) { soak.update(update, window); });
    if (result.exitCode != 0) {
        std::printf("soak: the program ended with status %d\n", result.exitCode);
        std::fflush(stdout);
        return 1;
    }
    return soak.verdict();
}
