// Resident memory of the program in play against a bare SDL program holding the same textures
// on the same kind of window and renderer. The program starts as the process entry starts it,
// skips the logo pages to the main menu, starts the catalogue's first level from the level
// selection and plays it for some frames; then its resident memory is read and the kind and
// size of every texture it holds is listed. The bare program opens a window and renderer of
// the same kind, makes textures of those kinds and sizes, fills them, draws each once and
// presents. Each side runs in a process of its own, the two alternating; prints the ratio of
// the medians of their resident memory, and what the program's allocator holds.
#include <malloc.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "benchstartup.h"
#include "benchsupport.h"
#include "gamewindow.h"
#include "KGraphicSDL.h"
#include "KSound.h"
#include "leveldefinitions.h"

namespace {

const int RUNS = benchsupport::runs(3, 1);
// Frames played once the level is on screen.
const int FRAMES = benchsupport::runs(600, 20);
constexpr double GOAL_RATIO = 1.3;
constexpr std::size_t MAX_TEXTURES = 4096;
constexpr double KB_PER_MIB = 1024.0;
constexpr double BYTES_PER_KB = 1024.0;

struct TextureKind {
    Uint32 format = 0;
    int access = 0, width = 0, height = 0;
};

struct ProgramMemory {
    benchstartup::WindowKind window;
    benchstartup::Resident resident;
    double heapInUseKb = 0.0, heapHeldKb = 0.0; // by the allocator, of what it holds
    double textureKb = 0.0;
    double soundKb = 0.0; // decoded samples
    double gameTime = 0.0;
    std::size_t textures = 0;
    TextureKind kinds[MAX_TEXTURES];
};

struct BareMemory {
    benchstartup::Resident resident;
};

// The kinds of texture the program's run held, for the bare program's process.
ProgramMemory g_program;

double textureKb(const TextureKind& kind)
{
    return static_cast<double>(kind.width) * kind.height * SDL_BYTESPERPIXEL(kind.format) /
           BYTES_PER_KB;
}

// Starts the catalogue's first level from the level selection and plays it FRAMES frames more,
// its tips closed.
bool playFirstLevel(KWindow& window, ProgramMemory& result)
{
    const auto& levels =
        LevelDefinitions::instance()->getList(LevelDefinitions::SINGLE_PLAYER_LEVELS);
    GameWindow* game =
        levels.empty() ? nullptr : benchstartup::startLevel(window, levels.front()->name);
    if (game == nullptr)
        return false;
    for (int frame = 0; frame < FRAMES; ++frame) {
        benchstartup::closeTip(*game);
        benchstartup::runPass(window);
    }
    result.gameTime = game->getGameTime();
    return true;
}

void noteTextures(ProgramMemory& result)
{
    KGraphicSDL::forEachTexture([&result](SDL_Texture* texture) {
        TextureKind kind;
        if (result.textures == MAX_TEXTURES ||
            SDL_QueryTexture(texture, &kind.format, &kind.access, &kind.width, &kind.height) != 0)
            return;
        result.kinds[result.textures++] = kind;
        result.textureKb += textureKb(kind);
    });
}

bool runProgram(ProgramMemory& result)
{
    benchstartup::Phases phases;
    bool played = false;
    const bool started = benchstartup::startProgram(
        phases, [] {},
        [&](KWindow& window) {
            result.window = benchstartup::windowKind(window);
            double loadingMs = 0.0;
            played =
                benchstartup::runToMainMenu(window, loadingMs) && playFirstLevel(window, result);
            if (!played)
                return;
            result.resident = benchstartup::residentMemory();
            const struct mallinfo2 heap = mallinfo2();
            result.heapInUseKb = static_cast<double>(heap.uordblks + heap.hblkhd) / BYTES_PER_KB;
            result.heapHeldKb = static_cast<double>(heap.arena + heap.hblkhd) / BYTES_PER_KB;
            result.soundKb = static_cast<double>(KSound::decodedSampleBytes()) / BYTES_PER_KB;
            noteTextures(result);
        });
    return started && played;
}

// Fills a texture as an upload does, or clears it when it is a render target.
bool fill(SDL_Renderer* renderer, SDL_Texture* texture, const TextureKind& kind)
{
    if (kind.access == SDL_TEXTUREACCESS_TARGET) {
        return SDL_SetRenderTarget(renderer, texture) == 0 && SDL_RenderClear(renderer) == 0 &&
               SDL_SetRenderTarget(renderer, nullptr) == 0;
    }
    const int pitch = kind.width * SDL_BYTESPERPIXEL(kind.format);
    const std::vector<Uint8> pixels(static_cast<std::size_t>(pitch) * kind.height, 0x80);
    return SDL_UpdateTexture(texture, nullptr, pixels.data(), pitch) == 0;
}

bool runBareProgram(BareMemory& result)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_Renderer* renderer = benchstartup::openBareWindow(g_program.window);
    std::vector<SDL_Texture*> textures;
    bool ok = renderer != nullptr;
    for (std::size_t i = 0; ok && i < g_program.textures; ++i) {
        const TextureKind& kind = g_program.kinds[i];
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, kind.format, kind.access, kind.width, kind.height);
        ok = texture != nullptr && fill(renderer, texture, kind);
        textures.push_back(texture);
    }
    if (ok) {
        SDL_RenderClear(renderer);
        const SDL_Rect place{0, 0, 16, 16};
        for (SDL_Texture* texture : textures)
            SDL_RenderCopy(renderer, texture, nullptr, &place);
        SDL_RenderPresent(renderer);
        result.resident = benchstartup::residentMemory();
    } else {
        std::printf("the bare program cannot hold the textures: %s\n", SDL_GetError());
    }
    for (SDL_Texture* texture : textures)
        SDL_DestroyTexture(texture);
    SDL_Quit();
    return ok;
}

double mib(double kb) { return kb / KB_PER_MIB; }

} // namespace

int main()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<double> program, bare;
    BareMemory held;
    for (int i = 0; i < RUNS; ++i) {
        if (!benchstartup::runInChild(g_program, runProgram) ||
            !benchstartup::runInChild(held, runBareProgram)) {
            std::printf("run %d failed\n", i + 1);
            return 1;
        }
        program.push_back(static_cast<double>(g_program.resident.totalKb));
        bare.push_back(static_cast<double>(held.resident.totalKb));
    }
    const double ratio = benchsupport::median(program) / benchsupport::median(bare);
    const ProgramMemory& last = g_program;
    std::printf("in play: %.1f s played, %zu textures of %.1f MiB, decoded sound samples of "
                "%.1f MiB\n",
                last.gameTime, last.textures, mib(last.textureKb), mib(last.soundKb));
    std::printf("program: resident %.1f MiB (anonymous %.1f, files %.1f); its allocator holds "
                "%.1f MiB, %.1f of them in use\n",
                mib(static_cast<double>(last.resident.totalKb)),
                mib(static_cast<double>(last.resident.anonymousKb)),
                mib(static_cast<double>(last.resident.fileKb)), mib(last.heapHeldKb),
                mib(last.heapInUseKb));
    std::printf("bare SDL: resident %.1f MiB (anonymous %.1f, files %.1f)\n",
                mib(static_cast<double>(held.resident.totalKb)),
                mib(static_cast<double>(held.resident.anonymousKb)),
                mib(static_cast<double>(held.resident.fileKb)));
    std::printf("resident in play / bare SDL holding the same textures: %.2f (medians of %d "
                "processes each; goal at most %.1f: %s)\n",
                ratio, RUNS, GOAL_RATIO, ratio <= GOAL_RATIO ? "met" : "missed");
    return 0;
}
