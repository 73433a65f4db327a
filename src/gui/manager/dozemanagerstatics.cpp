// Class-wide values of the manager, its class-wide operations and the start-up loading bar.
#include "dozemanager.h"

#include "debugfile.h"
#include "dozecolour.h"
#include "dozedebugoutput.h"
#include "dozedisplaysettings.h"
#include "dozeloadinggraphic.h"
#include "dozeloadprogress.h"
#include "dozemath.h"
#include "dozepathnames.h"
#include "dozeservice.h"

#include "KGraphic.h"
#include "KMiscTools.h"
#include "KPTK.h"
#include "KWindow.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace DOZE {

// The live manager, or null before it is made and after it is gone; currentScreenWidth,
// currentScreenHeight and appHasFocus fall back to the display settings or to "focused" while it
// is null.
Manager* Manager::pinstance = nullptr;
// Set by createKWindow; recreateKWindow deletes it before making the next one.
KWindow* Manager::classWindow = nullptr;
// Made on the first drawLoadBar that needs it and kept for later calls.
KGraphic* Manager::classKGraphic = nullptr;
// The three renderer flags are set together by applyCommandLine, so a matching switch leaves only
// its own flag true.
bool Manager::forceOpenGL = false;
bool Manager::forceDirect3D = false;
bool Manager::forceMetal = false;
bool Manager::useMipmaps = true;
bool Manager::usingDirectX = false;
// Once true, drawLoadBar returns at once and no longer counts steps.
bool Manager::finishedLoading = false;
// Loader steps so far; divided by LOAD_BAR_STEPS to give the bar's filled fraction.
int Manager::loadedChunks = 0;
// Time of the last drawn bar; 0 means none yet, so the first step always draws.
uint64_t Manager::loadBarDrawnMs = 0;
bool Manager::frameBatchHeld = false;
double Manager::defaultBackR = 0.0;
double Manager::defaultBackG = 0.0;
double Manager::defaultBackB = 0.0;
double Manager::defaultOverlayR = 0.0;
double Manager::defaultOverlayG = 0.0;
double Manager::defaultOverlayB = 0.0;
float Manager::textColourR = 0.0f;
float Manager::textColourG = 0.0f;
float Manager::textColourB = 0.0f;
float Manager::textColourA = 1.0f;
float Manager::textShadowColourR = 0.7f;
float Manager::textShadowColourG = 0.7f;
float Manager::textShadowColourB = 0.7f;
float Manager::textShadowColourA = 0.5f;
float Manager::buttonTextColourR = 1.0f;
float Manager::buttonTextColourG = 1.0f;
float Manager::buttonTextColourB = 1.0f;
float Manager::buttonTextColourA = 1.0f;
float Manager::buttonTextShadowColourR = 1.0f;
float Manager::buttonTextShadowColourG = 1.0f;
float Manager::buttonTextShadowColourB = 1.0f;
float Manager::buttonTextShadowColourA = 0.3f;
float Manager::titleColourR = 0.16f;
float Manager::titleColourG = 0.18f;
float Manager::titleColourB = 0.24f;
float Manager::titleColourA = 1.0f;
float Manager::titleShadowColourR = 0.534f;
float Manager::titleShadowColourG = 0.54f;
float Manager::titleShadowColourB = 0.564f;
float Manager::titleShadowColourA = 1.0f;
// The two multipliers are reciprocals (1 / 0.03 = 33.33...): 100 sprite units give 3 physics units
// and back to 100, so a change to one needs the matching change to the other.
double Manager::spriteToBox2dMult = 0.03;
double Manager::box2dToSpriteMult = 33.333333333333336;
// Defaults agree with setPhysicalDimensions: (1920 + 1080) / 2 = 1500, and at 100 pixels per inch
// the display is 19.2 by 10.8 inches.
int Manager::physicalWidthPixels = 1920;
int Manager::physicalHeightPixels = 1080;
double Manager::averagePhysicalDimPixels = 1500.0;
int Manager::pixelsPerInch = 100;
int Manager::safeAreaInsetLeft = 0;
int Manager::safeAreaInsetTop = 0;
int Manager::safeAreaInsetRight = 0;
int Manager::safeAreaInsetBottom = 0;
bool Manager::safeAreaInsetsSet = false;
double Manager::actualToRenderMult = 1.0;
bool Manager::actualToRenderMultSet = false;
bool Manager::fillUnknownBackground = false;
bool Manager::isIPodIPhone35 = false;
bool Manager::isIPodIPhone40orAbove = false;
bool Manager::isIPad = false;
bool Manager::is0_5DeviceByWindowSize = false;
bool Manager::is2_0DeviceByWindowSize = false;

