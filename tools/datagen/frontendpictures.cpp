// The front end's and the HUD's pictures on the always-needed map "frontend": the main
// menu's and the level selection's buttons, medals, the mode lock, the in-game pause button,
// the HUD's panels and growth bar, the helper arrow and its reticle, particles, the hurt
// flash and the deadly-creature warning, each at the size its screen places it at; and the
// large pictures of the screens (chunked images): the title and level-selection backgrounds
// and the logos. Buttons that show a text carry it, in block letters.
#include "assetwriter.h"
#include "canvas.h"
#include "canvastext.h"
#include "chunkedimagefile.h"
#include "demomanifest.h"
#include "generators.h"
#include "imagemapsheet.h"
#include "labelledpill.h"
#include "namehash.h"
#include "palette.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace palette;

constexpr Rgba GOLD{236, 190, 60, 255};
constexpr Rgba SILVER{200, 206, 214, 255};
constexpr Rgba BRONZE{196, 124, 70, 255};
constexpr Rgba WARNING_RED{210, 50, 40, 255};
constexpr Rgba PANEL{24, 28, 36, 235};
constexpr Rgba WHITE{255, 255, 255, 255};
constexpr double PI = 3.14159265358979;

// A round button: shadow, body, ring; the symbol is drawn over it by the caller.
Canvas roundButton(int size, Rgba body)
{
    Canvas button(size, size);
    const double c = size / 2.0, r = size / 2.0 - 3;
    button.fillCircle(c + 1, c + 2, r, withAlpha(INK, 90));
    button.fillCircle(c, c, r, INK);
    button.fillCircle(c, c, r - 2.5, body);
    button.fillCircle(c - r * 0.3, c - r * 0.35, r * 0.35, withAlpha(PAPER, 60));
    return button;
}

// A HUD panel with rounded corners: dark and half clear unless given another fill.
Canvas hudPanel(int width, int height, Rgba fill = PANEL)
{
    Canvas panel(width, height);
    panel.fillRoundedRect(0, 0, width, height, std::min(width, height) / 4.0, fill);
    panel.outlineRoundedRect(1, 1, width - 2, height - 2, std::min(width, height) / 4.0 - 1, 1.5,
                             withAlpha(STEEL, 200));
    return panel;
}

// --- Main menu ------------------------------------------------------------------------------

Canvas playButton() { return labelledpill::playPill(); }

Canvas exitButton()
{
    Canvas button = roundButton(64, BERRY);
    button.drawLine(22, 22, 42, 42, 6, PAPER);
    button.drawLine(42, 22, 22, 42, 6, PAPER);
    return button;
}

Canvas changePlayerButton()
{
    Canvas button = roundButton(64, SKY);
    button.fillCircle(32, 23, 8, PAPER);
    button.fillRoundedRect(19, 33, 26, 16, 8, PAPER);
    return button;
}

// --- Level selection ------------------------------------------------------------------------

Canvas levelButton()
{
    Canvas button = roundButton(50, mix(SKY, INK, 0.15));
    button.outlineCircle(25, 25, 14, 2, withAlpha(PAPER, 200));
    button.fillCircle(25, 25, 6, PAPER);
    return button;
}

Canvas levelGlow()
{
    Canvas glow(80, 80);
    for (int ring = 0; ring < 20; ++ring)
        glow.fillCircle(40, 40, 40 - ring * 1.5,
                        withAlpha(WHITE, static_cast<uint8_t>(6 + ring * 2)));
    return glow;
}

// Narrow enough to keep clear of the level buttons near the top-right corner at 800 x 600.
Canvas bonusButton() { return labelledpill::bonusLevelsPill(demoText("bonuslevelstitle")); }

