#include "assetwriter.h"
#include "canvas.h"
#include "canvastext.h"
#include "generators.h"
#include "palette.h"

#include <cstdint>
#include <vector>

// What the online tests' loopback advertisement server serves, below "adserver/": the list
// "splash_release.xml" and the pictures it names, and two TGA pictures of exactly one byte
// under and at the advertisements' smallest accepted size.
namespace {

constexpr int BORDER = 24;
constexpr int TGA_HEADER = 18;
constexpr int TGA_SIDE = 31;
constexpr int TGA_BYTES_PER_PIXEL = 4;
// TGA image descriptor: eight alpha bits, rows from the top.
constexpr uint8_t TGA_TOP_DOWN_ALPHA = 0x28;
constexpr int MIN_ADVERT_BYTES = 4096;

// The advertisement list: one entry for another system, the wide advertisement with a
// page button and a close button, then a tall one.
const char* const LIST =
    "<splashes>\n"
    "  <splash splashname=\"othersystem\" url=\"ads/greygoo_tall.jpg\">\n"
    "    <showonlywhen><os>windows</os></showonlywhen>\n"
    "  </splash>\n"
    "  <splash splashname=\"greygoo\" url=\"ads/greygoo_wide.png\" showtimes=\"3\" "
    "showfrequency=\"1\">\n"
    "    <buttons>\n"
    "      <button x1=\"560\" y1=\"340\" x2=\"940\" y2=\"460\" action=\"url\" "
    "url=\"https://greygoo.example/more\"/>\n"
    "      <button x1=\"900\" y1=\"30\" x2=\"970\" y2=\"100\" action=\"close\"/>\n"
    "    </buttons>\n"
    "  </splash>\n"
    "  <splash splashname=\"greygootall\" url=\"ads/greygoo_tall.jpg\" showtimes=\"1\" "
    "showfrequency=\"2\"/>\n"
    "</splashes>\n";

// A framed advertisement: an accent border, sky, a goo blob with eyes and a title.
Canvas advertPicture(int width, int height, const char* title)
{
    Canvas picture(width, height, palette::ACCENT);
    picture.verticalGradient(BORDER, BORDER, width - 2 * BORDER, height - 2 * BORDER, palette::SKY,
                             palette::PAPER);
    const double radius = height * 0.22;
    const double cx = width * 0.3;
    const double cy = height * 0.6;
    picture.fillCircle(cx, cy, radius, palette::GOO);
    picture.outlineCircle(cx, cy, radius, 4, palette::SLATE);
    for (const double eye : {-0.35, 0.35}) {
        picture.fillCircle(cx + eye * radius, cy - 0.2 * radius, radius * 0.18, palette::PAPER);
        picture.fillCircle(cx + eye * radius + 4, cy - 0.18 * radius, radius * 0.08, palette::INK);
    }
    const int scale = canvastext::scaleToFit(title, width - 4 * BORDER, 6);
    canvastext::drawCentred(picture, width / 2, BORDER * 3, title, palette::INK, scale);
    return picture;
}

void drawButton(Canvas& picture, int x1, int y1, int x2, int y2, Rgba colour, const char* label)
{
    picture.fillRoundedRect(x1, y1, x2 - x1, y2 - y1, 12, colour);
    const int scale = canvastext::scaleToFit(label, x2 - x1 - 16, 5);
    canvastext::drawCentred(picture, (x1 + x2) / 2, (y1 + y2) / 2, label, palette::PAPER, scale);
}

// An uncompressed TGA of TGA_SIDE x TGA_SIDE pixels whose ID field pads it to totalBytes.
std::vector<uint8_t> paddedTga(int totalBytes)
{
    const int pixelBytes = TGA_SIDE * TGA_SIDE * TGA_BYTES_PER_PIXEL;
    const int idLength = totalBytes - TGA_HEADER - pixelBytes;
    std::vector<uint8_t> bytes(TGA_HEADER, 0);
    bytes[0] = static_cast<uint8_t>(idLength);
    bytes[2] = 2; // uncompressed true colour
    bytes[12] = TGA_SIDE;
    bytes[14] = TGA_SIDE;
    bytes[16] = 8 * TGA_BYTES_PER_PIXEL;
    bytes[17] = TGA_TOP_DOWN_ALPHA;
    bytes.insert(bytes.end(), static_cast<std::size_t>(idLength), ' ');
    for (int i = 0; i < TGA_SIDE * TGA_SIDE; ++i) {
        const Rgba colour = i % 2 == 0 ? palette::LEAF : palette::BERRY;
        bytes.insert(bytes.end(), {colour.b, colour.g, colour.r, colour.a});
    }
    return bytes;
}

} // namespace

bool generateAdvertisements(const AssetWriter& writer)
{
    Canvas wide = advertPicture(1000, 500, "GREY GOO 2");
    drawButton(wide, 560, 340, 940, 460, palette::LEAF, "MORE");
    drawButton(wide, 900, 30, 970, 100, palette::BERRY, "X");
    const Canvas tall = advertPicture(400, 600, "GOO");
    bool written = writer.writeText("adserver/splash_release.xml", LIST);
    written = writer.writePng("adserver/ads/greygoo_wide.png", wide) && written;
    written = writer.writeJpg("adserver/ads/greygoo_tall.jpg", tall) && written;
    written =
        writer.writeBytes("adserver/ads/edge4095.tga", paddedTga(MIN_ADVERT_BYTES - 1)) && written;
    return writer.writeBytes("adserver/ads/edge4096.tga", paddedTga(MIN_ADVERT_BYTES)) && written;
}
