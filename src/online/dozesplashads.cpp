/*
 * Picks one splash advertisement, loads it, and keeps a file of which advertisements were shown.
 * The constructor reads that history and, from the second run on when a server address is set,
 * requests the list. update then walks a state machine: the list download, then parseInfoXML,
 * which picks the first entry that passes the platform filters and the history rules. After that
 * come the image download and a header-size check, then a PictureDecoding (polled by update or
 * waited on), then the texture. messageShowing and messageNotShowing change the counters and
 * rewrite the file; every failure goes through reject to STATE_FAILED.
 */
#include "dozesplashads.h"

#include "KGraphic.h"
#include "KImage.h"
#include "KPTK.h"

#include "debugfile.h"
#include "dozedebugoutput.h"
#include "dozepathnames.h"
#include "dozesingleton.h"
#include "dozexmldocument.h"
#include "dozexmlelement.h"
#include "onlinesettings.h"
#include "onlinetext.h"
#include "options.h"
#include "picturesize.h"
#include "settingsfile.h"
#include "splashadlayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

const char* const ROOT_LIST = "splashes";
const char* const ELEMENT_SPLASH = "splash";
const char* const ELEMENT_SHOW_ONLY_WHEN = "showonlywhen";
const char* const ELEMENT_DONT_SHOW_WHEN = "dontshowwhen";
const char* const ELEMENT_BUTTONS = "buttons";
const char* const ELEMENT_BUTTON = "button";
const char* const ROOT_HISTORY = "splashesshown";
const char* const ELEMENT_SHOWN = "splashshown";
const char* const KEY_NAME = "name";
const char* const KEY_TIMES_SHOWN = "timesshown";
const char* const KEY_RUNS_SINCE = "runssincelastshown";
const char* const ACTION_URL_TEXT = "url";

// The first child of that name, or an invalid element.
DOZE::XmlElement firstChild(DOZE::XmlElement& parent, const char* name)
{
    // Resetting before and after leaves the parent's child walk at its start, so this lookup
    // neither depends on nor disturbs another walk over the same element.
    parent.resetIterateChildren();
    DOZE::XmlElement child = parent.iterateChildren(name);
    parent.resetIterateChildren();
    return child;
}

std::string stringAttribute(const DOZE::XmlElement& element, const char* key)
{
    std::string value;
    element.queryStringAttribute(key, value);
    return value;
}

int intAttribute(const DOZE::XmlElement& element, const char* key, int defaultValue)
{
    // defaultValue stands unless queryIntAttribute writes a value.
    int value = defaultValue;
    element.queryIntAttribute(key, value);
    return value;
}

// A path below the base address: letters, digits and "._~-/", not absolute, no "..".
bool isPlainRelativePath(const std::string& path)
{
    // The character set shuts out ':', '?', '%' and '\', so no scheme, query or escape can follow
    // the base address. Example: "a..b" passes, while "a/../b" fails because the padded "/a/../b/"
    // contains "/../".
    if (path.empty() || path.front() == '/')
        return false;
    for (const char c : path) {
        if (!std::isalnum(static_cast<unsigned char>(c)) &&
            std::string("._~-/").find(c) == std::string::npos)
            return false;
    }
    const std::string padded = "/" + path + "/";
    return padded.find("/../") == std::string::npos;
}

// False, with a line on the debug output, for a name longer than the history keeps.
bool isNameWithinBound(const std::string& name)
{
    if (name.size() <= DOZE::SplashAds::MAX_NAME_BYTES)
        return true;
    DOZE::debugOutput("advertisement name of " + std::to_string(name.size()) +
                      " bytes refused: more than " +
                      std::to_string(DOZE::SplashAds::MAX_NAME_BYTES));
    return false;
}

// One more, stopping at the largest int (the history file may hold any number).
void countUp(int& count)
{
    // Also keeps a count read from a hand-edited file at the largest int from wrapping negative.
    if (count < std::numeric_limits<int>::max())
        ++count;
}