Canvas medal(int size, Rgba metal, bool ribbon)
{
    Canvas picture(size, size);
    const double c = size / 2.0;
    double r = size / 2.0 - 1;
    if (ribbon) {
        const double w = size * 0.16;
        picture.fillPolygon({c - 2.2 * w, 0, c - 0.6 * w, 0, c + 0.4 * w, c, c - 1.2 * w, c}, SKY);
        picture.fillPolygon({c + 0.6 * w, 0, c + 2.2 * w, 0, c + 1.2 * w, c, c - 0.4 * w, c},
                            BERRY);
        r = size * 0.34;
    }
    const double cy = ribbon ? size - r - 2 : c;
    picture.fillCircle(c, cy, r, mix(metal, INK, 0.45));
    picture.fillCircle(c, cy, r * 0.86, metal);
    picture.fillCircle(c - r * 0.25, cy - r * 0.25, r * 0.3, withAlpha(PAPER, 110));
    picture.outlineCircle(c, cy, r * 0.62, std::max(1.0, r * 0.06), mix(metal, INK, 0.3));
    return picture;
}

// The victory dialog shows its medal beside the time, above the tally's box.
constexpr int MEDAL = 64;
Canvas medalGold() { return medal(MEDAL, GOLD, true); }
Canvas medalSilver() { return medal(MEDAL, SILVER, true); }
Canvas medalBronze() { return medal(MEDAL, BRONZE, true); }
// The level dialog puts its medal 32 pixels left of the "Best time" caption: the small medal
// leaves a gap before it.
constexpr int SMALL_MEDAL = 26;
Canvas medalGoldSmall() { return medal(SMALL_MEDAL, GOLD, false); }
Canvas medalSilverSmall() { return medal(SMALL_MEDAL, SILVER, false); }
Canvas medalBronzeSmall() { return medal(SMALL_MEDAL, BRONZE, false); }

// Drawn as a dark silhouette beside a locked mode's button.
Canvas modeLock()
{
    Canvas lock(26, 32);
    lock.outlineRoundedRect(6, 2, 14, 20, 7, 3.5, WHITE);
    lock.fillRoundedRect(2, 13, 22, 18, 3, WHITE);
    return lock;
}

Canvas bigArrowLeft()
{
    Canvas button = roundButton(64, ACCENT);
    button.fillPolygon({42, 18, 18, 32, 42, 46}, PAPER);
    return button;
}

// The high-score table's paging buttons: an arrow up or down, the top button's with a bar
// above it, on a body of the state's colour.
constexpr int PAGE_BUTTON = 32;

Canvas pageButton(Rgba body, bool down, bool bar)
{
    Canvas button = roundButton(PAGE_BUTTON, body);
    if (down)
        button.fillPolygon({9, 12, 23, 12, 16, 22}, PAPER);
    else
        button.fillPolygon({9, 20, 23, 20, 16, 10}, PAPER);
    if (bar)
        button.fillRect(9, 7, 14, 2, PAPER);
    return button;
}

Canvas pageTop() { return pageButton(SLATE, false, true); }
Canvas pageTopOver() { return pageButton(ACCENT, false, true); }
Canvas pageUp() { return pageButton(SLATE, false, false); }
Canvas pageUpOver() { return pageButton(ACCENT, false, false); }
Canvas pageUpPressed() { return pageButton(INK, false, false); }
Canvas pageDown() { return pageButton(SLATE, true, false); }
Canvas pageDownOver() { return pageButton(ACCENT, true, false); }
Canvas pageDownPressed() { return pageButton(INK, true, false); }

// --- Play -----------------------------------------------------------------------------------

Canvas pauseButton()
{
    Canvas button = roundButton(36, SLATE);
    button.fillRoundedRect(12, 10, 4, 16, 1.5, PAPER);
    button.fillRoundedRect(20, 10, 4, 16, 1.5, PAPER);
    return button;
}

Canvas timerPanel()
{
    Canvas panel = hudPanel(90, 36);
    panel.outlineCircle(9, 18, 5, 1.5, PAPER);
    panel.drawLine(9, 18, 9, 14.5, 1.2, PAPER);
    panel.drawLine(9, 18, 11.5, 18, 1.2, PAPER);
    return panel;
}

// Light and opaque, so that the game's black name reads on it under the creature's pale tint;
// a ring at the left for the creature's picture.
Canvas eatenPanel()
{
    Canvas panel = hudPanel(240, 64, WHITE);
    panel.fillCircle(32, 32, 24, MIST);
    panel.outlineCircle(32, 32, 24, 1.5, STEEL);
    return panel;
}

// The size panel: the label's strip along the top, the trough that the growth bar fills.
Canvas growthPanel()
{
    Canvas panel = hudPanel(246, 62);
    panel.fillRoundedRect(16, 28, 214, 28, 13, withAlpha(INK, 230));
    return panel;
}

