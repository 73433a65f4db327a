// The profile dialogs on a real (virtual) display: a new player typed in the name-entry
// window, listed by the change-player window and removed with the delete-player window,
// driven by pushed keys and clicks. Screenshots of each step go to the screenshots folder
// of the build.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "KMiscTools.h"
#include "KWindow.h"
#include "KWindowSDL.h"
#include "changeplayerwindow.h"
#include "deleteplayerwindow.h"
#include "dozemanager.h"
#include "dozestringtable.h"
#include "dozetextbutton.h"
#include "dozetransition.h"
#include "enternamewindow.h"
#include "profiles.h"
#include "screentest.h"
#include "settingstestsupport.h"

namespace {

const char* const SCREENSHOTS = GOO_SETTINGS_SCREENSHOT_DIR;

KWindow* gameWindow()
{
    return DOZE::Manager::instance()->getWindow();
}

void frames(int count)
{
    for (int i = 0; i < count; ++i) {
        gameWindow()->processEvents();
        DOZE::Manager::instance()->update();
        DOZE::Manager::instance()->draw();
        gameWindow()->flipBackBuffer(false);
        SDL_Delay(16);
    }
}

// Draws one frame and writes it as a PNG.
void screenshot(const std::string& name)
{
    DOZE::Manager* const manager = DOZE::Manager::instance();
    gameWindow()->processEvents();
    manager->update();
    manager->draw();
    const int width = manager->getWidth();
    const int height = manager->getHeight();
    const screentest::Pixels pixels = screentest::readFrame(gameWindow(), width, height);
    gameWindow()->flipBackBuffer(false);
    std::filesystem::create_directories(SCREENSHOTS);
    const std::string path = std::string(SCREENSHOTS) + "/" + name + ".png";
    EXPECT_NE(stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3), 0) << path;
}

void pushKey(SDL_Scancode scancode, Uint32 type)
{
    screentest::pushKey(gameWindow(), scancode, type);
}

// Presses and releases each key in turn, a frame apart; an upper-case letter is typed with
// the left shift held.
void typeKeys(const std::string& keys)
{
    for (const char key : keys) {
        const bool upper = key >= 'A' && key <= 'Z';
        SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
        if (key >= 'a' && key <= 'z') {
            scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (key - 'a'));
        } else if (upper) {
            scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (key - 'A'));
        } else if (key >= '1' && key <= '9') {
            scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (key - '1'));
        } else if (key == '0') {
            scancode = SDL_SCANCODE_0;
        } else if (key == '\b') {
            scancode = SDL_SCANCODE_BACKSPACE;
        } else if (key == '\n') {
            scancode = SDL_SCANCODE_RETURN;
        } else if (key == ' ') {
            scancode = SDL_SCANCODE_SPACE;
        } else if (key == '\t') {
            scancode = SDL_SCANCODE_TAB;
        }
        ASSERT_NE(scancode, SDL_SCANCODE_UNKNOWN) << key;
        if (upper) {
            pushKey(SDL_SCANCODE_LSHIFT, SDL_KEYDOWN);
        }
        pushKey(scancode, SDL_KEYDOWN);
        pushKey(scancode, SDL_KEYUP);
        if (upper) {
            pushKey(SDL_SCANCODE_LSHIFT, SDL_KEYUP);
        }
        frames(1);
    }
}

// Clicks the middle of the window.
void click(const DOZE::Window& window)
{
    ASSERT_TRUE(screentest::click(gameWindow(), (window.getLeft() + window.getRight()) / 2,
                                  (window.getTop() + window.getBottom()) / 2, frames));
}

// The dialog's text button showing the string-table text of the key.
const DOZE::TextButton* textButton(const DOZE::Window& dialog, const std::string& key)
{
    const std::string label = DOZE::StringTable::instance()->getString(key);
    for (const DOZE::Window* child : dialog.getChildren()) {
        const auto* const button = dynamic_cast<const DOZE::TextButton*>(child);
        if (button && button->getText() == label) {
            return button;
        }
    }
    ADD_FAILURE() << "no button " << key;
    return nullptr;
}