DOZE::SplashAdsSetup setupFromOptions()
{
    const Options& options = *Options::instance();
    const OnlineSettings settings = OnlineSettings::fromOptions(options);
    DOZE::SplashAdsSetup setup;
    setup.baseAddress = settings.adServer;
    setup.limits = settings.limits;
    setup.historyPath =
        DOZE::Pathnames::instance()->getPreferences() + DOZE::SplashAds::HISTORY_FILE;
    setup.numRuns = options.getNumRuns();
    setup.screenWidth = options.getWidth();
    setup.screenHeight = options.getHeight();
    return setup;
}

} // namespace

namespace DOZE {

DOZE_DEFINE_SINGLETON_MADE_BY(SplashAds, new SplashAds(setupFromOptions()))

// clang-format off
const SplashAds::Filter SplashAds::FILTERS[] = {
    {"game",     "gulpcosmos2"},
    {"os",       "mac"},
    {"device",   "desktop"},
    {"version",  "full"},
    {"internet", "unknown"},
    {"store",    "zadovuderavo"},
};
// clang-format on

SplashAds::SplashAds(const SplashAdsSetup& setup)
    : baseAddress(setup.baseAddress), historyPath(setup.historyPath), limits(setup.limits),
      screenWidth(setup.screenWidth), screenHeight(setup.screenHeight)
{
    if (!baseAddress.empty() && baseAddress.back() != '/')
        baseAddress += '/';
    // History is read on every run, also when nothing will be downloaded, so messageShowing and
    // messageNotShowing work on the saved counters.
    readXML();
    if (setup.numRuns < 2)
        return;
    if (baseAddress.empty()) {
        DebugFile::instance()->writeLine(
            "Advertisements off: no advertisement server address in the options");
        return;
    }
    startLoad();
}

SplashAds::~SplashAds() = default;

const SplashAdsButtonDefinition* SplashAds::getButton(int i) const
{
    if (i < 0 || i >= getNumButtons())
        return nullptr;
    return &buttons[static_cast<std::size_t>(i)];
}

void SplashAds::readXML()
{
    XmlDocument document;
    // A missing file leaves the history empty; any other state goes on, and an invalid root also
    // leaves it empty.
    if (loadSettingsFile(document, historyPath) == SettingsFileState::MISSING)
        return;
    XmlElement root = document.getRoot();
    if (!root.isValid())
        return;
    for (XmlElement shown = root.iterateChildren(ELEMENT_SHOWN); shown.isValid();
         shown = root.iterateChildren(ELEMENT_SHOWN)) {
        SplashShownInPast record;
        record.name = stringAttribute(shown, KEY_NAME);
        // Dropped names are not kept, so the next writeXML removes them from the file.
        if (!isNameWithinBound(record.name))
            continue;
        // A missing counter reads as 0.
        record.timesShown = intAttribute(shown, KEY_TIMES_SHOWN, 0);
        record.runsSinceLastShown = intAttribute(shown, KEY_RUNS_SINCE, 0);
        history.push_back(record);
    }
}

void SplashAds::writeXML() const
{
    // Builds the whole file anew from history on each save.
    XmlElement root(ROOT_HISTORY);
    for (const SplashShownInPast& record : history) {
        XmlElement shown(ELEMENT_SHOWN);
        shown.setAttribute(KEY_NAME, record.name);
        shown.setAttribute(KEY_TIMES_SHOWN, record.timesShown);
        shown.setAttribute(KEY_RUNS_SINCE, record.runsSinceLastShown);
        root.insertEndChild(shown);
    }
    saveSettingsFile(root, historyPath);
}

void SplashAds::startLoad()
{
    HttpLimits listLimits = limits;
    // Only the size cap changes for the list; the time limits stay those of the setup.
    listLimits.maxTextBytes = MAX_LIST_BYTES;
    request = std::make_unique<HttpRequest>(listLimits);
    request->submitGet(baseAddress + LIST_FILE, HttpRequest::RECEIVE_STRING);
    state = STATE_LOADING_LIST;
}

void SplashAds::update()
{
    // Does nothing once the image is ready, showing, failed or absent. Each call takes at most one
    // step.
    if (state != STATE_LOADING_LIST && state != STATE_LOADING_IMAGE)
        return;
    // While a decode runs, it alone is polled; the finished image request is no longer asked.
    if (decoding) {
        if (decoding->isDone())
            pictureDecoded();
        return;
    }
    const int status = request->getStatus();
    if (status == HttpRequest::IN_PROGRESS)
        return;
    if (status != HttpRequest::DONE) {
        debugOutput(state == STATE_LOADING_LIST ? "advertisement list download failed"
                                                : "advertisement image download failed");
        state = STATE_FAILED;
        return;
    }
    if (state == STATE_LOADING_LIST) {
        // getContentsString returns a copy that lives through the whole call, so parseInfoXML may
        // replace request while using the text.
        parseInfoXML(request->getContentsString());
        return;
    }
    int size = 0;
    std::unique_ptr<unsigned char[]> bytes = request->getContentsDataAndOwnership(size);
    // A negative count is turned into 0, which imageDownloaded rejects.
    imageDownloaded(std::move(bytes), size > 0 ? static_cast<std::size_t>(size) : 0);
}

bool SplashAds::checkIsIncluded(const XmlElement& element, const std::string& key,
                                const std::string& value, bool defaultResult)
{
    // Returns true if any child named key holds value, false if such children exist but none
    // matches, and defaultResult if there are none. Example: children os=win and os=mac with value
    // mac give true.
    XmlElement walker = element;
    walker.resetIterateChildren();
    bool named = false;
    for (XmlElement child = walker.iterateChildren(key); child.isValid();
         child = walker.iterateChildren(key)) {
        if (child.getContent() == value)
            return true;
        named = true;
    }
    return named ? false : defaultResult;
}

bool SplashAds::filtersAnswer(const XmlElement& element, bool defaultResult, bool all)
{
    // With all true this is an AND: the first filter that answers false returns false. With all
    // false it is an OR: the first filter that answers true returns true.
    for (const Filter& filter : FILTERS) {
        if (checkIsIncluded(element, filter.key, filter.value, defaultResult) != all)
            return !all;
    }
    return all;
}

bool SplashAds::localShouldBeShown(const std::string& name, int showTimes, int showFrequency) const
{
    const SplashShownInPast* record = findRecord(name);
    // An advertisement with no record is always eligible.
    if (record == nullptr)
        return true;
    // Example: with showtimes 3 and showfrequency 2, a record {2 shown, 1 run} gives false, {2, 2}
    // gives true and {3, 5} gives false.
    if (record->timesShown >= showTimes)
        return false;
    return record->runsSinceLastShown >= showFrequency;
}

void SplashAds::parseInfoXML(const std::string& text)
{
    XmlDocument document;
    document.loadString(text);
    // A refused list changes neither the history nor the file.
    if (document.wasRefused())
        return reject("advertisement list refused: its XML is nested or attributed past the "
                      "reader's bounds");
    XmlElement root = document.getRoot(ROOT_LIST);
    std::vector<std::string> notShown;
    // Every name the list holds: the history keeps records of these only.
    std::vector<std::string> listed;
    bool chosen = false;
    // Without a root the loop never runs, so the state becomes STATE_NOTHING_TO_SHOW and the
    // history is saved unpruned.
    if (!root.isValid())
        debugOutput("advertisement list without a splashes element: nothing to show");
    int entries = 0;
    for (XmlElement splash = root.isValid() ? root.iterateChildren(ELEMENT_SPLASH) : XmlElement();
         splash.isValid(); splash = root.iterateChildren(ELEMENT_SPLASH)) {
        // Entries past the cap go into neither listed nor notShown, so forgetUnlisted drops their
        // records.
        if (++entries > MAX_LIST_ENTRIES) {
            debugOutput("advertisement list too long: the entries after the first 64 are ignored");
            break;
        }
        const std::string name = stringAttribute(splash, "splashname");
        if (!isNameWithinBound(name))
            continue;
        listed.push_back(name);
        // Once one entry is chosen, every later entry counts as not shown this run.
        if (chosen) {
            notShown.push_back(name);
            continue;
        }
        const XmlElement onlyWhen = firstChild(splash, ELEMENT_SHOW_ONLY_WHEN);
        // showonlywhen excludes unless every filter passes, and a missing filter key passes.
        // dontshowwhen excludes if any filter's key matches.
        const bool excluded = onlyWhen.isValid() && !filtersAnswer(onlyWhen, true, true);
        const XmlElement dontWhen = firstChild(splash, ELEMENT_DONT_SHOW_WHEN);
        if (excluded || (dontWhen.isValid() && filtersAnswer(dontWhen, false, false)))
            continue;
        // Assigned for each entry that passes the filters; the value kept is that of the entry
        // finally chosen.
        chosenUrl = stringAttribute(splash, ACTION_URL_TEXT);
        // With the defaults of 1 and 1, an advertisement is shown once and then never again.
        if (!localShouldBeShown(name, intAttribute(splash, "showtimes", 1),
                                intAttribute(splash, "showfrequency", 1))) {
            notShown.push_back(name);
            continue;
        }
        readButtons(splash);
        chosenName = name;
        chosen = true;
        // If the image path is refused, the state becomes STATE_FAILED, and because chosen is
        // already true no later entry is tried.
        startImageLoad();
    }
    // Reached when no image load started and nothing failed, for example when no entry qualified.
    if (state != STATE_LOADING_IMAGE && state != STATE_FAILED)
        state = STATE_NOTHING_TO_SHOW;
    if (root.isValid())
        forgetUnlisted(listed);
    // Removes duplicate listings of the chosen name, so its run counter is not bumped in the same
    // run it is shown.
    notShown.erase(std::remove(notShown.begin(), notShown.end(), chosenName), notShown.end());
    // Saves the history even when nothing was chosen.
    messageNotShowing(notShown);
}

void SplashAds::readButtons(XmlElement& splash)
{
    XmlElement list = firstChild(splash, ELEMENT_BUTTONS);
    if (!list.isValid())
        return;
    for (XmlElement button = list.iterateChildren(ELEMENT_BUTTON); button.isValid();
         button = list.iterateChildren(ELEMENT_BUTTON)) {
        // Buttons past the cap are not read.
        if (static_cast<int>(buttons.size()) == MAX_BUTTONS) {
            debugOutput(
                "advertisement with too many buttons: the buttons after the first 32 are ignored");
            break;
        }
        SplashAdsButtonDefinition definition;
        // Missing coordinates read as 0, and any action other than "url" closes.
        definition.x1 = intAttribute(button, "x1", 0);
        definition.y1 = intAttribute(button, "y1", 0);
        definition.x2 = intAttribute(button, "x2", 0);
        definition.y2 = intAttribute(button, "y2", 0);
        definition.action = stringAttribute(button, "action") == ACTION_URL_TEXT
                                ? SplashAdsButtonDefinition::ACTION_URL
                                : SplashAdsButtonDefinition::ACTION_CLOSE;
        definition.url = stringAttribute(button, ACTION_URL_TEXT);
        buttons.push_back(definition);
    }
}

void SplashAds::forgetUnlisted(const std::vector<std::string>& listed)
{
    // Keeps only the records whose names appear in this list.
    history.erase(std::remove_if(history.begin(), history.end(),
                                 [&](const SplashShownInPast& record) {
                                     return std::find(listed.begin(), listed.end(), record.name) ==
                                            listed.end();
                                 }),
                  history.end());
}

void SplashAds::startImageLoad()
{
    // Refused before any request, leaving the state at STATE_FAILED.
    if (!isPlainRelativePath(chosenUrl))
        return reject(
            "advertisement image path refused: not a plain path below the server's address");
    DebugFile::instance()->writeLine(OnlineText::forLog(chosenUrl));
    request = std::make_unique<HttpRequest>(limits);
    request->submitGet(baseAddress + chosenUrl, HttpRequest::RECEIVE_DATA);
    state = STATE_LOADING_IMAGE;
}

// The checks run in order: some bytes, a minimum size, a readable header, nonzero sides, and sides
// within the bound.
void SplashAds::imageDownloaded(std::unique_ptr<unsigned char[]> bytes, std::size_t size)
{
    if (bytes == nullptr || size == 0)
        return reject("no image data");
    if (size < MIN_IMAGE_BYTES)
        return reject("image from server too small - assume corrupted");
    // The size is judged on the header: the decoder would allocate by it.
    const long format = KImage::detectFormat(chosenUrl.c_str());
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!PictureSize::read(format, bytes.get(), size, width, height))
        return reject("error decoding downloaded image");
    if (width == 0 || height == 0)
        return reject("downloaded image had a dimension of 0");
    if (width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE)
        return reject("downloaded image too large: more than 2048 pixels a side");
    headerWidth = width;
    headerHeight = height;
    // Decoded at the size the advertisement window draws it, or smaller.
    const SplashAdLayout layout(screenWidth, screenHeight, float(width), float(height));
    const auto drawn = [](float from, float to) {
        return static_cast<std::uint32_t>(std::max(0L, std::lround(to - from)));
    };
    // The bytes move into the decoder, and the state stays STATE_LOADING_IMAGE, so update now
    // polls decoding.
    decoding = std::make_unique<PictureDecoding>(format, std::move(bytes), size,
                                                 drawn(layout.getX1(), layout.getX2()),
                                                 drawn(layout.getY1(), layout.getY2()));
    state = STATE_LOADING_IMAGE;
}