namespace {

constexpr int RENDERER_OPENGL = 0;
constexpr int RENDERER_DEFAULT = 2;
constexpr int IN_GAME_MARGIN = 10;
// Loading bar layout, pixels from the bottom of the display.
constexpr int LOAD_BAR_BOTTOM_GAP = 20;
constexpr int LOAD_BAR_HEIGHT = 20;

// The loading bar as the loaders see it.
class LoadBar : public LoadProgress {
public:
    void step() override { Manager::drawLoadBar(); }
};

// The margin is added to the render-scaled inset, and the max keeps at least the margin: inset 0
// gives 10, 24 gives 34, a negative -15 gives 10 rather than -5.
int inGameSafe(int renderInset) { return std::max(IN_GAME_MARGIN, renderInset + IN_GAME_MARGIN); }

// Scales an inset from actual to render pixels, rounding half up: 45 at 0.5 gives 22.5 and so 23.
int toRender(int inset) { return roundToInt(inset * Manager::actualToRenderMult); }

} // namespace

// One bar for the whole program, made on the first call; each loader step() lands in drawLoadBar.
LoadProgress& Manager::loadBar()
{
    static LoadBar bar;
    return bar;
}

// A plain substring search: the switch counts wherever it appears in the line, also inside a
// longer word.
bool Manager::hasSwitch(const std::string& commandLine, const char* name)
{
    return commandLine.find(name) != std::string::npos;
}

int Manager::applyCommandLine(const std::string& commandLine)
{
    debugOutput("commandLine: " + commandLine);
    // Seeds std::rand from the clock, so the random helpers in the maths code, which all draw on
    // std::rand, differ from run to run.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    KMiscTools::initMiscTools();

    if (hasSwitch(commandLine, "-verbose")) {
        const std::string path = Pathnames::instance()->getPreferences() + "verboselog.txt";
        KPTK::enableLog(path.c_str());
    }
    struct RendererSwitch {
        const char* name;
        bool openGL, direct3D, metal;
    };
    // Tested in this order: a later switch wins.
    const RendererSwitch rendererSwitches[] = {
        {"-opengl",   true,  false, false},
        {"-direct3d", false, true,  false},
        {"-metal",    false, false, true},
    };
    // The table order decides, not the command-line order: with both "-metal" and "-opengl"
    // present, "-metal" is tested last and its flags stay.
    for (const RendererSwitch& s : rendererSwitches) {
        if (hasSwitch(commandLine, s.name)) {
            forceOpenGL = s.openGL;
            forceDirect3D = s.direct3D;
            forceMetal = s.metal;
        }
    }
    if (hasSwitch(commandLine, "-nomipmaps"))
        useMipmaps = false;

    // Metal and Direct3D both map to the default renderer; only a forced OpenGL picks
    // RENDERER_OPENGL, and no switch at all also gives the default.
    const int renderer =
        forceMetal ? RENDERER_DEFAULT : (forceOpenGL ? RENDERER_OPENGL : RENDERER_DEFAULT);
    KPTK::setSDLRenderer(renderer);
    // With condensing off, TinyXML keeps runs of spaces and newlines in text as written.
    TiXmlBase::SetCondenseWhiteSpace(false);
    return renderer;
}

void Manager::createKWindow() { classWindow = KPTK::createKWindow(K_SDL); }

void Manager::recreateKWindow()
{
    delete classWindow;
    classWindow = nullptr;
    createKWindow();
}

int Manager::currentScreenWidth()
{
    return pinstance != nullptr ? pinstance->width : service<DisplaySettings>().getWidth();
}

int Manager::currentScreenHeight()
{
    return pinstance != nullptr ? pinstance->height : service<DisplaySettings>().getHeight();
}

bool Manager::appHasFocus()
{
    if (pinstance == nullptr || pinstance->window == nullptr)
        return true;
    return pinstance->window->hasFocus();
}

// The arguments may come in either order: (1080, 1920, 400) gives width 1920, height 1080, an
// average of 1500, and 4.8 by 2.7 inches.
void Manager::setPhysicalDimensions(int a, int b, int ppi)
{
    physicalHeightPixels = std::min(a, b);
    physicalWidthPixels = std::max(a, b);
    averagePhysicalDimPixels = (a + b) / 2.0;
    pixelsPerInch = ppi;
}

double Manager::getPhysicalWidthInches()
{
    return static_cast<double>(physicalWidthPixels) / pixelsPerInch;
}

double Manager::getPhysicalHeightInches()
{
    return static_cast<double>(physicalHeightPixels) / pixelsPerInch;
}

