/*
 * Keeps the player's options for the Options singleton and stores them in "options.xml" in the
 * preferences folder. The constructor sets defaults that depend on the desktop and the device,
 * reads the file over them, checks the display mode against what the displays offer, and writes
 * the file back at once. Reading and writing both go through the SAVED_KEYS table, whose member
 * pointers tell readKey and writeKey which field each attribute feeds and which it is saved from.
 * The remaining methods answer screen-size classes, map control-method names to numbers and step
 * through the preferences files whose names begin with this install's hash.
 */
#include "options.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <variant>

#include "debugfile.h"
#include "displaymodes.h"
#include "dozehash.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozepathnames.h"
#include "dozestringtable.h"
#include "dozexmldocument.h"
#include "KPTK.h"
#include "screeninfo.h"
#include "settingsfile.h"

// Mirrors pinstance for code that reads the global; instance() sets it and deleteInstance() clears
// it with the singleton.
Options* g_options = nullptr;
Options* Options::pinstance = nullptr;
Options::PlayerCountQuery Options::playerCountQuery = nullptr;
// Registered under the query's name with a check that reports whether a player-count query has
// been installed.
const DOZE::ServiceSlots::Entry Options::playerCountSlot("Options::PlayerCountQuery", [] {
    return playerCountQuery != nullptr;
});

namespace {

// Hashed into installHash by the constructor; that hash names this install's files in the
// preferences folder and is written as "lih".
const char* const INSTALL_HASH_SEED = "bramblegamesinstall";

// Indexed by control-method number, so the order must match the CONTROL_ constants;
// "accelerometer" is also what unknown names and numbers map to.
const char* const CONTROL_METHOD_NAMES[Options::NUM_CONTROL_METHODS] = {
    "mousekeyboard", "accelerometer", "touch",  "joystick", "physicaljoystick",
    "thrust",        "slide",         "trackpad", "none",
};

// Input devices of the player's goo controller, by number.
const char* const INPUT_DEVICE_NAMES[] = {"all", "mouse", "arrows", "asdf", "keyboard"};

// Numbers outside the table give an empty name, e.g. 5 or -1.
std::string inputDeviceName(int device)
{
    const int count = static_cast<int>(sizeof INPUT_DEVICE_NAMES / sizeof INPUT_DEVICE_NAMES[0]);
    return device >= 0 && device < count ? INPUT_DEVICE_NAMES[device] : "";
}

// Tilt and on-screen joystick defaults, by whether the device is a tablet.
struct DeviceControlDefaults {
    double tiltCalibrationAngle;
    double tiltSensitivity;
    double joystickSize;
};
// Each set is applied by setControlDefaultsByDevice, both in the constructor and when the options
// are reset to defaults.
const DeviceControlDefaults TABLET_CONTROL_DEFAULTS = {30.0, 0.2, 0.375};
const DeviceControlDefaults OTHER_CONTROL_DEFAULTS = {35.0, 0.271, 0.34};

// Readers of values that a damaged or edited file could make absurd: such a value is logged
// and the field keeps what it held.
void readFiniteDouble(const DOZE::XmlElement& element, const char* name, double& value,
                      const std::string& path)
{
    // Starting from the field's own value means a missing attribute or a failed query leaves the
    // field exactly as it was.
    double read = value;
    if (element.queryDoubleAttribute(name, read) != 0) {
        return;
    }
    if (!std::isfinite(read)) {
        DebugFile::instance()->writeFormat("%s: \"%s\" is not a finite number, keeping %f",
                                           path.c_str(), name, value);
        return;
    }
    value = read;
}

void readVolume(const DOZE::XmlElement& element, const char* name, double& value,
                const std::string& path)
{
    double read = value;
    if (element.queryDoubleAttribute(name, read) != 0) {
        return;
    }
    // Written as a negated range test so that NaN, for which every comparison is false, is
    // rejected along with values outside 0..1.
    if (!(read >= 0.0 && read <= 1.0)) {
        DebugFile::instance()->writeFormat("%s: \"%s\" is outside 0..1, keeping %f", path.c_str(),
                                           name, value);
        return;
    }
    value = read;
}

void readCount(const DOZE::XmlElement& element, const char* name, int& value,
               const std::string& path)
{
    int read = value;
    if (element.queryIntAttribute(name, read) != 0) {
        return;
    }
    // Zero is accepted; only negative counts are refused, e.g. a numruns of -3 keeps the previous
    // count.
    if (read < 0) {
        DebugFile::instance()->writeFormat("%s: \"%s\" is negative, keeping %d", path.c_str(), name,
                                           value);
        return;
    }
    value = read;
}

// The first child of that name, invalid when there is none.
DOZE::XmlElement firstChild(DOZE::XmlElement& parent, const char* name)
{
    // Resetting before and after makes the lookup start at the first child and leaves the parent's
    // child iteration fresh for the next lookup.
    parent.resetIterateChildren();
    DOZE::XmlElement child = parent.iterateChildren(name);
    parent.resetIterateChildren();
    return child;
}

} // namespace