// Blocks until the decode ends, then finishes as update would.
void SplashAds::waitForPicture()
{
    if (!decoding)
        return;
    decoding->wait();
    pictureDecoded();
}

void SplashAds::pictureDecoded()
{
    std::unique_ptr<KImage> decoded = decoding->takeImage();
    // Read before decoding is reset, since the decoded size comes from the decoder.
    const bool sizeAsHeader =
        decoding->getDecodedWidth() == headerWidth && decoding->getDecodedHeight() == headerHeight;
    decoding.reset();
    if (!decoded)
        return reject("error decoding downloaded image");
    if (!sizeAsHeader)
        return reject("downloaded image decoded to another size than its header gives");
    std::unique_ptr<KGraphic> texture(KPTK::createKGraphic());
    if (!texture ||
        !texture->makePictureFromArray(decoded->getPixels(), decoded->getImageWidth(),
                                       decoded->getImageHeight(), true, true, false, nullptr))
        return reject("downloaded image could not be made into a picture");
    // Scaled down or not, the picture keeps the size its click areas are given in.
    texture->setLogicalSize(float(headerWidth), float(headerHeight));
    texture->setTextureQuality(true);
    image = std::move(decoded);
    picture = std::move(texture);
    state = STATE_IMAGE_READY;
}

void SplashAds::reject(const char* reason)
{
    debugOutput(reason);
    // Every failure path ends here, and update does nothing in STATE_FAILED.
    state = STATE_FAILED;
}

