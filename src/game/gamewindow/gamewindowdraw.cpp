// Drawing play: each camera's view of the stage (both stages, cross-faded, during a stage
// change), the split screen and the victory burst.
#include "gamewindow.h"

#include "KMatrix.h"
#include "KWindow.h"
#include "cheats.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozeparticleservice.h"
#include "dozeservice.h"
#include "dozeshapes.h"
#include "elementengine.h"
#include "elemententity.h"
#include "entitygoosounds.h"
#include "gooeatwarnings.h"
#include "level.h"
#include "multilevel.h"
#include "options.h"
#include "helperarrow.h"
#include "particleengine.h"
#include "spritecamera.h"
#include "spritetoscreen.h"

namespace {

// The bar between the two views of a split screen.
const DOZE::Colour DIVIDER_COLOUR(0.79f, 0.38f, 0.01f, 1.0f);

// Draws one stage's lower layers, or its upper layers and the black fill outside its edge.
void drawStage(Level& stage, const SpriteCamera& camera, bool above, bool blackFillOnlyIfDrawnBefore,
               int width, int height)
{
    // Draws each camera's view of the stage and composes the split screen. For one camera, draw
    // draws a single view. For two, it sets a world matrix and clip rectangle for each half before
    // drawView runs. drawView draws the lower stage layers, particles, helper arrows, upper layers
    // and fade overlay in that order, and returns its screen mapping so the eat warnings and
    // delayed shapes use the same one. During a stage change, drawLevelOrMultiLevel draws both
    // stages, the old one through a temporary camera. playVictoryExplosions adds the victory burst
    // to the shared particle pool in whole-screen pixels.
    ElementEngine* engine = stage.getElementEngine();
    if (!above) {
        // The lower pass draws no black fill; only the upper pass adds it, over everything below.
        engine->drawDontDrawAboveLayers(&camera, 0, 0, width, height);
        return;
    }
    engine->drawDrawAboveLayers(&camera, 0, 0, width, height);
    stage.drawFillBlackOutsideLevelEdge(&camera, blackFillOnlyIfDrawnBefore);
}

} // namespace

void GameWindow::drawLevelOrMultiLevel(SpriteCamera* camera, bool above)
{
    if (level == nullptr || camera == nullptr) {
        return;
    }
    const Options* options = Options::instance();
    const int width = options->getGameWidth();
    const int height = options->getGameHeight();
    Level* last = multiLevel->getLastLevel();
    // Without a stage change, or with no previous stage, only the current stage is drawn.
    if (!multiLevel->getTransitioningLevel() || last == nullptr) {
        drawStage(*level, *camera, above, false, width, height);
        return;
    }
    // The old stage gets a temporary camera at the matching point and zoom in its own coordinates,
    // so both stages line up on screen.
    SpriteCamera old;
    old.setPos(multiLevel->currentToOldLevelPoint(camera->getPos()));
    old.setZoom(multiLevel->currentToOldLevelDistance(camera->getZoom()));
    double position = multiLevel->getTransitionPosition();
    // A fade-to-black change snaps the blend: before half way only the old stage's weight is used,
    // and from half way on only the new one's.
    if (requireFadingToBlackLevelTransition()) {
        position = position < 0.5 ? 0.0 : 1.0;
    }
    if (DOZE::Manager::fillUnknownBackground) {
        // The old view fades out over the new one.
        camera->setOpacity(1.0);
        // The new stage is drawn whole first, then the old one over it at 1 - position. At
        // position 0.25 the old stage is drawn at 0.75.
        drawStage(*level, *camera, above, false, width, height);
        old.setOpacity(1.0 - position);
        drawStage(*last, old, above, true, width, height);
        return;
    }
    // The new view fades in over the old one.
    old.setOpacity(above ? 1.0 - position : 1.0);
    drawStage(*last, old, above, true, width, height);
    camera->setOpacity(position);
    drawStage(*level, *camera, above, false, width, height);
    // The camera is kept across frames, so its opacity goes back to 1 for the next draw.
    camera->setOpacity(1.0);
}