int loadingMessagesDrawn = 0;

class ProfileWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screentest::requireDisplay();
        // The software renderer keeps Mesa out: the leak checker cannot attribute what an
        // unloaded GL driver leaves behind.
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        KMiscTools::initMiscTools();
        settingstest::clearPreferences();
        ScreenInfo::install(&screen);

        DOZE::Manager::createKWindow();
        DOZE::Manager* const manager = DOZE::Manager::instance();
        // As at start-up, the dialogs come after the window, so that their fonts and
        // pictures load into its renderer.
        changePlayer = std::make_unique<ChangePlayerWindow>();
        enterName = std::make_unique<EnterNameWindow>();
        deletePlayer = std::make_unique<DeletePlayerWindow>();
        mainMenu.setName("mainmenu");
        mainMenu.setVisible(false);
        for (DOZE::Window* window : std::initializer_list<DOZE::Window*>{
                 &mainMenu, changePlayer.get(), enterName.get(), deletePlayer.get()}) {
            manager->addWindow(window);
        }
        manager->initRun();
        ProfileDialog::setLoadingMessageDrawer([] { ++loadingMessagesDrawn; });

        Profiles* const profiles = Profiles::instance();
        profiles->addProfile("Al");
        profiles->setActiveProfile("Al");
        profiles->initUninitializedStores();
    }

    void TearDown() override
    {
        ProfileDialog::setLoadingMessageDrawer(nullptr);
        DOZE::Manager* const manager = DOZE::Manager::instance();
        for (DOZE::Window* window : std::initializer_list<DOZE::Window*>{
                 &mainMenu, changePlayer.get(), enterName.get(), deletePlayer.get()}) {
            manager->removeWindow(window);
        }
        DOZE::Manager::deleteInstance();
        settingstest::resetSettingsSingletons();
        ScreenInfo::install(nullptr);
    }

    // As the main menu opens it.
    void openChangePlayer()
    {
        changePlayer->loadPlayerButtons();
        changePlayer->setSelectedToActive();
        changePlayer->setAlwaysActive(true);
        changePlayer->setTransition(
            DOZE::Transition::create(DOZE::Transition::OPACITY_FADE_IN, 0.3));
        frames(30);
    }

    const FakeScreen screen{1920, 1080, {{800, 600, 32}}};
    DOZE::Window mainMenu;
    std::unique_ptr<ChangePlayerWindow> changePlayer;
    std::unique_ptr<EnterNameWindow> enterName;
    std::unique_ptr<DeletePlayerWindow> deletePlayer;
};