// The countdown of special creatures: a round counter at the left, the size strip beside it.
Canvas countdownPanel()
{
    Canvas panel(276, 80);
    panel.paste(hudPanel(216, 36), 56, 2);
    panel.fillCircle(40, 40, 37, PANEL);
    panel.outlineCircle(40, 40, 36, 2, withAlpha(ACCENT, 230));
    return panel;
}

// White, tinted by the game: an arrow pointing right across a 48 x 24 picture, turned about
// a point 5 pixels in from its tail and stretched to its length. The outline drawn beneath
// it is the same arrow grown by 2 pixels.
Canvas rightArrow(double grow)
{
    Canvas arrow(48, 24);
    const double tail = 2 - grow, neck = 30 - grow, tip = 46 + grow;
    const double shaftTop = 8 - grow, shaftBottom = 16 + grow, headTop = 2 - grow,
                 headBottom = 22 + grow;
    arrow.fillPolygon({tail, shaftTop, neck, shaftTop, neck, headTop, tip, 12, neck, headBottom,
                       neck, shaftBottom, tail, shaftBottom},
                      WHITE);
    return arrow;
}

Canvas helperArrow() { return rightArrow(0); }
Canvas helperArrowBack() { return rightArrow(2); }

// One corner bracket of the reticle, its corner at the picture's centre.
Canvas reticle()
{
    Canvas bracket(32, 32);
    bracket.fillRect(14, 14, 16, 4, WHITE);
    bracket.fillRect(14, 14, 4, 16, WHITE);
    return bracket;
}

Canvas softDot(int size, int rings)
{
    Canvas dot(size, size);
    const double c = size / 2.0;
    for (int ring = 0; ring < rings; ++ring)
        dot.fillCircle(c, c, c - ring * c / rings,
                       withAlpha(WHITE, static_cast<uint8_t>(255 / rings)));
    return dot;
}

Canvas particleDot() { return softDot(32, 8); }

Canvas particleStar()
{
    Canvas star(32, 32);
    std::vector<double> points;
    for (int i = 0; i < 8; ++i) {
        const double radius = i % 2 == 0 ? 15.0 : 5.0;
        points.push_back(16 + radius * std::cos(i * PI / 4));
        points.push_back(16 + radius * std::sin(i * PI / 4));
    }
    star.fillPolygon(points, WHITE);
    return star;
}

Canvas particlePuff()
{
    Canvas puff(48, 48);
    const double lobes[][3] = {{18, 20, 12}, {30, 18, 11}, {24, 30, 13}, {14, 30, 9}, {34, 30, 9}};
    for (const auto& lobe : lobes)
        puff.fillCircle(lobe[0], lobe[1], lobe[2], withAlpha(WHITE, 120));
    return puff;
}

Canvas particleSpark()
{
    Canvas spark(32, 32);
    spark.fillPolygon({16, 1, 20, 16, 16, 31, 12, 16}, withAlpha(WHITE, 230));
    spark.fillCircle(16, 16, 5, WHITE);
    return spark;
}

// Clear in the middle, solid at the rim: stretched over the view and tinted red.
Canvas hurtFlash()
{
    Canvas flash(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double dx = (x + 0.5 - 32) / 32, dy = (y + 0.5 - 32) / 32;
            const double edge = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.45) / 0.6, 0.0, 1.0);
            flash.setPixel(x, y, withAlpha(WHITE, static_cast<uint8_t>(255 * edge)));
        }
    return flash;
}

Canvas deadlyWarning()
{
    Canvas sign(40, 40);
    sign.fillPolygon({20, 2, 38, 36, 2, 36}, INK);
    sign.fillPolygon({20, 7, 34, 33, 6, 33}, WARNING_RED);
    sign.fillRoundedRect(18, 14, 4, 11, 2, PAPER);
    sign.fillCircle(20, 29, 2.2, PAPER);
    return sign;
}

struct CellRow {
    const char* name;
    Canvas (*paint)();
};