double Manager::getAveragePhysicalDimInches() { return averagePhysicalDimPixels / pixelsPerInch; }

// The diagonal of the defaults: sqrt(1920² + 1080²) ≈ 2202.9 pixels, so about 22.0 inches at 100
// per inch.
double Manager::getPhysicalDiameterInches()
{
    const double w = physicalWidthPixels;
    const double h = physicalHeightPixels;
    return std::sqrt(w * w + h * h) / pixelsPerInch;
}

double Manager::getPhysicalAreaSquareInches()
{
    return getPhysicalWidthInches() * getPhysicalHeightInches();
}

// Stored in actual pixels; the *Render getters scale them by actualToRenderMult each time they are
// asked.
void Manager::setSafeAreaInsets(int left, int top, int right, int bottom)
{
    safeAreaInsetLeft = left;
    safeAreaInsetTop = top;
    safeAreaInsetRight = right;
    safeAreaInsetBottom = bottom;
    safeAreaInsetsSet = true;
}

int Manager::getSafeAreaInsetLeftRender() { return toRender(safeAreaInsetLeft); }
int Manager::getSafeAreaInsetTopRender() { return toRender(safeAreaInsetTop); }
int Manager::getSafeAreaInsetRightRender() { return toRender(safeAreaInsetRight); }
int Manager::getSafeAreaInsetBottomRender() { return toRender(safeAreaInsetBottom); }
int Manager::getInGameSafeLeft() { return inGameSafe(getSafeAreaInsetLeftRender()); }
int Manager::getInGameSafeTop() { return inGameSafe(getSafeAreaInsetTopRender()); }
int Manager::getInGameSafeRight() { return inGameSafe(getSafeAreaInsetRightRender()); }
int Manager::getInGameSafeBottom() { return inGameSafe(getSafeAreaInsetBottomRender()); }

void Manager::setActualToRenderMult(double mult)
{
    actualToRenderMult = mult;
    actualToRenderMultSet = true;
}

void Manager::drawLoadBar()
{
    if (finishedLoading)
        return;
    // Every step counts, also those that are not drawn, so the fill keeps up with the loaders.
    ++loadedChunks;
    const uint64_t now = KMiscTools::getMilliseconds();
    // Redraws at most once every LOAD_BAR_FRAME_MS, so fast loaders are not held up by flips.
    if (loadBarDrawnMs != 0 && now < loadBarDrawnMs + LOAD_BAR_FRAME_MS)
        return;
    loadBarDrawnMs = now;
    // Clamped, so more steps than LOAD_BAR_STEPS keep the bar full rather than overrunning it.
    const double fraction =
        std::clamp(loadedChunks / static_cast<double>(LOAD_BAR_STEPS), 0.0, 1.0);
    const Colour fillColour("e4e4e4");
    const Colour backColour("878787");
    const DisplaySettings& settings = service<DisplaySettings>();
    const int w = settings.getWidth();
    const int h = settings.getHeight();
    const int filled = roundToInt(fraction * LOAD_BAR_FILL_WIDTH);

    // When the graphic cannot be made, the rectangles are skipped, but the loading graphic and the
    // flip still happen.
    if (classKGraphic == nullptr)
        classKGraphic = KPTK::createKGraphic();
    if (classKGraphic != nullptr)
        classKGraphic->drawRect(0, 0, w, h, 0, 0, 0, 1);
    service<LoadingGraphic>().drawLoadingGraphic(backColour.r, backColour.g, backColour.b);
    if (classKGraphic != nullptr) {
        // The bar is centred and sits LOAD_BAR_BOTTOM_GAP above the bottom edge: with h = 600 it
        // spans rows 560 to 580.
        const int left = w / 2 - LOAD_BAR_HALF_WIDTH;
        const int top = h - LOAD_BAR_BOTTOM_GAP - LOAD_BAR_HEIGHT;
        classKGraphic->drawRect(left, top, w / 2 + LOAD_BAR_HALF_WIDTH, h - LOAD_BAR_BOTTOM_GAP,
                                backColour.r, backColour.g, backColour.b, 1);
        // The fill sits one pixel inside the border and grows rightward from left + 1 by the
        // filled width.
        classKGraphic->drawRect(left + 1, top + 1, left + 1 + filled, h - LOAD_BAR_BOTTOM_GAP - 1,
                                fillColour.r, fillColour.g, fillColour.b, 1);
    }
    // Presents the frame at once, as no main loop runs yet during loading.
    if (classWindow != nullptr)
        classWindow->flipBackBuffer(false);
}

} // namespace DOZE
