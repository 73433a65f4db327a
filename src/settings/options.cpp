#include "options.h"

#include <algorithm>
#include <cmath>

#include "KPTK.h"
#include "displaymodes.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozepathnames.h"
#include "dozestringtable.h"
#include "dozehash.h"
#include "dozexmldocument.h"
#include "screeninfo.h"
#include "settingsfile.h"
#include "settingslog.h"

Options* g_options = nullptr;
Options* Options::pinstance = nullptr;
Options::PlayerCountQuery Options::playerCountQuery = nullptr;

namespace {

const char* const INSTALL_HASH_SEED = "bramblegamesinstall";

const char* const CONTROL_METHOD_NAMES[Options::NUM_CONTROL_METHODS] = {
    "mousekeyboard", "accelerometer", "touch",  "joystick", "physicaljoystick",
    "thrust",        "slide",         "trackpad", "none",
};

// Input devices of the player's goo controller, by number.
const char* const INPUT_DEVICE_NAMES[] = {"all", "mouse", "arrows", "asdf", "keyboard"};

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
const DeviceControlDefaults TABLET_CONTROL_DEFAULTS = {30.0, 0.2, 0.375};
const DeviceControlDefaults OTHER_CONTROL_DEFAULTS = {35.0, 0.271, 0.34};

// Readers of values that a damaged or edited file could make absurd: such a value is logged
// and the field keeps what it held.
void readFiniteDouble(const DOZE::XmlElement& element, const char* name, double& value,
                      const std::string& path)
{
    double read = value;
    if (element.queryDoubleAttribute(name, read) != 0) {
        return;
    }
    if (!std::isfinite(read)) {
        settingsLog("%s: \"%s\" is not a finite number, keeping %f", path.c_str(), name, value);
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
    if (!(read >= 0.0 && read <= 1.0)) {
        settingsLog("%s: \"%s\" is outside 0..1, keeping %f", path.c_str(), name, value);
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
    if (read < 0) {
        settingsLog("%s: \"%s\" is negative, keeping %d", path.c_str(), name, value);
        return;
    }
    value = read;
}

// The first child of that name, invalid when there is none.
DOZE::XmlElement firstChild(DOZE::XmlElement& parent, const char* name)
{
    parent.resetIterateChildren();
    DOZE::XmlElement child = parent.iterateChildren(name);
    parent.resetIterateChildren();
    return child;
}

} // namespace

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

    setDefaultResolution();
    copyCurrentModeToSaved();

    installHash = DOZE::stringHashDigits(INSTALL_HASH_SEED, installHashDigits);
    setControlDefaultsByDevice();

    const bool fileLoaded = readXML();
    if (!DisplayModes::instance()->isValidResolution(width, height, depth, windowed)) {
        KPTK::logMessage("failed resolution, setting to default");
        setDefaultResolution();
    }
    // The play field fills the screen until a level sets it; taken after the file so that
    // it matches the mode the window opens with.
    gameWidth = width;
    gameHeight = height;
    ++numRuns;
    // A first start is always full screen.
    if (!fileLoaded) {
        windowed = false;
    }
    writeXML();
}

std::string Options::getPathname() const
{
    return DOZE::Pathnames::instance()->getPreferences() + filename;
}

bool Options::readXML()
{
    const std::string path = getPathname();
    DOZE::XmlDocument document;
    const SettingsFileState state = loadSettingsFile(document, path);
    DOZE::XmlElement root = document.getRoot();
    if (state == SettingsFileState::MISSING ||
        (state == SettingsFileState::DAMAGED && !root.isValid())) {
        return false;
    }
    if (!root.isValid()) {
        return true;
    }

    bool version13 = false;
    root.queryBoolAttribute("ver13", version13);
    root.queryStringAttribute("lih", lastInstallHash);

    DOZE::XmlElement display = firstChild(root, "display");
    if (display.isValid()) {
        display.queryIntAttribute("width", width);
        display.queryIntAttribute("height", height);
        display.queryIntAttribute("depth", depth);
        display.queryBoolAttribute("vsync", vsync);
        display.queryBoolAttribute("windowed", windowed);
        copyCurrentModeToSaved();
        display.queryBoolAttribute("splitscreen", splitScreen);
        display.queryBoolAttribute("splitscreenhorizontal", splitScreenHorizontal);
        saveSplitScreen = splitScreen;
        saveSplitScreenHorizontal = splitScreenHorizontal;
        readCount(display, "numruns", numRuns, path);
        readCount(display, "numthreefing", numThreeFingerTapPauses, path);
    }

    DOZE::XmlElement control = firstChild(root, "control");
    if (control.isValid()) {
        readFiniteDouble(control, "sensitivity", mouseSensitivity, path);
        control.queryBoolAttribute("joystickonnew2", joystickOn);
    }

    readCount(root, "numlevelsplayed", numLevelsPlayed, path);
    root.queryBoolAttribute("probablytablet", probablyTablet);
    root.queryBoolAttribute("highdetail", highDetail);
    root.queryBoolAttribute("customcursor", customCursor);
    root.queryBoolAttribute("playedcredits", playedCredits);

    DOZE::XmlElement sound = firstChild(root, "sound");
    if (sound.isValid()) {
        readVolume(sound, "musicvolume", musicVolume, path);
        readVolume(sound, "effectvolume", soundEffectVolume, path);
    }

    DOZE::XmlElement method = firstChild(root, "controlmethod");
    if (method.isValid()) {
        std::string type;
        method.queryStringAttribute("type", type);
        const int read = controlMethodStringToInt(type);
        controlMethod = read == CONTROL_ACCELEROMETER ? CONTROL_MOUSE_KEYBOARD : read;
    }

    DOZE::XmlElement defaultMethod = firstChild(root, "defaultcontrolmethod");
    if (defaultMethod.isValid()) {
        std::string type;
        defaultMethod.queryStringAttribute("type", type);
        defaultControlMethod = controlMethodStringToInt(type);
    }

    DOZE::XmlElement tilt = firstChild(root, "tilt");
    if (tilt.isValid()) {
        readFiniteDouble(tilt, "calangle", tiltCalibrationAngle, path);
        readFiniteDouble(tilt, "sens", tiltSensitivity, path);
    }

    DOZE::XmlElement joystick = firstChild(root, "controljoystick");
    if (joystick.isValid()) {
        joystick.queryBoolAttribute("floating", joystickFloating);
        readFiniteDouble(joystick, "joysticksize", joystickSize, path);
    }

    // Files older than version 1.3 never decide the display mode.
    if (!version13) {
        joystickOn = true;
        setDefaultResolution();
    }
    return true;
}

void Options::writeXML()
{
    DOZE::XmlElement root("options");
    root.setBoolAttribute("ver13", true);
    root.setAttribute("lih", installHash);

    DOZE::XmlElement display("display");
    display.setAttribute("width", saveWidth);
    display.setAttribute("height", saveHeight);
    display.setAttribute("depth", saveDepth);
    display.setBoolAttribute("vsync", saveVSync);
    display.setBoolAttribute("windowed", saveWindowed);
    display.setBoolAttribute("splitscreen", saveSplitScreen);
    display.setBoolAttribute("splitscreenhorizontal", saveSplitScreenHorizontal);
    display.setAttribute("numruns", numRuns);
    display.setAttribute("numthreefing", numThreeFingerTapPauses);
    root.insertEndChild(display);

    DOZE::XmlElement control("control");
    control.setDoubleAttribute("sensitivity", mouseSensitivity);
    control.setBoolAttribute("joystickonnew2", joystickOn);
    root.insertEndChild(control);

    root.setAttribute("numlevelsplayed", numLevelsPlayed);
    root.setBoolAttribute("probablytablet", probablyTablet);
    root.setAttribute("twoplayergoo1control", inputDeviceName(twoPlayerGoo1Control));
    root.setAttribute("twoplayergoo2control", inputDeviceName(twoPlayerGoo2Control));
    root.setBoolAttribute("highdetail", highDetail);
    root.setBoolAttribute("customcursor", customCursor);
    root.setBoolAttribute("playedcredits", playedCredits);

    DOZE::XmlElement sound("sound");
    sound.setDoubleAttribute("musicvolume", musicVolume);
    sound.setDoubleAttribute("effectvolume", soundEffectVolume);
    root.insertEndChild(sound);

    DOZE::XmlElement method("controlmethod");
    method.setAttribute("type", controlMethodIntToString(controlMethod));
    root.insertEndChild(method);

    DOZE::XmlElement defaultMethod("defaultcontrolmethod");
    defaultMethod.setAttribute("type", controlMethodIntToString(defaultControlMethod));
    root.insertEndChild(defaultMethod);

    DOZE::XmlElement tilt("tilt");
    tilt.setDoubleAttribute("calangle", tiltCalibrationAngle);
    tilt.setDoubleAttribute("sens", tiltSensitivity);
    root.insertEndChild(tilt);

    DOZE::XmlElement joystick("controljoystick");
    joystick.setBoolAttribute("floating", joystickFloating);
    joystick.setDoubleAttribute("joysticksize", joystickSize);
    root.insertEndChild(joystick);

    saveSettingsFile(root, getPathname());
}

bool Options::tryFullScreenSize(int tryWidth, int tryHeight)
{
    const DisplayModes* const modes = DisplayModes::instance();
    for (const int tryDepth : {32, 16}) {
        if (modes->isValidResolution(tryWidth, tryHeight, tryDepth, false)) {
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

    const bool desktopIsKnownLaptopSize = (desktopWidth == 1280 && desktopHeight == 800) ||
                                          (desktopWidth == 1440 && desktopHeight == 900) ||
                                          (desktopWidth == 1366 && desktopHeight == 768);
    bool found = desktopIsKnownLaptopSize && tryFullScreenSize(desktopWidth, desktopHeight);
    const bool desktopIsWide =
        desktopHeight > 0 && static_cast<double>(desktopWidth) / desktopHeight >= 1.6;
    if (!found && desktopIsWide) {
        found = tryFullScreenSize(1920, 1080) || tryFullScreenSize(1366, 768);
    }
    if (!found) {
        found = tryFullScreenSize(1024, 768) || tryFullScreenSize(800, 600) ||
                tryFullScreenSize(1366, 768);
    }
    if (!found) {
        width = 800;
        height = 600;
        depth = 32;
    }
    copyCurrentModeToSaved();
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
    controlMethod = defaultControlMethod == CONTROL_NONE ? CONTROL_MOUSE_KEYBOARD
                                                         : defaultControlMethod;
    setControlDefaultsByDevice();
    joystickFloating = false;
}

bool Options::validDisplayResolution(int width, int height, bool windowed, int, int)
{
    if (windowed && !ScreenInfo::current().checkWindowedMode(width, height)) {
        return false;
    }
    return width >= 800 && width <= 4096 && height >= 600 && height <= 2160;
}

int Options::controlMethodStringToInt(const std::string& name)
{
    for (int method = 0; method < NUM_CONTROL_METHODS; ++method) {
        if (name == CONTROL_METHOD_NAMES[method]) {
            return method;
        }
    }
    return CONTROL_ACCELEROMETER;
}

std::string Options::controlMethodIntToString(int method)
{
    if (method < 0 || method >= NUM_CONTROL_METHODS) {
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
    return strings->getString(strings->stringExists("windowtitleasciisafe") ? "windowtitleasciisafe"
                                                                            : "windowtitle");
}

bool Options::useSmallScreen() const
{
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
    const bool severalPlayersInGame = playerCountQuery && playerCountQuery() > 1;
    return severalPlayersInGame ? CONTROL_MOUSE_KEYBOARD : controlMethod;
}

bool Options::isThreeFingerTapPauseOnlyMode() const
{
    const int method = getEffectiveControlMethod();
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
        if (name.compare(0, installHashLength, installHash, 0, installHashLength) == 0) {
            installFiles.push_back(name);
        }
    }
}

void Options::resetIterateInstallFiles()
{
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
    return installFiles[installFileIndex++];
}