// clang-format off
const CellRow CELLS[] = {
    {"gzmainbuttonplay",           playButton},
    {"exitgamebutton",             exitButton},
    {"changeplayericon",           changePlayerButton},
    {"gzguibuttonlevelscreenipad", levelButton},
    {"gzguiibuttonglow",           levelGlow},
    {"bonuslevelsbutton",          bonusButton},
    {"medalgold",                  medalGold},
    {"medalsilver",                medalSilver},
    {"medalbronze",                medalBronze},
    {"medalgoldsmall",             medalGoldSmall},
    {"medalsilversmall",           medalSilverSmall},
    {"medalbronzesmall",           medalBronzeSmall},
    {"mode_lock",                  modeLock},
    {"big_arrow_button_left",      bigArrowLeft},
    {"arrow_button_top",           pageTop},
    {"arrow_button_top_over",      pageTopOver},
    {"arrow_button_up",            pageUp},
    {"arrow_button_up_over",       pageUpOver},
    {"arrow_button_up_down",       pageUpPressed},
    {"arrow_button_down",          pageDown},
    {"arrow_button_down_over",     pageDownOver},
    {"arrow_button_down_down",     pageDownPressed},
    {"gzguipause",                 pauseButton},
    {"timer",                      timerPanel},
    {"eatendisplay_background",    eatenPanel},
    {"growthbar_back",             growthPanel},
    {"growthbar_countdown",        countdownPanel},
    {"helperarrow",                helperArrow},
    {"helperarrowback",            helperArrowBack},
    {"reticle",                    reticle},
    {"particle1",                  particleDot},
    {"particle2",                  particleStar},
    {"particle3",                  particlePuff},
    {"particle5",                  particleSpark},
    {"injureclear",                hurtFlash},
    {"deadlywarning",              deadlyWarning},
};
// clang-format on

// --- The screens' large pictures --------------------------------------------------------------

constexpr int WIDE_WIDTH = 1366;
constexpr int WIDE_HEIGHT = 768;
constexpr int LOGO_WIDTH = 800;
constexpr int LOGO_HEIGHT = 600;

// The title screen's background: sky over rolling grey hills, the goo on the nearest.
Canvas titleBackground()
{
    Canvas page(WIDE_WIDTH, WIDE_HEIGHT);
    page.verticalGradient(0, 0, WIDE_WIDTH, WIDE_HEIGHT, mix(SKY, INK, 0.35), mix(SKY, PAPER, 0.4));
    // Dark enough under the white notice along the bottom.
    const double hills[][4] = {{200, 900, 520, 0.7}, {700, 980, 560, 0.6}, {1200, 920, 520, 0.65}};
    for (const auto& hill : hills)
        page.fillCircle(hill[0], hill[1], hill[2], mix(STEEL, INK, hill[3]));
    page.fillCircle(1040, 520, 70, withAlpha(INK, 80));
    page.fillCircle(1030, 510, 70, GOO);
    page.fillCircle(1005, 490, 16, PAPER);
    page.fillCircle(1055, 490, 16, PAPER);
    page.fillCircle(1009, 492, 7, INK);
    page.fillCircle(1059, 492, 7, INK);
    canvastext::drawCentred(page, WIDE_WIDTH / 2, 90, "GREY GOO", PAPER, 12, withAlpha(INK, 200));
    return page;
}

// The level selection's background: a map of soft regions on a pale ground.
Canvas levelMapBackground()
{
    Canvas page(WIDE_WIDTH, WIDE_HEIGHT, mix(MIST, PAPER, 0.5));
    const struct {
        double x, y, r;
        Rgba colour;
    } REGIONS[] = {
        {240, 200, 220, LEAF},  {620, 160, 200, ACCENT}, {1000, 220, 230, SKY},
        {300, 560, 230, BERRY}, {720, 580, 210, STEEL},  {1120, 560, 220, GOLD},
    };
    for (const auto& region : REGIONS) {
        page.fillCircle(region.x, region.y, region.r, withAlpha(region.colour, 90));
        page.outlineCircle(region.x, region.y, region.r, 3, withAlpha(region.colour, 160));
    }
    for (int x = 0; x < WIDE_WIDTH; x += 64)
        page.drawLine(x, 0, x, WIDE_HEIGHT, 1, withAlpha(STEEL, 50));
    for (int y = 0; y < WIDE_HEIGHT; y += 64)
        page.drawLine(0, y, WIDE_WIDTH, y, 1, withAlpha(STEEL, 50));
    return page;
}