TEST_F(ProfileWindowsTest, TypedPlayerIsListedAndDeleted)
{
    openChangePlayer();
    ASSERT_TRUE(changePlayer->isVisible());
    EXPECT_EQ(changePlayer->getNumPlayerButtons(), 1);
    EXPECT_EQ(changePlayer->getSelectedName(), "Al");

    // New player: a taken name is refused, then a new one is typed and confirmed.
    click(*textButton(*changePlayer, "newplayer"));
    frames(30);
    ASSERT_TRUE(enterName->isVisible());
    EXPECT_EQ(enterName->getPlayerName(), "");
    typeKeys("Al\n");
    frames(3);
    EXPECT_TRUE(enterName->isNameTakenShown());
    EXPECT_EQ(Profiles::instance()->getProfileNames().size(), 1u);
    typeKeys("\b\bZed42");
    EXPECT_FALSE(enterName->isNameTakenShown());
    EXPECT_EQ(enterName->getPlayerName(), "Zed42");
    screenshot("enter_name");

    const int messagesBefore = loadingMessagesDrawn;
    typeKeys("\n");
    frames(30);
    EXPECT_GT(loadingMessagesDrawn, messagesBefore) << "the loading message comes first";
    EXPECT_EQ(Profiles::instance()->getProfileNames(), (std::vector<std::string>{"Al", "Zed42"}));
    EXPECT_FALSE(enterName->isVisible());
    EXPECT_EQ(changePlayer->getNumPlayerButtons(), 2);
    EXPECT_EQ(changePlayer->getSelectedName(), "Zed42");
    screenshot("change_player_listed");

    // Delete the new player.
    click(*textButton(*changePlayer, "deleteplayer"));
    frames(30);
    ASSERT_TRUE(deletePlayer->isVisible());
    EXPECT_EQ(deletePlayer->getPlayerName(), "Zed42");
    screenshot("delete_player");
    click(*textButton(*deletePlayer, "yes"));
    frames(30);
    EXPECT_EQ(Profiles::instance()->getProfileNames(), std::vector<std::string>{"Al"});
    EXPECT_FALSE(deletePlayer->isVisible());
    EXPECT_EQ(changePlayer->getNumPlayerButtons(), 1);
    EXPECT_EQ(changePlayer->getSelectedName(), "Al");
    screenshot("change_player_after_delete");

    // Ok makes the selection active, writes the list and goes to the main menu.
    click(*textButton(*changePlayer, "ok"));
    frames(40);
    EXPECT_TRUE(settingstest::fileExists(Profiles::instance()->getPathname()));
    EXPECT_EQ(Profiles::instance()->getActiveProfile(), "Al");
    EXPECT_FALSE(changePlayer->isVisible());
    EXPECT_TRUE(mainMenu.isVisible());
}

// The dialog's text button of the key, as its listener receives it.
DOZE::Button* pressable(const DOZE::Window& dialog, const std::string& key)
{
    return const_cast<DOZE::TextButton*>(textButton(dialog, key));
}

TEST_F(ProfileWindowsTest, NameRulesListSizeSelectionAndConfirmation)
{
    openChangePlayer();
    Profiles* const profiles = Profiles::instance();

    // Editing a name and keeping it is accepted and changes nothing.
    changePlayer->buttonReleased(pressable(*changePlayer, "editname"));
    frames(30);
    ASSERT_TRUE(enterName->isVisible());
    EXPECT_EQ(enterName->getPlayerName(), "Al");
    enterName->okAction();
    frames(30);
    EXPECT_FALSE(enterName->isNameTakenShown());
    EXPECT_FALSE(enterName->isVisible());
    EXPECT_EQ(profiles->getProfileNames(), std::vector<std::string>{"Al"});
    EXPECT_EQ(profiles->getActiveProfile(), "Al");

    // A new name whose files are left in the preferences folder is taken.
    for (const Profiles::FileKind kind : {Profiles::FILE_EATEN, Profiles::FILE_PROGRESS}) {
        settingstest::writeFile(Profiles::getFilePath("Ghost", kind), "<left/>");
    }
    changePlayer->buttonReleased(pressable(*changePlayer, "newplayer"));
    frames(30);
    enterName->setPlayerName("Ghost");
    enterName->okAction();
    frames(3);
    EXPECT_TRUE(enterName->isNameTakenShown());
    EXPECT_EQ(profiles->getProfileNames(), std::vector<std::string>{"Al"});
    enterName->cancelAction();
    frames(30);

    // The new-player button shows while fewer than seven profiles exist.
    const DOZE::TextButton* const newPlayer = textButton(*changePlayer, "newplayer");
    for (int count = 2; count <= 7; ++count) {
        profiles->addProfile("P" + std::to_string(count));
        changePlayer->loadPlayerButtons();
        EXPECT_EQ(changePlayer->getNumPlayerButtons(), count);
        EXPECT_EQ(newPlayer->isVisible(), count < 7) << count << " profiles";
    }

    // After a removal the selected place (not the name) stays when it still exists, else
    // the last button is selected.
    const struct {
        const char* selected;
        const char* removed;
        const char* selectedAfter;
    } removals[] = {{"P4", "P2", "P5"}, {"P7", "P7", "P6"}, {"Al", "P3", "Al"}};
    for (const auto& removal : removals) {
        SCOPED_TRACE(removal.removed);
        profiles->setActiveProfile(removal.selected);
        changePlayer->setSelectedToActive();
        ASSERT_EQ(changePlayer->getSelectedName(), removal.selected);
        profiles->removeProfile(removal.removed);
        changePlayer->loadPlayerButtons();
        EXPECT_EQ(changePlayer->getSelectedName(), removal.selectedAfter);
        EXPECT_TRUE(newPlayer->isVisible());
    }

    // Ok on the profile that is already active still writes the list and leaves.
    std::filesystem::remove(profiles->getPathname());
    profiles->setActiveProfile("Al");
    changePlayer->setSelectedToActive();
    changePlayer->buttonReleased(pressable(*changePlayer, "ok"));
    frames(40);
    EXPECT_TRUE(settingstest::fileExists(profiles->getPathname()));
    EXPECT_EQ(profiles->getActiveProfile(), "Al");
    EXPECT_TRUE(mainMenu.isVisible());
}

