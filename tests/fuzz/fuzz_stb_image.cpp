// stb_image compiled into the fuzzer with its instrumentation: the engine's calls to
// stb_image bind to this copy instead of the system library's.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