// The first call builds the options, which reads and rewrites the file, and publishes them through
// g_options as well.
Options* Options::instance()
{
    if (!pinstance) {
        pinstance = new Options();
        g_options = pinstance;
    }
    return pinstance;
}

void Options::deleteInstance()
{
    delete pinstance;
    pinstance = nullptr;
    g_options = nullptr;
}

void Options::setPlayerCountQuery(PlayerCountQuery query)
{
    playerCountQuery = query;
}

Options::Options()
{
    const ScreenInfo& screen = ScreenInfo::current();
    desktopWidth = screen.getDesktopWidth();
    desktopHeight = screen.getDesktopHeight();

    // Defaults are set and copied to the saved mode before the file is read, so every key the file
    // lacks keeps a sensible value.
    setDefaultResolution();
    copyCurrentModeToSaved();

    // Written as "lih" while the read goes into lastInstallHash, so after loading the two differ
    // when the file was written by another install.
    installHash = DOZE::stringHashDigits(INSTALL_HASH_SEED, installHashDigits);
    setControlDefaultsByDevice();

    const bool fileLoaded = readXML();
    DisplayModes* const modes = DisplayModes::instance();
    // Whatever mode the file gave, or the defaults, is checked against what the displays can show
    // before the window opens.
    if (!modes->isValidResolution(width, height, depth, windowed)) {
        KPTK::logMessage("failed resolution, setting to default");
        // Kept aside because setDefaultResolution always clears windowed.
        const bool wantedWindow = windowed;
        setDefaultResolution();
        // The player's choice of a window outlives a size that no longer fits.
        if (wantedWindow && modes->isValidResolution(width, height, -1, true))
            windowed = true;
        // The saved mode stays the player's until a display offers it; one that no display
        // could offer is replaced.
        const bool couldBeOffered = (saveDepth == 32 || saveDepth == 16) &&
                                    DisplayModes::validDisplayResolution(
                                        saveWidth, saveHeight, false, desktopWidth, desktopHeight);
        if (!couldBeOffered)
            copyCurrentModeToSaved();
    }
    modes->addRunningSize(width, height, depth);
    // The play field fills the screen until a level sets it; taken after the file so that
    // it matches the mode the window opens with.
    gameWidth = width;
    gameHeight = height;
    // Saturating, so a very long-lived file stops at the largest count instead of wrapping to a
    // negative one.
    numRuns = DOZE::addSaturated(numRuns, 1);
    // A first start is always full screen.
    if (!fileLoaded) {
        windowed = false;
    }
    // Writing at once stores the corrected mode, the new run count and any keys the file lacked.
    writeXML();
}

void Options::addNumThreeFingerTapPauses()
{
    numThreeFingerTapPauses = DOZE::addSaturated(numThreeFingerTapPauses, 1);
}

void Options::increaseNumLevelsPlayed()
{
    numLevelsPlayed = DOZE::addSaturated(numLevelsPlayed, 1);
}

std::string Options::getPathname() const
{
    // filename is appended directly, so the preferences path is expected to end with a separator.
    return DOZE::Pathnames::instance()->getPreferences() + filename;
}

