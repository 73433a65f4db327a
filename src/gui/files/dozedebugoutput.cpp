#include "dozedebugoutput.h"

#include <cstdio>

namespace DOZE {

void debugOutput(const std::string& text)
{
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
}

} // namespace DOZE
