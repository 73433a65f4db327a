/*
 * Reads the address sanitizer's heap profile text into sites keyed by their stack, and compares
 * two such profiles. parse strips the addresses and merges records whose stacks then match, so
 * grownInto can pair a site of one profile with the same site of another by its stack string
 * alone.
 */
#include "soakheapprofile.h"

#include <algorithm>
#include <cstdio>
#include <regex>

namespace {

// "    #3 0x7f5e3c2b1a10 in SDL_CreateRGBSurface (/lib/libSDL2-2.0.so.0+0x9a10) (BuildId: 12ab)"
// is "#3 SDL_CreateRGBSurface (/lib/libSDL2-2.0.so.0+0x9a10)".
std::string frameWithoutAddress(const std::string& line)
{
    // Group 1 is the frame number and group 2 the function and module; the address, an optional
    // "in " and a trailing BuildId are dropped, so stacks of runs loaded at other addresses
    // compare equal.
    static const std::regex FRAME(
        R"(^\s*(#\d+) 0x[0-9a-f]+ (?:in )?\s*(.*?)(?: \(BuildId: [0-9a-f]+\))?$)");
    std::smatch match;
    if (!std::regex_match(line, match, FRAME))
        return {};
    return match[1].str() + " " + match[2].str();
}

} // namespace

SoakHeapProfile SoakHeapProfile::parse(std::istream& text)
{
    SoakHeapProfile profile;
    Site site;
    bool inSite = false;
    // Sites with one stack after stripping are summed, not overwritten: records of 100 and 50
    // bytes give one site of 150.
    const auto endSite = [&]() {
        if (inSite) {
            Site& kept = profile.sites[site.stack];
            kept.stack = site.stack;
            kept.bytes += site.bytes;
            kept.allocations += site.allocations;
        }
        inSite = false;
    };
    for (std::string line; std::getline(text, line);) {
        long bytes = 0, share = 0, allocations = 0;
        if (std::sscanf(line.c_str(), "%ld byte(s) (%ld%%) in %ld allocation(s)", &bytes, &share,
                        &allocations) == 3) {
            endSite();
            site = Site{{}, bytes, allocations};
            inSite = true;
            continue;
        }
        if (line.empty()) {
            endSite();
            continue;
        }
        const std::string frame = frameWithoutAddress(line);
        // The first frame is the allocator's own (malloc, operator new), the same for all.
        if (inSite && !frame.empty() && frame.rfind("#0 ", 0) != 0)
            site.stack += frame + "\n";
    }
    endSite();
    return profile;
}

std::vector<SoakHeapProfile::Site> SoakHeapProfile::grownInto(const SoakHeapProfile& later,
                                                              std::size_t maxSites) const
{
    std::vector<Site> grown;
    for (const auto& [stack, site] : later.sites) {
        const auto before = sites.find(stack);
        // A site absent here counts from zero, so all it holds later is growth; its allocations
        // may go negative where bytes grew in fewer, larger chunks.
        const long bytes = before == sites.end() ? 0 : before->second.bytes;
        const long allocations = before == sites.end() ? 0 : before->second.allocations;
        if (site.bytes > bytes)
            grown.push_back({stack, site.bytes - bytes, site.allocations - allocations});
    }
    std::sort(grown.begin(), grown.end(),
              [](const Site& a, const Site& b) { return a.bytes > b.bytes; });
    if (grown.size() > maxSites)
        grown.resize(maxSites);
    return grown;
}
