#ifndef DOZE_SPLASHADS_H
#define DOZE_SPLASHADS_H

#include "dozehttprequest.h"
#include "dozesplashadsbuttondefinition.h"
#include "dozesplashshowninpast.h"
#include "picturedecoding.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KGraphic;
class KImage;

namespace DOZE {

class XmlElement;

// Where the advertisements come from and where their history goes.
struct SplashAdsSetup {
    // The advertisement server's base address; a slash is added when it lacks one. Empty:
    // nothing is downloaded.
    std::string baseAddress;
    // The show history, "splashads.xml" in the preferences folder.
    std::string historyPath;
    // Program starts so far, this one included: the list is fetched from the second on.
    int numRuns = 0;
    HttpLimits limits;
    // The screen the advertisement is drawn on: a larger picture is decoded down to the size
    // it is drawn at. 0: pictures keep their own size.
    int screenWidth = 0;
    int screenHeight = 0;
};

// The full-screen advertisements fetched from the advertisement server. From the second
// run on, the list "splash_release.xml" is downloaded, the first entry whose filters match
// this program and whose show history allows it is chosen, and its picture downloaded and
// decoded; the main menu then hands over to the advertisement window, which shows it. At
// most one advertisement per run. The download runs as a state machine that update
// advances once per GUI manager update; the picture is decoded on a thread of its own
// (PictureDecoding) while the frames go on, and made a texture on the main thread.
//
// The list and the picture are untrusted: the requests have time-outs and size caps (a
// request that runs out ends in STATE_FAILED, as does a list of more than MAX_LIST_BYTES or
// one that the XML reader refuses for its shape), only a relative picture path below the base
// address is fetched, at most MAX_LIST_ENTRIES entries and MAX_BUTTONS click areas are
// read, names are at most MAX_NAME_BYTES long, and a picture must be at least
// MIN_IMAGE_BYTES long, a PNG, JPEG or TGA file (whose header gives its size before it is
// decoded) and at most MAX_PICTURE_SIDE pixels a side.
// A shown advertisement so holds at most 2048 x 2048 x 4 bytes twice, 32 MB: the decoded
// pixels and the texture's copy of them.
class SplashAds {
public:
    enum State {
        STATE_IDLE = 0,            // nothing requested
        STATE_LOADING_LIST = 1,    // the advertisement list is downloading
        STATE_LOADING_IMAGE = 2,   // the chosen advertisement's picture is downloading
        STATE_IMAGE_READY = 3,     // the picture is ready to show
        STATE_SHOWING = 4,         // the picture is on screen
        STATE_NOTHING_TO_SHOW = 6, // none chosen, or shown and released
        STATE_FAILED = 7,          // a download failed or its picture was rejected
    };
    static constexpr const char* LIST_FILE = "splash_release.xml";
    static constexpr const char* HISTORY_FILE = "splashads.xml";
    // Shorter pictures are taken for corrupt.
    static constexpr std::size_t MIN_IMAGE_BYTES = 4096;
    static constexpr std::uint32_t MAX_PICTURE_SIDE = 2048;
    static constexpr int MAX_LIST_ENTRIES = 64;
    static constexpr int MAX_BUTTONS = 32;
    // A list holds a few entries of some hundred bytes each (at most MAX_LIST_ENTRIES of
    // MAX_BUTTONS click areas are read): a longer one is refused as a failed download.
    static constexpr std::size_t MAX_LIST_BYTES = std::size_t{256} << 10;
    // Longer names are refused: an entry of one is passed over, a history record of one
    // dropped, so that the history file stays some kilobytes.
    static constexpr std::size_t MAX_NAME_BYTES = 128;
    // A name first met without being shown starts with this many counted runs.
    static constexpr int NEVER_SHOWN_RUNS = 10000;

    // The singleton, set up from the options: the advertisement server's address, the
    // number of runs and the preferences folder.
    static SplashAds* instance();
    static void deleteInstance();

    // Reads the history and, from the second run on with a base address, starts the list
    // download. The singleton is made with this too; tests make their own.
    explicit SplashAds(const SplashAdsSetup& setup);
    ~SplashAds();
    SplashAds(const SplashAds&) = delete;
    SplashAds& operator=(const SplashAds&) = delete;

