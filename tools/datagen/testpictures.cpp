#include "assetwriter.h"
#include "canvas.h"
#include "generators.h"
#include "palette.h"

// The picture that the engine's placeholder screen shows: a sky gradient, a ground strip
// and a grey goo blob with two eyes.
bool generateTestPictures(const AssetWriter& writer)
{
    Canvas picture(256, 256);
    picture.verticalGradient(0, 0, 256, 256, palette::SKY, palette::PAPER);
    picture.fillRect(0, 200, 256, 56, palette::LEAF);
    picture.fillCircle(128, 150, 60, palette::GOO);
    picture.outlineCircle(128, 150, 60, 3, palette::SLATE);
    for (double eyeX : {108.0, 148.0}) {
        picture.fillCircle(eyeX, 135, 12, palette::PAPER);
        picture.fillCircle(eyeX + 3, 137, 5, palette::INK);
    }
    picture.fillCircle(200, 50, 24, palette::ACCENT);
    return writer.writePng("graphics/testpicture.png", picture);
}