// --- Logos of made-up studios ---------------------------------------------------------------

// A bramble: a thorny stem curling round a cluster of berries, between two leaves.
void brambleEmblem(Canvas& page, double cx, double cy, Rgba ink)
{
    for (int i = 0; i < 24; ++i) {
        const double a0 = i * PI / 12, a1 = (i + 1) * PI / 12, r = 118;
        page.drawLine(cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1),
                      cy + r * std::sin(a1), 9, LEAF);
        const double thorn = a0 + PI / 24;
        page.fillPolygon({cx + (r - 4) * std::cos(thorn - 0.05),
                          cy + (r - 4) * std::sin(thorn - 0.05), cx + (r + 22) * std::cos(thorn),
                          cy + (r + 22) * std::sin(thorn), cx + (r - 4) * std::cos(thorn + 0.05),
                          cy + (r - 4) * std::sin(thorn + 0.05)},
                         LEAF);
    }
    // A stalk above the fruit with a leaf to each side: ellipses turned outward.
    page.drawLine(cx, cy - 30, cx + 8, cy - 72, 6, mix(LEAF, ink, 0.15));
    for (int side : {-1, 1}) {
        const double leafX = cx + 4 + side * 36, leafY = cy - 66, angle = side * 0.35;
        std::vector<double> leaf;
        for (int i = 0; i < 32; ++i) {
            const double t = 2 * PI * i / 32, x = 34 * std::cos(t), y = 12 * std::sin(t);
            leaf.push_back(leafX + x * std::cos(angle) - y * std::sin(angle));
            leaf.push_back(leafY + x * std::sin(angle) + y * std::cos(angle));
        }
        page.fillPolygon(leaf, mix(LEAF, ink, 0.15));
    }
    const double berries[][2] = {{0, -18}, {-30, 6}, {30, 6},   {-15, 34},
                                 {15, 34}, {0, 60},  {-42, 38}, {42, 38}};
    for (const auto& berry : berries) {
        page.fillCircle(cx + berry[0], cy + berry[1], 22, mix(BERRY, ink, 0.35));
        page.fillCircle(cx + berry[0] - 2, cy + berry[1] - 2, 19, BERRY);
        page.fillCircle(cx + berry[0] - 8, cy + berry[1] - 8, 6, withAlpha(PAPER, 150));
    }
}

// An oak in a ring: a trunk under a crown of overlapping leaves.
void oakEmblem(Canvas& page, double cx, double cy, Rgba ink)
{
    page.outlineCircle(cx, cy, 125, 10, ink);
    page.fillPolygon({cx - 16, cy + 100, cx - 10, cy + 10, cx + 10, cy + 10, cx + 16, cy + 100},
                     mix(ACCENT, INK, 0.5));
    const double crown[][3] = {
        {0, -40, 52}, {-48, -14, 42}, {48, -14, 42}, {-26, 18, 38}, {26, 18, 38}};
    for (const auto& leaf : crown)
        page.fillCircle(cx + leaf[0], cy + leaf[1], leaf[2], mix(LEAF, INK, 0.25));
    for (const auto& leaf : crown)
        page.fillCircle(cx + leaf[0] - leaf[2] * 0.3, cy + leaf[1] - leaf[2] * 0.3, leaf[2] * 0.35,
                        withAlpha(LEAF, 200));
    page.fillRect(static_cast<int>(cx) - 90, static_cast<int>(cy) + 100, 180, 8, ink);
}

// A tin roof over a lit window.
void roofEmblem(Canvas& page, double cx, double cy, Rgba ink)
{
    page.fillRect(static_cast<int>(cx) - 90, static_cast<int>(cy) - 10, 180, 110,
                  mix(SLATE, ink, 0.2));
    page.fillRect(static_cast<int>(cx) - 30, static_cast<int>(cy) + 20, 60, 50, GOLD);
    page.drawLine(cx, cy + 20, cx, cy + 70, 5, mix(SLATE, ink, 0.2));
    page.drawLine(cx - 30, cy + 45, cx + 30, cy + 45, 5, mix(SLATE, ink, 0.2));
    page.fillPolygon({cx - 130, cy, cx, cy - 110, cx + 130, cy}, STEEL);
    for (int i = -5; i <= 5; ++i)
        page.drawLine(cx + i * 20, cy - 110 + std::abs(i) * 20.0, cx + i * 24, cy, 3,
                      mix(STEEL, PAPER, 0.5));
    page.drawLine(cx - 130, cy, cx + 130, cy, 6, ink);
}