SplashShownInPast* SplashAds::findRecord(const std::string& name)
{
    // A linear search that returns the first record with that name.
    const auto found =
        std::find_if(history.begin(), history.end(),
                     [&](const SplashShownInPast& record) { return record.name == name; });
    return found == history.end() ? nullptr : &*found;
}

const SplashShownInPast* SplashAds::findRecord(const std::string& name) const
{
    // Shares the search with the non-const overload and gives the pointer back as const.
    return const_cast<SplashAds*>(this)->findRecord(name);
}

void SplashAds::messageNotShowing(const std::vector<std::string>& names)
{
    // Each name is counted once, so a name listed twice adds only one run.
    std::vector<std::string> once;
    for (const std::string& name : names) {
        if (std::find(once.begin(), once.end(), name) == once.end())
            once.push_back(name);
    }
    for (const std::string& name : once) {
        if (SplashShownInPast* record = findRecord(name)) {
            countUp(record->runsSinceLastShown);
        } else {
            // A name never shown gets a record with zero shows.
            history.push_back({name, 0, NEVER_SHOWN_RUNS});
        }
    }
    writeXML();
}

void SplashAds::messageShowing()
{
    state = STATE_SHOWING;
    if (SplashShownInPast* record = findRecord(chosenName)) {
        countUp(record->timesShown);
        // Example: with showfrequency 2, the run shown leaves runsSinceLastShown at 1. The next
        // run fails the 1 >= 2 test and counts up to 2, so the run after that shows it again:
        // every other run.
        record->runsSinceLastShown = 1;
    } else {
        history.push_back({chosenName, 1, 1});
    }
    writeXML();
}

void SplashAds::deleteImage()
{
    // The decoder goes first, then the texture, then the pixels.
    decoding.reset();
    picture.reset();
    image.reset();
    state = STATE_NOTHING_TO_SHOW;
}

} // namespace DOZE
