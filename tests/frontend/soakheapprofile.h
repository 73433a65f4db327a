#ifndef SOAKHEAPPROFILE_H
#define SOAKHEAPPROFILE_H

#include <istream>
#include <map>
#include <string>
#include <vector>

// The address sanitizer's heap profile (the text of __sanitizer_print_memory_profile): the live
// heap by the stack that allocated it. Of two profiles of one state, taken before and after its
// live heap stepped up, the sites that hold more in the second hold the step.
class SoakHeapProfile {
public:
    struct Site {
        // The allocating frames, one a line, from the allocator's caller on, without the
        // addresses the run was loaded at.
        std::string stack;
        long bytes = 0;
        long allocations = 0;
    };

    // Lines that are no part of a profile (another thread's output) are left out.
    static SoakHeapProfile parse(std::istream& text);

    // The sites that hold more in later than here, by what they hold more, most first; at most
    // maxSites of them. Their bytes and allocations are the growth.
    std::vector<Site> grownInto(const SoakHeapProfile& later, std::size_t maxSites) const;

private:
    // By stack.
    std::map<std::string, Site> sites;
};

#endif