// Names typed with real keys: blanks at the ends are not part of the name, and a name of
// blanks (the tab key types nothing) cannot be confirmed, neither by ok nor by Return.
TEST_F(ProfileWindowsTest, NamesAreStoredWithoutTheBlanksAtTheirEnds)
{
    openChangePlayer();
    Profiles* const profiles = Profiles::instance();
    const struct {
        const char* typed;
        const char* stored; // null: the name cannot be confirmed
    } names[] = {
        {"   ", nullptr}, {"\t", nullptr},  {" \t ", nullptr},
        {"  Bo  ", "Bo"}, {"Cy ", "Cy"},   {" D e ", "D e"},
    };
    std::vector<std::string> expected{"Al"};
    for (const auto& name : names) {
        SCOPED_TRACE(std::string("\"") + name.typed + "\"");
        changePlayer->buttonReleased(pressable(*changePlayer, "newplayer"));
        frames(30);
        ASSERT_TRUE(enterName->isVisible());
        typeKeys(name.typed);
        frames(2);
        EXPECT_EQ(textButton(*enterName, "ok")->isVisible(), name.stored != nullptr);
        typeKeys("\n");
        frames(30);
        if (name.stored) {
            expected.push_back(name.stored);
            EXPECT_FALSE(enterName->isVisible());
            EXPECT_EQ(changePlayer->getSelectedName(), name.stored);
        } else {
            EXPECT_TRUE(enterName->isVisible()) << "Return confirms nothing";
            enterName->cancelAction();
            frames(30);
        }
        EXPECT_EQ(profiles->getProfileNames(), expected);
    }

    // A rename to blanks is refused as well; a rename with blanks around keeps the name only.
    changePlayer->buttonReleased(pressable(*changePlayer, "editname"));
    frames(30);
    ASSERT_TRUE(enterName->isVisible());
    EXPECT_EQ(enterName->getPlayerName(), "D e");
    typeKeys("\b\b\b  ");
    frames(2);
    EXPECT_FALSE(textButton(*enterName, "ok")->isVisible());
    typeKeys("\n");
    frames(30);
    EXPECT_TRUE(enterName->isVisible());
    typeKeys("Ed \n");
    frames(30);
    EXPECT_FALSE(enterName->isVisible());
    expected.back() = "Ed";
    EXPECT_EQ(profiles->getProfileNames(), expected);
    EXPECT_EQ(profiles->getActiveProfile(), "Ed");

    changePlayer->buttonReleased(pressable(*changePlayer, "ok"));
    frames(40);
    const std::string file = settingstest::readFile(profiles->getPathname());
    EXPECT_NE(file.find("name=\"Ed\""), std::string::npos) << file;
    EXPECT_EQ(file.find("name=\" "), std::string::npos) << file;
    EXPECT_EQ(file.find(" \""), std::string::npos) << file;
}