// A kestrel gliding across a low sun.
void kestrelEmblem(Canvas& page, double cx, double cy, Rgba ink)
{
    page.fillCircle(cx, cy + 20, 100, mix(ACCENT, GOLD, 0.5));
    for (int band = 0; band < 4; ++band)
        page.fillRect(static_cast<int>(cx) - 110, static_cast<int>(cy) + 50 + band * 18, 220, 6,
                      withAlpha(ink, 255));
    page.fillPolygon({cx - 150, cy - 30, cx - 20, cy - 10, cx + 10, cy + 10, cx - 60, cy + 5}, ink);
    page.fillPolygon({cx + 150, cy - 60, cx + 20, cy - 10, cx - 5, cy + 10, cx + 70, cy - 5}, ink);
    page.fillPolygon(
        {cx - 25, cy - 15, cx + 30, cy - 25, cx + 45, cy - 12, cx + 10, cy + 15, cx - 30, cy + 30},
        ink);
    page.fillPolygon({cx - 30, cy + 25, cx - 70, cy + 50, cx - 45, cy + 15}, ink);
}

struct LogoLook {
    const char* picture; // the chunked image's name
    const char* studio;
    const char* tagline;
    Rgba background;
    Rgba ink;
    void (*emblem)(Canvas& page, double cx, double cy, Rgba ink);
};

// clang-format off
const LogoLook LOGOS[] = {
    {"bramblelogo",                       "BRAMBLE WORKS",    "GAMES WITH THORNS", INK,   PAPER, brambleEmblem},
    {"distributorlogo1/distributor_logo", "HOLLOW OAK",       "PUBLISHING",        PAPER, INK,   oakEmblem},
    {"distributorlogo2/distributor_logo", "TINROOF",          "INTERACTIVE",       Rgba{22, 44, 70, 255}, PAPER, roofEmblem},
    {"distributorlogo3/distributor_logo", "KESTREL BAY",      "MEDIA",             Rgba{250, 236, 210, 255}, INK, kestrelEmblem},
};
// clang-format on

// A logo page: the studio's emblem over its name and tagline. A picture the table does not
// name takes a look chosen by its name.
Canvas logoPage(const std::string& name)
{
    const LogoLook* look = &LOGOS[nameHash(name) % std::size(LOGOS)];
    for (const LogoLook& candidate : LOGOS)
        if (name == candidate.picture)
            look = &candidate;
    Canvas page(LOGO_WIDTH, LOGO_HEIGHT, look->background);
    look->emblem(page, LOGO_WIDTH / 2.0, 230, look->ink);
    canvastext::drawCentred(page, LOGO_WIDTH / 2, 430, look->studio, look->ink,
                            canvastext::scaleToFit(look->studio, 640, 8));
    page.fillRect(LOGO_WIDTH / 2 - 160, 480, 320, 3, withAlpha(look->ink, 160));
    canvastext::drawCentred(page, LOGO_WIDTH / 2, 510, look->tagline, withAlpha(look->ink, 200),
                            canvastext::scaleToFit(look->tagline, 400, 3));
    return page;
}

Canvas largePicture(const std::string& name)
{
    if (name == "mainpage1366")
        return titleBackground();
    if (name == "levelscreen1366")
        return levelMapBackground();
    return logoPage(name);
}

} // namespace

bool generateFrontEndPictures(const AssetWriter& writer)
{
    ImageMapSheet sheet = ImageMapSheet::packed("frontend", 1024);
    sheet.setAlwaysNeeded(true);
    for (const CellRow& cell : CELLS)
        sheet.addCell(cell.name, cell.paint());
    addGrowthBarPictures(sheet);
    bool ok = sheet.writePng(writer);
    for (const std::string& name : DemoManifest::instance().names("chunkedimage"))
        ok = writeChunkedImage(writer, name, largePicture(name)) && ok;
    return ok;
}