// The keys of "options.xml" in the order they are written: attributes of the root in their
// order, the child elements in the order of their first key.
//
// A key reads into one member and saves from one member: the display mode is read as the
// current mode and saved from the saved mode, and the split-screen choice likewise. The
// defaults are the members' own (some depend on the device and the display).
struct Options::SavedKey {
    // Chooses how readKey checks a value and how writeKey formats it; only the int and double
    // fields look at it.
    enum Check {
        PLAIN,
        COUNT,          // an int that may not be negative
        FINITE,         // a double that must be finite
        VOLUME,         // a double in 0..1
        CONTROL_METHOD, // a name of CONTROL_METHOD_NAMES, stored as its index
        // As CONTROL_METHOD, but "accelerometer" (also what an unknown name gives) is read
        // as mouse and keyboard.
        CHOSEN_CONTROL_METHOD,
        INPUT_DEVICE, // a name of INPUT_DEVICE_NAMES; saved only, never read back
    };
    template <class T>
    struct Field {
        // read is the member a loaded value goes into and write the member that is saved; the
        // one-member form of field() uses the same member for both.
        T Options::*read;
        T Options::*write;
    };
    using AnyField = std::variant<Field<bool>, Field<int>, Field<double>, Field<std::string>>;

    // Keys of one element must stand together in SAVED_KEYS: writeXML opens a new child whenever
    // the element name changes, so a name that came back after another would be written as a
    // second child, and readXML reads only the first.
    const char* element; // null for an attribute of the root
    const char* name;
    Check check;
    AnyField field;
};

namespace {

// Written as true; files without it never decide the display mode.
const char* const VERSION_KEY = "ver13";

template <class T>
Options::SavedKey::AnyField field(T Options::*member)
{
    return Options::SavedKey::Field<T>{member, member};
}

template <class T>
Options::SavedKey::AnyField field(T Options::*read, T Options::*write)
{
    return Options::SavedKey::Field<T>{read, write};
}

} // namespace

// clang-format off
const Options::SavedKey Options::SAVED_KEYS[] = {
    // element               key                      check
    {nullptr,                "lih",                   SavedKey::PLAIN,
     field(&Options::lastInstallHash, &Options::installHash)},
    // Display mode
    {"display",              "width",                 SavedKey::PLAIN,
     field(&Options::width, &Options::saveWidth)},
    {"display",              "height",                SavedKey::PLAIN,
     field(&Options::height, &Options::saveHeight)},
    {"display",              "depth",                 SavedKey::PLAIN,
     field(&Options::depth, &Options::saveDepth)},
    {"display",              "vsync",                 SavedKey::PLAIN,
     field(&Options::vsync, &Options::saveVSync)},
    {"display",              "windowed",              SavedKey::PLAIN,
     field(&Options::windowed, &Options::saveWindowed)},
    {"display",              "splitscreen",           SavedKey::PLAIN,
     field(&Options::splitScreen, &Options::saveSplitScreen)},
    {"display",              "splitscreenhorizontal", SavedKey::PLAIN,
     field(&Options::splitScreenHorizontal, &Options::saveSplitScreenHorizontal)},
    {"display",              "numruns",               SavedKey::COUNT,
     field(&Options::numRuns)},
    {"display",              "numthreefing",          SavedKey::COUNT,
     field(&Options::numThreeFingerTapPauses)},
    // Mouse and joystick
    {"control",              "sensitivity",           SavedKey::FINITE,
     field(&Options::mouseSensitivity)},
    {"control",              "joystickonnew2",        SavedKey::PLAIN,
     field(&Options::joystickOn)},
    // Counters, devices and switches
    {nullptr,                "numlevelsplayed",       SavedKey::COUNT,
     field(&Options::numLevelsPlayed)},
    {nullptr,                "probablytablet",        SavedKey::PLAIN,
     field(&Options::probablyTablet)},
    {nullptr,                "twoplayergoo1control",  SavedKey::INPUT_DEVICE,
     field(&Options::twoPlayerGoo1Control)},
    {nullptr,                "twoplayergoo2control",  SavedKey::INPUT_DEVICE,
     field(&Options::twoPlayerGoo2Control)},
    {nullptr,                "highdetail",            SavedKey::PLAIN,
     field(&Options::highDetail)},
    {nullptr,                "customcursor",          SavedKey::PLAIN,
     field(&Options::customCursor)},
    {nullptr,                "playedcredits",         SavedKey::PLAIN,
     field(&Options::playedCredits)},
    // Volumes
    {"sound",                "musicvolume",           SavedKey::VOLUME,
     field(&Options::musicVolume)},
    {"sound",                "effectvolume",          SavedKey::VOLUME,
     field(&Options::soundEffectVolume)},
    // Control methods
    {"controlmethod",        "type",                  SavedKey::CHOSEN_CONTROL_METHOD,
     field(&Options::controlMethod)},
    {"defaultcontrolmethod", "type",                  SavedKey::CONTROL_METHOD,
     field(&Options::defaultControlMethod)},
    // Tilt and on-screen joystick
    {"tilt",                 "calangle",              SavedKey::FINITE,
     field(&Options::tiltCalibrationAngle)},
    {"tilt",                 "sens",                  SavedKey::FINITE,
     field(&Options::tiltSensitivity)},
    {"controljoystick",      "floating",              SavedKey::PLAIN,
     field(&Options::joystickFloating)},
    {"controljoystick",      "joysticksize",          SavedKey::FINITE,
     field(&Options::joystickSize)},
    // Online services
    {"online",               "scoreserver",           SavedKey::PLAIN,
     field(&Options::scoreServerAddress)},
    {"online",               "adserver",              SavedKey::PLAIN,
     field(&Options::adServerAddress)},
    {"online",               "account",               SavedKey::PLAIN,
     field(&Options::onlineAccount)},
    {"online",               "accesscode",            SavedKey::PLAIN,
     field(&Options::onlineAccessCode)},
    {"online",               "connecttimeoutms",      SavedKey::COUNT,
     field(&Options::onlineConnectTimeoutMs)},
    {"online",               "timeoutms",             SavedKey::COUNT,
     field(&Options::onlineTimeoutMs)},
    {"online",               "scriptwaitms",          SavedKey::COUNT,
     field(&Options::onlineScriptWaitMs)},
};
// clang-format on