    // One step of the download state machine; once per frame.
    void update();
    int getState() const { return state; }

    // A picture is ready to show.
    bool foundSplashToShow() const { return state == STATE_IMAGE_READY; }
    bool showedAnotherAdAlready() const { return showedAnotherAd; }
    void messageShowingAnotherAd() { showedAnotherAd = true; }
    // The advertisement is on screen: its show is recorded and it is not offered again.
    void messageShowing();

    // The picture of a ready or shown advertisement, owned here; null otherwise.
    KGraphic* getSplashImage() const { return picture.get(); }
    int getNumButtons() const { return static_cast<int>(buttons.size()); }
    // Null when i is out of range.
    const SplashAdsButtonDefinition* getButton(int i) const;
    const std::string& getChosenName() const { return chosenName; }
    const std::vector<SplashShownInPast>& getHistory() const { return history; }
    // Releases the picture: STATE_NOTHING_TO_SHOW.
    void deleteImage();

    // The history file in and out. A failed write is logged; the records stay.
    void readXML();
    void writeXML() const;
    // Starts the list download: STATE_LOADING_LIST.
    void startLoad();
    // Reads the list, chooses an entry and starts its picture download (STATE_LOADING_IMAGE),
    // else STATE_NOTHING_TO_SHOW; counts a run for every matching entry not shown. A list
    // that was read leaves the history with records of its own names only.
    void parseInfoXML(const std::string& text);
    // Takes the downloaded picture bytes: judged on their size and header at once
    // (STATE_FAILED with a line on the debug output), then decoded away from the frame while
    // the state stays STATE_LOADING_IMAGE; the picture's format comes from the chosen path's
    // extension.
    void imageDownloaded(std::unique_ptr<unsigned char[]> bytes, std::size_t size);
    // Waits for a running decode and takes its picture (STATE_IMAGE_READY or STATE_FAILED),
    // as the update after it ends would.
    void waitForPicture();

    // Whether the filter element names this program for the key: default when it has no
    // child of that name, else whether one child's text is exactly value.
    static bool checkIsIncluded(const XmlElement& element, const std::string& key,
                                const std::string& value, bool defaultResult);
    // Whether an entry may be shown after its history.
    bool localShouldBeShown(const std::string& name, int showTimes, int showFrequency) const;
    // Counts a run for each name (once each) and writes the history.
    void messageNotShowing(const std::vector<std::string>& names);

private:
    // The program's filter values, in the order in which they are tested.
    struct Filter {
        const char* key;
        const char* value;
    };
    static const Filter FILTERS[];

    // Whether every filter (all) or some filter (!all) of the element answers all.
    static bool filtersAnswer(const XmlElement& element, bool defaultResult, bool all);
    // The first record of that name, or null.
    SplashShownInPast* findRecord(const std::string& name);
    const SplashShownInPast* findRecord(const std::string& name) const;
    void readButtons(XmlElement& splash);
    // Drops the records of names that the latest list no longer holds, so that the history
    // never outgrows one list.
    void forgetUnlisted(const std::vector<std::string>& listed);
    // The picture's download, when its path is a plain relative one; else STATE_FAILED.
    void startImageLoad();
    // Takes the finished decode's picture and makes its texture.
    void pictureDecoded();
    // Logs the reason on the debug output and ends in STATE_FAILED.
    void reject(const char* reason);

    bool showedAnotherAd = false;
    std::string baseAddress;
    std::string historyPath;
    HttpLimits limits;
    int screenWidth = 0;
    int screenHeight = 0;
    int state = STATE_IDLE;
    std::unique_ptr<HttpRequest> request;
    std::string chosenUrl;
    // The picture's texture reads the image's pixels: the picture goes first.
    std::unique_ptr<KImage> image;
    std::unique_ptr<KGraphic> picture;
    // The picture's decode while it runs, and the size its header gave; its end is taken by
    // update.
    std::unique_ptr<PictureDecoding> decoding;
    std::uint32_t headerWidth = 0;
    std::uint32_t headerHeight = 0;
    std::string chosenName;
    std::vector<SplashAdsButtonDefinition> buttons;
    std::vector<SplashShownInPast> history;

    static SplashAds* pinstance;
};

} // namespace DOZE

#endif
