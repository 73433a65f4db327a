// The start-up every fuzzer shares: the engine's and the framework's log output is dropped,
// so that the fuzzers print only their own findings.
#include <SDL.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    return 0;
}