namespace {

void readKey(Options& options, const Options::SavedKey& key, const DOZE::XmlElement& element,
             const std::string& path)
{
    using Key = Options::SavedKey;
    // Dispatches on the type held by the variant, so one table serves bool, int, double and string
    // fields.
    if (const auto* flag = std::get_if<Key::Field<bool>>(&key.field)) {
        element.queryBoolAttribute(key.name, options.*flag->read);
    } else if (const auto* text = std::get_if<Key::Field<std::string>>(&key.field)) {
        element.queryStringAttribute(key.name, options.*text->read);
    } else if (const auto* number = std::get_if<Key::Field<double>>(&key.field)) {
        if (key.check == Key::VOLUME)
            readVolume(element, key.name, options.*number->read, path);
        else
            readFiniteDouble(element, key.name, options.*number->read, path);
    } else if (const auto* whole = std::get_if<Key::Field<int>>(&key.field)) {
        int& value = options.*whole->read;
        std::string name;
        switch (key.check) {
        case Key::COUNT:
            readCount(element, key.name, value, path);
            break;
        case Key::CONTROL_METHOD:
        case Key::CHOSEN_CONTROL_METHOD:
            element.queryStringAttribute(key.name, name);
            // These keys always overwrite the field, even when the attribute is absent; an unknown
            // name gives accelerometer, which the chosen method then reads as mouse and keyboard,
            // e.g. "tilt" gives CONTROL_MOUSE_KEYBOARD.
            value = Options::controlMethodStringToInt(name);
            if (key.check == Key::CHOSEN_CONTROL_METHOD && value == Options::CONTROL_ACCELEROMETER)
                value = Options::CONTROL_MOUSE_KEYBOARD;
            break;
        // The two-player goo controls are written for reference only; their fields keep whatever
        // they held.
        case Key::INPUT_DEVICE:
            break;
        default:
            // Plain ints such as the display width and height are taken as they are; the
            // constructor checks the mode afterwards.
            element.queryIntAttribute(key.name, value);
            break;
        }
    }
}

void writeKey(const Options& options, const Options::SavedKey& key, DOZE::XmlElement& element)
{
    using Key = Options::SavedKey;
    if (const auto* flag = std::get_if<Key::Field<bool>>(&key.field)) {
        element.setBoolAttribute(key.name, options.*flag->write);
    } else if (const auto* text = std::get_if<Key::Field<std::string>>(&key.field)) {
        element.setAttribute(key.name, options.*text->write);
    } else if (const auto* number = std::get_if<Key::Field<double>>(&key.field)) {
        element.setDoubleAttribute(key.name, options.*number->write);
    } else if (const auto* whole = std::get_if<Key::Field<int>>(&key.field)) {
        // Always taken from the write member, so display keys save the saved mode, not the mode of
        // this run.
        const int value = options.*whole->write;
        switch (key.check) {
        case Key::CONTROL_METHOD:
        case Key::CHOSEN_CONTROL_METHOD:
            element.setAttribute(key.name, Options::controlMethodIntToString(value));
            break;
        case Key::INPUT_DEVICE:
            element.setAttribute(key.name, inputDeviceName(value));
            break;
        default:
            element.setAttribute(key.name, value);
            break;
        }
    }
}

} // namespace