SpriteToScreen GameWindow::drawView(int cameraIndex)
{
    // Expects a camera at cameraIndex; draw calls this only for indices below numCameras.
    SpriteCamera* camera = spriteCameras[static_cast<std::size_t>(cameraIndex)].get();
    const Options* options = Options::instance();
    SpriteToScreen view;
    view.setToCamera(camera, 1.0, 1.0, 0, 0, options->getGameWidth(), options->getGameHeight());
    view.setIsLevelEditor(false);
    drawLevelOrMultiLevel(camera, false);
    particleEngine->draw(&view);
    // Helper arrow i belongs to goo i. With one camera every arrow is drawn; in split screen each
    // view draws only its own player's arrow.
    for (std::size_t i = 0; i < helperArrows.size(); ++i) {
        if (numCameras == 1 || static_cast<int>(i) == cameraIndex) {
            helperArrows[i]->draw(&view);
        }
    }
    drawLevelOrMultiLevel(camera, true);
    drawFadeToBlackLevelTransition();
    // Debug drawing: for side-view stages, a line across the full screen width at the water level,
    // then the level edge.
    if (g_cheats != nullptr && g_cheats->getShowDebugDraw()) {
        if (level->getSideView()) {
            const double waterY = view.spriteToScreenY(level->getWaterLevel());
            DOZE::Shapes::instance()->drawLine(nullptr, 0.0, waterY, options->getWidth(), waterY, 0.0, 0.0, 1.0, 1.0);
        }
        level->drawLevelEdge(&view);
    }
    return view;
}

