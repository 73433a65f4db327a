/*
 * Keeps one table row per top-level screen: its log name, its window name and its built-in
 * builder. It also keeps the replaceable hooks that start-up and shutdown consult: a maker per
 * screen, deleters for the late singletons, the editors maker and the after-shutdown step. Each
 * hook lives in a function-local static, so it exists on first use whatever the order of static
 * initialisation. Each hook stays empty until set, and an empty hook means the default: the
 * built-in screen, no deleter, no editors, or nothing after shutdown.
 */
#include "topwindows.h"

#include "changeplayerwindow.h"
#include "comicwindow.h"
#include "confirmexitwindow.h"
#include "creditswindow.h"
#include "controlswindow.h"
#include "deleteplayerwindow.h"
#include "displayconfirmwindow.h"
#include "displaywindow.h"
#include "entitygallery.h"
#include "failurewindow.h"
#include "gamepaused.h"
#include "gamewindow.h"
#include "enternamewindow.h"
#include "levelloadingwindow.h"
#include "levelselect.h"
#include "logoscreens.h"
#include "mainmenu.h"
#include "modeselectwindow.h"
#include "optionswindow.h"
#include "soundwindow.h"
#include "splashadwindow.h"
#include "victorywindow.h"

#include <array>
#include <cassert>

namespace {

// Instantiated once per screen class, so each row can hold a plain function pointer that
// constructs that class.
template <class W>
std::unique_ptr<DOZE::Window> build()
{
    return std::make_unique<W>();
}

// The fields follow the order of the braces in ROWS. builtIn is used only when no maker has been
// set for the screen.
struct TopWindowRow {
    TopWindow screen;
    const char* logName;
    const char* windowName;
    std::unique_ptr<DOZE::Window> (*builtIn)();
};

// One row per screen, in the order of TopWindow.
const TopWindowRow ROWS[NUM_TOP_WINDOWS] = {
    {TopWindow::LogoScreens,          "LogoScreen",           "logoscreens",          build<LogoScreens>},
    {TopWindow::MainMenu,             "MainMenu",             "mainmenu",             build<MainMenu>},
    {TopWindow::GameWindow,           "GameWindow",           "gamewindow",           build<GameWindow>},
    {TopWindow::ModeSelect,           "ModeSelect",           "modeselectwindow",     build<ModeSelectWindow>},
    {TopWindow::LevelSelect,          "LevelSelect",          "levelselect",          build<LevelSelect>},
    {TopWindow::LevelLoadingWindow,   "LevelLoadingWindow",   "levelloadingwindow",   build<LevelLoadingWindow>},
    {TopWindow::GamePaused,           "GamePaused",           "gamepaused",           build<GamePaused>},
    {TopWindow::SplashAdWindow,       "SplashAdWindow",       "splashad",             build<SplashAdWindow>},
    {TopWindow::ComicWindow,          "ComicWindow",          "comicwindow",          build<ComicWindow>},
    {TopWindow::CreditsWindow,        "CreditsWindow",        "creditswindow",        build<CreditsWindow>},
    {TopWindow::VictoryWindow,        "VictoryWindow",        "victorywindow",        build<VictoryWindow>},
    {TopWindow::FailureWindow,        "FailureWindow",        "failurewindow",        build<FailureWindow>},
    {TopWindow::EntityGallery,        "EntityGallery",        "entitygallery",        build<EntityGallery>},
    {TopWindow::OptionsWindow,        "OptionsWindow",        "optionswindow",        build<OptionsWindow>},
    {TopWindow::DisplayWindow,        "DisplayWindow",        "displaywindow",        build<DisplayWindow>},
    {TopWindow::SoundWindow,          "SoundWindow",          "soundwindow",          build<SoundWindow>},
    {TopWindow::ControlsWindow,       "ControlsWindow",       "controlswindow",       build<ControlsWindow>},
    {TopWindow::DisplayConfirmWindow, "DisplayConfirmWindow", "displayconfirmwindow", build<DisplayConfirmWindow>},
    {TopWindow::EnterNameWindow,      "EnterNameWindow",      "enternamewindow",      build<EnterNameWindow>},
    {TopWindow::ChangePlayerWindow,   "ChangePlayerWindow",   "changeplayerwindow",   build<ChangePlayerWindow>},
    {TopWindow::DeletePlayerWindow,   "DeletePlayerWindow",   "deleteplayerwindow",   build<DeletePlayerWindow>},
    {TopWindow::ConfirmExitWindow,    "ConfirmExitWindow",    "confirmexitwindow",    build<ConfirmExitWindow>},
};

// Indexes ROWS by the enum's value, so ROWS must stay in TopWindow's order. If two rows were
// swapped, row(MainMenu) would find the GameWindow row, and the assert stops that when asserts are
// enabled.
const TopWindowRow& row(TopWindow screen)
{
    const TopWindowRow& found = ROWS[static_cast<int>(screen)];
    assert(found.screen == screen);
    return found;
}

// One std::function per screen, indexed by the enum value; all are empty until setMaker fills
// them.
std::array<ScreenMaker, NUM_TOP_WINDOWS>& setMakers()
{
    static std::array<ScreenMaker, NUM_TOP_WINDOWS> makers;
    return makers;
}

// Must equal the number of LateSingleton values, because those values index the array of deleters.
constexpr int NUM_LATE_SINGLETONS = 2;

std::array<std::function<void()>, NUM_LATE_SINGLETONS>& deleters()
{
    static std::array<std::function<void()>, NUM_LATE_SINGLETONS> set;
    return set;
}

TopWindows::EditorsMaker& editorsMaker()
{
    static TopWindows::EditorsMaker maker;
    return maker;
}

std::function<void()>& afterShutdown()
{
    static std::function<void()> step;
    return step;
}

} // namespace

namespace TopWindows {

const char* logName(TopWindow screen) { return row(screen).logName; }

const char* windowName(TopWindow screen) { return row(screen).windowName; }

void setMaker(TopWindow screen, ScreenMaker maker)
{
    // Moving in an empty function clears the slot, so make falls back to the table's built-in
    // builder.
    setMakers()[static_cast<std::size_t>(screen)] = std::move(maker);
}

std::unique_ptr<DOZE::Window> make(TopWindow screen)
{
    const ScreenMaker& maker = setMakers()[static_cast<std::size_t>(screen)];
    // A maker that has been set takes precedence over the table's built-in builder.
    if (maker)
        return maker();
    return row(screen).builtIn();
}

void setDeleter(LateSingleton singleton, std::function<void()> deleter)
{
    deleters()[static_cast<std::size_t>(singleton)] = std::move(deleter);
}

void deleteSingleton(LateSingleton singleton)
{
    const std::function<void()>& deleter = deleters()[static_cast<std::size_t>(singleton)];
    // If the singleton's owner never registered a deleter, this call does nothing.
    if (deleter)
        deleter();
}

void setEditorsMaker(EditorsMaker maker) { editorsMaker() = std::move(maker); }

std::vector<std::unique_ptr<DOZE::Window>> makeEditors()
{
    // With no maker set the list is empty, so start-up creates no editors.
    if (!editorsMaker())
        return {};
    return editorsMaker()();
}

void setAfterShutdown(std::function<void()> step) { afterShutdown() = std::move(step); }

void runAfterShutdown()
{
    // With no step set, nothing runs.
    if (afterShutdown())
        afterShutdown()();
}

} // namespace TopWindows