bool Options::readXML()
{
    const std::string path = getPathname();
    DOZE::XmlDocument document;
    // Only a missing or unreadable file, or a damaged one without a root, counts as not loaded; a
    // damaged file with a root is read for whatever keys it still holds.
    const SettingsFileState state = loadSettingsFile(document, path);
    DOZE::XmlElement root = document.getRoot();
    if (state == SettingsFileState::MISSING || state == SettingsFileState::UNREADABLE ||
        (state == SettingsFileState::DAMAGED && !root.isValid())) {
        return false;
    }
    // Any other state without a root counts as loaded but reads nothing, so the defaults stay and
    // a first start does not force full screen.
    if (!root.isValid()) {
        return true;
    }

    bool version13 = false;
    // A file without the version key leaves version13 false.
    root.queryBoolAttribute(VERSION_KEY, version13);
    for (const SavedKey& key : SAVED_KEYS) {
        // A missing element skips all its keys, which keep their defaults.
        const DOZE::XmlElement element = key.element ? firstChild(root, key.element) : root;
        if (element.isValid()) {
            readKey(*this, key, element, path);
        }
    }
    // What the file holds is the mode of this run and the one saved for the next.
    if (firstChild(root, "display").isValid()) {
        copyCurrentModeToSaved();
        saveSplitScreen = splitScreen;
        saveSplitScreenHorizontal = splitScreenHorizontal;
    }

    // Files older than version 1.3 never decide the display mode.
    if (!version13) {
        joystickOn = true;
        setDefaultResolution();
        copyCurrentModeToSaved();
    }
    return true;
}

void Options::writeXML()
{
    DOZE::XmlElement root("options");
    // Always marks the file as version 1.3, so the next start takes its display mode.
    root.setBoolAttribute(VERSION_KEY, true);
    std::vector<DOZE::XmlElement> children;
    for (const SavedKey& key : SAVED_KEYS) {
        // Root attributes are written straight onto the root and do not break a run of child keys.
        if (key.element == nullptr) {
            writeKey(*this, key, root);
            continue;
        }
        // Opens a new child on each change of element name: "display" keys fill one child, then
        // "control" starts the next.
        if (children.empty() || children.back().getName() != key.element) {
            children.emplace_back(key.element);
        }
        writeKey(*this, key, children.back());
    }
    for (DOZE::XmlElement& child : children) {
        // Children follow the root's attributes in the order of their first key in SAVED_KEYS.
        root.insertEndChild(child);
    }
    saveSettingsFile(root, getPathname());
}

bool Options::tryFullScreenSize(int tryWidth, int tryHeight)
{
    // Only a size of the full-screen list: isValidResolution would take any size a window could.
    const std::vector<BrambleDisplayMode>& modes = DisplayModes::instance()->getFullScreenModes();
    // 32-bit is preferred; the mode changes only on success, so a failed try leaves width, height
    // and depth as they were.
    for (const int tryDepth : {32, 16}) {
        if (DisplayModes::isValidResolution(tryWidth, tryHeight, tryDepth, modes)) {
            width = tryWidth;
            height = tryHeight;
            depth = tryDepth;
            return true;
        }
    }
    return false;
}