void GameWindow::draw()
{
    // With no level, no camera or no manager, only the base window is drawn.
    if (level == nullptr || numCameras == 0 || !DOZE::Manager::instanceExists()) {
        DOZE::Window::draw();
        return;
    }
    // One view: the stage, then the base window, then the warnings, batch flush and delayed shapes
    // using the view's mapping.
    if (numCameras == 1) {
        SpriteToScreen view = drawView(0);
        DOZE::Window::draw();
        gooEatWarnings->draw(&view);
        DOZE::Manager::endBatchDraws();
        DOZE::Shapes::instance()->drawDelayDraws(&view);
        return;
    }
    const Options* options = Options::instance();
    const float gameWidth = static_cast<float>(options->getGameWidth());
    const float gameHeight = static_cast<float>(options->getGameHeight());
    const int screenWidth = options->getWidth();
    const int screenHeight = options->getHeight();
    const bool sideBySide = options->isSplitScreenVertical();
    KWindow* window = DOZE::Manager::instance()->getWindow();
    // At most two views are drawn, whatever numCameras is.
    for (int i = 0; i < numCameras && i < 2; ++i) {
        // Side by side, player 1's view is the right half; one above the other, the top half.
        const bool shifted = sideBySide ? i == 0 : i == 1;
        KMatrix matrix;
        float clip[4] = {0.0f, 0.0f, gameWidth, gameHeight};
        // Example: a 1280-wide screen side by side gives a game width of 640, so player 0 is
        // translated by 640 and clipped to x 640..1280.
        if (shifted && sideBySide) {
            matrix.translation(gameWidth, 0.0f, 0.0f);
            clip[0] = gameWidth;
            clip[2] = static_cast<float>(screenWidth);
        } else if (shifted) {
            matrix.translation(0.0f, -gameHeight, 0.0f);
            clip[1] = gameHeight;
            clip[3] = static_cast<float>(screenHeight);
        }
        if (window != nullptr) {
            window->setWorldMatrix(&matrix);
            window->setClipRect(true, clip[0], clip[1], clip[2], clip[3]);
        }
        // Warnings, batches and delayed shapes are finished inside the loop, while this view's
        // matrix and clip are still set.
        SpriteToScreen view = drawView(i);
        gooEatWarnings->draw(&view);
        DOZE::Manager::endBatchDraws();
        DOZE::Shapes::instance()->drawDelayDraws(&view);
    }
    // The default view and an open clip are restored before the divider, which spans the whole
    // screen.
    if (window != nullptr) {
        window->setDefaultWorldView();
        window->setClipRect(false, 0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    }
    DOZE::Shapes* shapes = DOZE::Shapes::instance();
    if (sideBySide) {
        // A two-pixel bar centred on the screen; on a 1280-wide screen it covers x 639..641.
        shapes->drawFillRect(nullptr, screenWidth / 2 - 1, 0, screenWidth / 2 + 1, screenHeight, DIVIDER_COLOUR.r,
                             DIVIDER_COLOUR.g, DIVIDER_COLOUR.b, DIVIDER_COLOUR.a);
    } else {
        shapes->drawFillRect(nullptr, 0, screenHeight / 2 - 1, screenWidth, screenHeight / 2 + 1, DIVIDER_COLOUR.r,
                             DIVIDER_COLOUR.g, DIVIDER_COLOUR.b, DIVIDER_COLOUR.a);
    }
    // The base window is drawn last, over both views and the divider.
    DOZE::Window::draw();
}

void GameWindow::playVictoryExplosions()
{
    // The manager's pool: drawn in screen pixels over everything; none in tools and tests.
    ParticleEngine* engine = DOZE::service<DOZE::ParticleService>().getParticleEngine();
    const Options* options = Options::instance();
    // Points become whole-screen pixels only when split screen is chosen and there are two or more
    // players.
    const bool split = numPlayers >= 2 && options->isSplitScreen();
    for (int i = 0; i < getNumGreyGoos(); ++i) {
        const boost::shared_ptr<ElementEntity>& goo = greyGoos[static_cast<std::size_t>(i)];
        SpriteCamera* camera = getSpriteCamera(i);
        if (!goo) {
            continue;
        }
        SpriteToScreen view;
        if (camera != nullptr) {
            view.setToCamera(camera, 1.0, 1.0, 0, 0, options->getGameWidth(), options->getGameHeight());
        }
        // With no engine or no camera no particles are made, but the victory sound below still
        // plays. An empty pool skips only that particle.
        for (int n = 0; engine != nullptr && camera != nullptr && n < VICTORY_BURST_PARTICLES; ++n) {
            ParticleEngine::Particle* particle = engine->popInactive();
            if (particle == nullptr) {
                continue;
            }
            const double angle = DOZE::randomDouble(0.0, 360.0);
            // Each particle starts at a random distance, up to half the goo's width, in a random
            // direction. It flies outward along that same angle at a speed of 400 to 800.
            DOZE::Vector2d offset(DOZE::randomDouble(0.0, 0.5 * goo->getWidth()), 0.0);
            offset.setTheta(angle);
            const DOZE::Vector2d point = goo->getPos() + offset;
            long x = static_cast<long>(view.spriteToScreenX(point.x));
            long y = static_cast<long>(view.spriteToScreenY(point.y));
            if (split) {
                // Converted in place from the player's half of the screen to the whole screen.
                convertSplitScreenToScreenPoint(i, x, y, x, y);
            }
            DOZE::Vector2d velocity;
            velocity.setPolar(DOZE::randomDouble(400.0, 800.0), angle);
            particle->x = static_cast<double>(x);
            particle->y = static_cast<double>(y);
            particle->vx = velocity.x;
            particle->vy = velocity.y;
            particle->setParticleType(2);
            particle->rotation = DOZE::randomFloat(0.0f, 360.0f);
            particle->colour = DOZE::Colour(DOZE::randomFloat(0.3f, 1.0f), DOZE::randomFloat(0.3f, 1.0f),
                                            DOZE::randomFloat(0.3f, 1.0f), 1.0f);
            particle->size = DOZE::randomFloat(40.0f, 50.0f);
            particle->life = DOZE::randomFloat(0.5f, 2.0f);
            particle->additive = true;
            engine->pushActive(particle);
        }
        EntityGooSounds* sounds = goo->getEntityGooSounds();
        // Only goos still alive play the victory sound.
        if (!goo->isDead() && sounds != nullptr) {
            sounds->playVictorySound();
        }
    }
}
