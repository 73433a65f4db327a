// The program's start-up to its first presented frame, against a bare SDL program that opens
// a window and renderer of the same size and kind and reads, decodes and uploads the same
// files: those the start-up opened below the assets folder, as inotify reports them. Pictures
// are decoded with stb_image and uploaded as textures, WAV sounds decoded by SDL and the
// intro loop by stb_vorbis, the songs (streamed by the program) opened by stb_vorbis, fonts
// opened by FreeType; every other file (XML, Lua, font descriptions) is read whole. Each
// start-up runs in a process of its own, the two kinds alternating; prints the ratio of their
// medians. inotify also sees what other processes open meanwhile: timed runs want a quiet
// assets folder.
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
#include "KWindowSDL.h"

namespace {

using benchstartup::Clock;
using benchstartup::millisecondsSince;

const int RUNS = benchsupport::runs(5, 1);
constexpr double GOAL_RATIO = 2.0;
constexpr std::size_t MAX_FILES = 4096;
constexpr std::size_t MAX_PATH_LENGTH = 512;

// What the program's start-up reports: its time and the window it opened.
struct ProgramRun {
    benchstartup::Phases phases;
    int width = 0, height = 0;
    Uint32 windowFlags = 0, rendererFlags = 0;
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

bool startProgram(ProgramRun& run)
{
    return benchstartup::startProgram(
        run.phases, [] {},
        [&run](KWindow& window) {
            SDL_Renderer* renderer = static_cast<KWindowSDL&>(window).getSDLRenderer();
            SDL_Window* sdlWindow = static_cast<KWindowSDL&>(window).getSDLWindow();
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer, &info);
            SDL_GetWindowSize(sdlWindow, &run.width, &run.height);
            run.windowFlags = SDL_GetWindowFlags(sdlWindow);
            run.rendererFlags = info.flags;
        });
}

// The program's start-up, noting every file it opens below the assets folder.
bool startProgramNotingFiles(ProgramRun& run, std::set<std::string>& opened)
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
    const bool started = benchstartup::runInChild(run, startProgram);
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

// The window, renderer and files the program's run had, and its first frame.
ProgramRun g_program;
FileList* g_files = nullptr;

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

bool runBareProgram(BareRun& run)
{
    const Clock::time_point start = Clock::now();
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_Window* window = SDL_CreateWindow(
        "bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, g_program.width, g_program.height,
        g_program.windowFlags & (SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_RESIZABLE));
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, g_program.rendererFlags & ~SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    FT_Library fonts = nullptr;
    bool ok = renderer != nullptr && FT_Init_FreeType(&fonts) == 0;
    for (std::size_t i = 0; ok && i < g_files->count; ++i) {
        const std::string path = g_files->paths[i];
        const std::vector<unsigned char> bytes = readWhole(path.c_str());
        if (endsWith(path, ".png") || endsWith(path, ".jpg") || endsWith(path, ".bmp") ||
            endsWith(path, ".tga")) {
            ok = loadPicture(renderer, bytes);
            ++run.pictures;
        } else if (endsWith(path, ".wav") || endsWith(path, ".ogg")) {
            ok = loadSound(path, bytes);
            ++run.sounds;
        } else if (endsWith(path, ".ttf")) {
            FT_Face face = nullptr;
            ok = FT_New_Memory_Face(fonts, bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                                    &face) == 0;
            FT_Done_Face(face);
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

} // namespace

int main()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::set<std::string> opened;
    if (!startProgramNotingFiles(g_program, opened)) {
        std::printf("the program's start-up failed or opened no file\n");
        return 1;
    }
    static FileList files;
    for (const std::string& path : opened) {
        if (files.count < MAX_FILES && path.size() < MAX_PATH_LENGTH)
            std::snprintf(files.paths[files.count++], MAX_PATH_LENGTH, "%s", path.c_str());
    }
    g_files = &files;
    std::vector<double> program{g_program.phases.total()};
    std::vector<double> bare;
    BareRun counts;
    for (int i = 0; i < RUNS; ++i) {
        ProgramRun run;
        if (!benchstartup::runInChild(counts, runBareProgram) ||
            (i > 0 && !benchstartup::runInChild(run, startProgram))) {
            std::printf("start-up run %d failed\n", i + 1);
            return 1;
        }
        bare.push_back(counts.ms);
        if (i > 0)
            program.push_back(run.phases.total());
    }
    const double ratio = benchsupport::median(program) / benchsupport::median(bare);
    std::printf("files opened by the start-up: %zu (%d pictures, %d sounds, %d fonts, %d others)\n",
                files.count, counts.pictures, counts.sounds, counts.fonts, counts.others);
    std::printf("first frame: program %.1f ms, bare SDL %.1f ms (medians of %d processes each)\n",
                benchsupport::median(program), benchsupport::median(bare), RUNS);
    std::printf("start-up / bare SDL: %.2f (goal at most %.0f: %s)\n", ratio, GOAL_RATIO,
                ratio <= GOAL_RATIO ? "met" : "missed");
    return 0;
}