void Options::setDefaultResolution()
{
    DisplayModes::instance();
    vsync = false;
    windowed = false;

    // On these desktop sizes the desktop size itself is tried first, as a full-screen mode.
    const bool desktopIsKnownLaptopSize = (desktopWidth == 1280 && desktopHeight == 800) ||
                                          (desktopWidth == 1440 && desktopHeight == 900) ||
                                          (desktopWidth == 1366 && desktopHeight == 768);
    bool found = desktopIsKnownLaptopSize && tryFullScreenSize(desktopWidth, desktopHeight);
    // A ratio of at least 1.6 counts as wide, e.g. 1920x1200 is 1.6 and wide, 1280x1024 is 1.25
    // and not; a zero height is never wide, which also keeps the division safe.
    const bool desktopIsWide =
        desktopHeight > 0 && static_cast<double>(desktopWidth) / desktopHeight >= 1.6;
    if (!found && desktopIsWide) {
        found = tryFullScreenSize(1920, 1080) || tryFullScreenSize(1366, 768);
    }
    if (!found) {
        found = tryFullScreenSize(1024, 768) || tryFullScreenSize(800, 600) ||
                tryFullScreenSize(1366, 768);
    }
    // When no listed size is offered, the full-screen mode closest to the desktop is taken.
    if (!found)
        takeNearestFullScreenSize(desktopWidth, desktopHeight);
}

void Options::takeNearestFullScreenSize(int nearWidth, int nearHeight)
{
    const std::vector<BrambleDisplayMode>& modes = DisplayModes::instance()->getFullScreenModes();
    const auto distance = [&](const BrambleDisplayMode& mode) {
        // Distance is the sum of width and height differences: 1280x720 against 1366x768 is 86 +
        // 48 = 134; min_element keeps the first of equal distances.
        return std::abs(mode.width - nearWidth) + std::abs(mode.height - nearHeight);
    };
    // The list is never empty.
    const BrambleDisplayMode& nearest = *std::min_element(
        modes.begin(), modes.end(), [&](const BrambleDisplayMode& a, const BrambleDisplayMode& b) {
            return distance(a) < distance(b);
        });
    width = nearest.width;
    height = nearest.height;
    // 32-bit when that mode offers it, else 16-bit.
    depth = nearest.has32Bit ? 32 : 16;
}

void Options::copyCurrentModeToSaved()
{
    saveWidth = width;
    saveHeight = height;
    saveDepth = depth;
    saveVSync = vsync;
    saveWindowed = windowed;
}

void Options::setControlDefaultsByDevice()
{
    const DeviceControlDefaults& defaults =
        DOZE::Manager::isIPad ? TABLET_CONTROL_DEFAULTS : OTHER_CONTROL_DEFAULTS;
    tiltCalibrationAngle = defaults.tiltCalibrationAngle;
    tiltSensitivity = defaults.tiltSensitivity;
    joystickSize = defaults.joystickSize;
}

void Options::setDefaultOptions()
{
    joystickOn = true;
    // A default of CONTROL_NONE would leave no control, so mouse and keyboard is taken instead.
    controlMethod = defaultControlMethod == CONTROL_NONE ? CONTROL_MOUSE_KEYBOARD
                                                         : defaultControlMethod;
    setControlDefaultsByDevice();
    joystickFloating = false;
}

int Options::controlMethodStringToInt(const std::string& name)
{
    for (int method = 0; method < NUM_CONTROL_METHODS; ++method) {
        if (name == CONTROL_METHOD_NAMES[method]) {
            return method;
        }
    }
    // Unknown names, including misspellings, fall back to the accelerometer number.
    return CONTROL_ACCELEROMETER;
}

std::string Options::controlMethodIntToString(int method)
{
    if (method < 0 || method >= NUM_CONTROL_METHODS) {
        // An out-of-range number is written as "accelerometer", which readKey turns back into
        // CONTROL_ACCELEROMETER, or mouse and keyboard for the chosen method.
        return CONTROL_METHOD_NAMES[CONTROL_ACCELEROMETER];
    }
    return CONTROL_METHOD_NAMES[method];
}

void Options::setInGameSplitScreenOptionsFromSave()
{
    splitScreen = saveSplitScreen;
    splitScreenHorizontal = saveSplitScreenHorizontal;
}

