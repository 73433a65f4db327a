// The program's start-up against a bare SDL program that opens a window and renderer of the
// same size and kind and reads, decodes and uploads the same files: those the start-up opened
// below the assets folder, as inotify reports them. Two moments: the first presented frame, and
// the end of loading, when the main menu is first drawn after the logo pages (skipped as a
// player's click skips them; the frames of the logo screen's fade-in are not counted, see
// benchstartup::runToMainMenu). Pictures are decoded with stb_image and uploaded as textures, WAV
// sounds decoded by SDL and the intro loop by stb_vorbis, the songs (streamed by the program)
// opened by stb_vorbis, fonts (".ttf", and ".mf" as the program names its own) opened by
// FreeType and their ASCII glyphs rendered; every other file (XML, Lua, font
// descriptions) is read whole. Each start-up runs in a process of its own, the kinds
// alternating; prints the ratio of their medians for each moment. inotify also sees what other
// processes open meanwhile: timed runs want a quiet assets folder.
#include <ft2build.h>
#include <SDL.h>
#include <stb_image.h>
#include <stb_vorbis.h>
#include FT_FREETYPE_H
#include <sys/inotify.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "benchstartup.h"
#include "benchsupport.h"
#include "introloop.h"

namespace {

using benchstartup::Clock;
using benchstartup::millisecondsSince;

const int RUNS = benchsupport::runs(5, 1);
constexpr double GOAL_RATIO = 2.0;
constexpr std::size_t MAX_FILES = 4096;
constexpr std::size_t MAX_PATH_LENGTH = 512;
constexpr int FONT_PIXELS = 26;
constexpr FT_ULong FIRST_PRINTABLE = 32, LAST_PRINTABLE = 126;

// What the program's start-up reports: its times and the window it opened.
struct ProgramRun {
    benchstartup::Phases phases;
    double loadedMs = 0.0; // to the main menu's first frame
    benchstartup::WindowKind window;
};

// The files to read, handed to the bare program's process.
struct FileList {
    std::size_t count = 0;
    char paths[MAX_FILES][MAX_PATH_LENGTH];
};

struct BareRun {
    double ms = 0.0;
    int pictures = 0, sounds = 0, fonts = 0, others = 0;
};

std::string assetsFolder()
{
    char* base = SDL_GetBasePath();
    const std::string folder = std::string(base ? base : "") + "assets";
    SDL_free(base);
    return folder;
}

// The start-up to its first frame, and on to the end of loading when toMainMenu.
bool startProgram(ProgramRun& run, bool toMainMenu)
{
    bool loaded = true;
    const bool started = benchstartup::startProgram(
        run.phases, [] {},
        [&](KWindow& window) {
            run.window = benchstartup::windowKind(window);
            double loadingMs = 0.0;
            if (toMainMenu) {
                loaded = benchstartup::runToMainMenu(window, loadingMs);
                run.loadedMs = run.phases.total() + loadingMs;
            }
        });
    return started && loaded;
}

bool startToFirstFrame(ProgramRun& run) { return startProgram(run, false); }
bool startToMainMenu(ProgramRun& run) { return startProgram(run, true); }

// A start-up, noting every file it opens below the assets folder.
bool startProgramNotingFiles(bool (*body)(ProgramRun&), ProgramRun& run,
                             std::set<std::string>& opened)
{
    const int watcher = inotify_init1(IN_NONBLOCK);
    if (watcher < 0)
        return false;
    std::vector<std::pair<int, std::string>> folders;
    const std::string assets = assetsFolder();
    folders.emplace_back(inotify_add_watch(watcher, assets.c_str(), IN_OPEN), assets);
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets, error)) {
        if (entry.is_directory())
            folders.emplace_back(inotify_add_watch(watcher, entry.path().c_str(), IN_OPEN),
                                 entry.path().string());
    }
    const bool started = benchstartup::runInChild(run, body);
    alignas(inotify_event) char buffer[65536];
    for (ssize_t length; (length = read(watcher, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            for (const auto& [watch, folder] : folders) {
                if (watch == event->wd && event->len > 0 && !(event->mask & IN_ISDIR))
                    opened.insert(folder + "/" + event->name);
            }
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(watcher);
    return started && !opened.empty();
}

std::vector<unsigned char> readWhole(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

bool endsWith(const std::string& text, const char* end)
{
    const std::string tail(end);
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The window the program's run had, and the files it opened up to each moment.
ProgramRun g_program;
FileList g_firstFrameFiles;
FileList g_loadedFiles;

bool loadPicture(SDL_Renderer* renderer, const std::vector<unsigned char>& bytes)
{
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (pixels == nullptr)
        return false;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    const bool uploaded =
        texture != nullptr && SDL_UpdateTexture(texture, nullptr, pixels, w * 4) == 0;
    stbi_image_free(pixels);
    return uploaded;
}

bool loadSound(const std::string& path, const std::vector<unsigned char>& bytes)
{
    if (endsWith(path, ".ogg") && !endsWith(path, IntroLoop::FILE_NAME)) {
        int error = 0;
        stb_vorbis* song =
            stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
        stb_vorbis_close(song);
        return song != nullptr;
    }
    if (endsWith(path, ".ogg")) {
        int channels = 0, rate = 0;
        short* samples = nullptr;
        const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                    &channels, &rate, &samples);
        std::free(samples);
        return frames >= 0;
    }
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    const bool decoded =
        SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec,
                       &samples, &length);
    SDL_FreeWAV(samples);
    return decoded;
}

// Opens the font and renders its printable ASCII glyphs once, at a size the menus use.
bool loadFont(FT_Library fonts, const std::vector<unsigned char>& bytes)
{
    FT_Face face = nullptr;
    bool ok = FT_New_Memory_Face(fonts, bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                                 &face) == 0 &&
              FT_Set_Pixel_Sizes(face, 0, FONT_PIXELS) == 0;
    for (FT_ULong code = FIRST_PRINTABLE; ok && code <= LAST_PRINTABLE; ++code)
        ok = FT_Load_Char(face, code, FT_LOAD_RENDER) == 0;
    FT_Done_Face(face);
    return ok;
}

bool runBareProgram(const FileList& files, BareRun& run)
{
    const Clock::time_point start = Clock::now();
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_Renderer* renderer = benchstartup::openBareWindow(g_program.window);
    FT_Library fonts = nullptr;
    bool ok = renderer != nullptr && FT_Init_FreeType(&fonts) == 0;
    for (std::size_t i = 0; ok && i < files.count; ++i) {
        const std::string path = files.paths[i];
        const std::vector<unsigned char> bytes = readWhole(path.c_str());
        if (endsWith(path, ".png") || endsWith(path, ".jpg") || endsWith(path, ".bmp") ||
            endsWith(path, ".tga")) {
            ok = loadPicture(renderer, bytes);
            ++run.pictures;
        } else if (endsWith(path, ".wav") || endsWith(path, ".ogg")) {
            ok = loadSound(path, bytes);
            ++run.sounds;
        } else if (endsWith(path, ".ttf") || endsWith(path, ".mf")) {
            ok = loadFont(fonts, bytes);
            ++run.fonts;
        } else {
            ++run.others;
        }
        if (!ok)
            std::printf("the bare program cannot load %s\n", path.c_str());
    }
    if (ok) {
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        run.ms = millisecondsSince(start);
    }
    FT_Done_FreeType(fonts);
    SDL_Quit();
    return ok;
}

bool bareFirstFrame(BareRun& run) { return runBareProgram(g_firstFrameFiles, run); }
bool bareLoaded(BareRun& run) { return runBareProgram(g_loadedFiles, run); }

bool noteFiles(bool (*body)(ProgramRun&), FileList& files)
{
    std::set<std::string> opened;
    if (!startProgramNotingFiles(body, g_program, opened))
        return false;
    for (const std::string& path : opened) {
        if (files.count < MAX_FILES && path.size() < MAX_PATH_LENGTH)
            std::snprintf(files.paths[files.count++], MAX_PATH_LENGTH, "%s", path.c_str());
    }
    return true;
}

// One moment's medians, printed with their ratio.
void printMoment(const char* moment, const FileList& files, const BareRun& counts,
                 const std::vector<double>& program, const std::vector<double>& bare)
{
    const double ratio = benchsupport::median(program) / benchsupport::median(bare);
    std::printf("%s: files opened %zu (%d pictures, %d sounds, %d fonts, %d others)\n", moment,
                files.count, counts.pictures, counts.sounds, counts.fonts, counts.others);
    std::printf("  program %.1f ms, bare SDL %.1f ms (medians of %zu processes each)\n",
                benchsupport::median(program), benchsupport::median(bare), bare.size());
    std::printf("  start-up / bare SDL: %.2f (goal at most %.0f: %s)\n", ratio, GOAL_RATIO,
                ratio <= GOAL_RATIO ? "met" : "missed");
}

} // namespace

int main()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!noteFiles(startToFirstFrame, g_firstFrameFiles) ||
        !noteFiles(startToMainMenu, g_loadedFiles)) {
        std::printf("the program's start-up failed or opened no file\n");
        return 1;
    }
    std::vector<double> firstFrame, loaded, bareFirstFrameMs, bareLoadedMs;
    BareRun firstFrameCounts, loadedCounts;
    for (int i = 0; i < RUNS; ++i) {
        ProgramRun run;
        if (!benchstartup::runInChild(firstFrameCounts, bareFirstFrame) ||
            !benchstartup::runInChild(run, startToMainMenu) ||
            !benchstartup::runInChild(loadedCounts, bareLoaded)) {
            std::printf("start-up run %d failed\n", i + 1);
            return 1;
        }
        bareFirstFrameMs.push_back(firstFrameCounts.ms);
        bareLoadedMs.push_back(loadedCounts.ms);
        firstFrame.push_back(run.phases.total());
        loaded.push_back(run.loadedMs);
    }
    printMoment("first frame", g_firstFrameFiles, firstFrameCounts, firstFrame, bareFirstFrameMs);
    printMoment("end of loading (main menu drawn)", g_loadedFiles, loadedCounts, loaded,
                bareLoadedMs);
    return 0;
}