// The key's events pushed a frame apart, then the dialogs' transitions played out.
void pressKey(SDL_Scancode key, settingstest::KeyPresses presses)
{
    for (SDL_Event& event : settingstest::keyEvents(gameWindow(), key, presses)) {
        SDL_PushEvent(&event);
        frames(1);
    }
    frames(40);
}

// The preferences folder's files with their bytes.
std::map<std::string, std::string> preferenceBytes()
{
    std::map<std::string, std::string> bytes;
    for (const std::string& name : settingstest::preferenceFiles()) {
        bytes[name] = settingstest::readFile(settingstest::preferences() + name);
    }
    return bytes;
}

// Return and Escape in each profile dialog, with the key pressed once, twice or held: the
// new-player and rename dialogs close on Escape (cancel), Change Player goes on to the main
// menu on either key (its ok), and Delete player's question takes both keys as no: the
// player and the bytes of every file stay.
TEST_F(ProfileWindowsTest, ReturnAndEscapeAnswerEveryProfileDialog)
{
    using settingstest::KeyPresses;
    Profiles* const profiles = Profiles::instance();
    // Zed is active and in the written profile list; the dialogs ask about Zed.
    profiles->addProfile("Zed");
    profiles->setActiveProfile("Zed");
    profiles->initUninitializedStores();
    profiles->writeXML();
    const std::vector<std::string> names = profiles->getProfileNames();
    const std::map<std::string, std::string> files = preferenceBytes();

    const struct {
        const char* name;
        // The change-player button that opens the dialog (empty: Change Player itself).
        const char* opener;
        SDL_Scancode key;
        KeyPresses presses;
    } cases[] = {
        {"new player", "newplayer", SDL_SCANCODE_ESCAPE, KeyPresses::ONCE},
        {"rename", "editname", SDL_SCANCODE_ESCAPE, KeyPresses::ONCE},
        {"delete player", "deleteplayer", SDL_SCANCODE_ESCAPE, KeyPresses::ONCE},
        {"delete player", "deleteplayer", SDL_SCANCODE_RETURN, KeyPresses::ONCE},
        {"delete player", "deleteplayer", SDL_SCANCODE_RETURN, KeyPresses::TWICE},
        {"delete player", "deleteplayer", SDL_SCANCODE_RETURN, KeyPresses::HELD},
        {"change player", "", SDL_SCANCODE_RETURN, KeyPresses::ONCE},
        {"change player", "", SDL_SCANCODE_ESCAPE, KeyPresses::ONCE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + SDL_GetScancodeName(c.key) + " " +
                     settingstest::keyPressesName(c.presses));
        openChangePlayer();
        ASSERT_EQ(changePlayer->getSelectedName(), "Zed");
        DOZE::Window* dialog = changePlayer.get();
        if (*c.opener != '\0') {
            changePlayer->buttonReleased(pressable(*changePlayer, c.opener));
            frames(30);
            dialog = std::string(c.opener) == "deleteplayer"
                         ? static_cast<DOZE::Window*>(deletePlayer.get())
                         : static_cast<DOZE::Window*>(enterName.get());
            ASSERT_TRUE(dialog->isVisible());
            // A name typed, which Escape drops.
            if (dialog == enterName.get()) {
                typeKeys("Bo");
            }
        }
        pressKey(c.key, c.presses);
        EXPECT_FALSE(dialog->isVisible()) << "the key does not answer the dialog";
        EXPECT_EQ(profiles->getProfileNames(), names);
        EXPECT_EQ(preferenceBytes(), files);
        if (dialog == changePlayer.get()) {
            EXPECT_TRUE(mainMenu.isVisible()) << "Change Player's ok is not answered";
        }
        mainMenu.setVisible(false);
        mainMenu.setAlwaysActive(false);
    }
}

} // namespace