std::string Options::getWindowTitle() const
{
    DOZE::StringTable* const strings = DOZE::StringTable::instance();
    // The ASCII-safe title is preferred when the string table has one.
    return strings->getString(strings->stringExists("windowtitleasciisafe") ? "windowtitleasciisafe"
                                                                            : "windowtitle");
}

bool Options::useSmallScreen() const
{
    // Exactly one of the three size classes holds: small below 1024x768, normal up to width 1365,
    // wide from 1366; e.g. 1280x720 is small, 1280x800 normal, 1366x768 wide.
    return width < 1024 || height < 768;
}

bool Options::useNormalScreen() const
{
    return width >= 1024 && width <= 1365 && height >= 768;
}

bool Options::useWideScreen() const
{
    return width >= 1366 && height >= 768;
}

int Options::getTitleScreenWidth() const
{
    // Wide screens are capped at 1366: 1920x1080 gives 1366, 1280x800 gives 1280.
    return useSmallScreen() ? 800 : std::min(width, 1366);
}

int Options::getTitleScreenHeight() const
{
    return useSmallScreen() ? 600 : 768;
}

int Options::getComicWidth() const
{
    return useSmallScreen() ? 800 : 1024;
}

int Options::getComicHeight() const
{
    return useSmallScreen() ? 600 : 768;
}

bool Options::isIPad() const
{
    return DOZE::Manager::isIPad;
}

bool Options::isIPodIPhone() const
{
    return DOZE::Manager::isIPodIPhone35 || DOZE::Manager::isIPodIPhone40orAbove;
}

bool Options::isIPodIPhone40orAbove() const
{
    return DOZE::Manager::isIPodIPhone40orAbove;
}

bool Options::isIPodIPhone35() const
{
    return DOZE::Manager::isIPodIPhone35;
}

int Options::getEffectiveControlMethod() const
{
    if (!playerCountQuery) {
        playerCountSlot.standInUsed();
    }
    // Without a query the game counts as single player; with more than one player every player is
    // forced onto mouse and keyboard, whatever was chosen.
    const bool severalPlayersInGame = playerCountQuery && playerCountQuery() > 1;
    return severalPlayersInGame ? CONTROL_MOUSE_KEYBOARD : controlMethod;
}

bool Options::isThreeFingerTapPauseOnlyMode() const
{
    const int method = getEffectiveControlMethod();
    // Follows the effective method, so a multiplayer game never uses the three-finger-tap-only
    // pause.
    return method == CONTROL_TOUCH || method == CONTROL_TRACKPAD;
}

void Options::setTiltSensitivity(double value)
{
    DOZE::clampDouble(value, 0.0, 1.0);
    tiltSensitivity = value;
}

void Options::setJoystickSize(double value)
{
    DOZE::clampDouble(value, 0.0, 1.0);
    joystickSize = value;
}

void Options::setCustomCursor(bool value)
{
    customCursor = value;
    // A custom cursor replaces the system pointer, so the system pointer is hidden while it is on.
    if (value) {
        DOZE::Input::instance()->hideSystemPointer();
    } else {
        DOZE::Input::instance()->showSystemPointer();
    }
}

void Options::scanForInstallFiles()
{
    installFiles.clear();
    std::vector<std::string> names;
    DOZE::Pathnames::instance()->getAllFilesInFolder(DOZE::Pathnames::instance()->getPreferences(),
                                                     names);
    for (const std::string& name : names) {
        // Only the first installHashLength characters of a name are compared with the hash; the
        // rest of the name may be anything.
        if (name.compare(0, installHashLength, installHash, 0, installHashLength) == 0) {
            installFiles.push_back(name);
        }
    }
}

void Options::resetIterateInstallFiles()
{
    // Rescans on every reset, so files created since the last pass are listed too.
    scanForInstallFiles();
    installFileIndex = 0;
}

bool Options::hasMoreInstallFiles() const
{
    return installFileIndex >= 0 && installFileIndex < static_cast<int>(installFiles.size());
}

std::string Options::nextInstallFile()
{
    if (!hasMoreInstallFiles()) {
        return std::string();
    }
    // Hands out the file and moves on; once past the end, an empty string is returned.
    return installFiles[installFileIndex++];
}
