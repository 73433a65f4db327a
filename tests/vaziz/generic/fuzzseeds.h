#ifndef FUZZSEEDS_H
#define FUZZSEEDS_H

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fuzzer's seed, tests/fuzz/seeds/<target>/<name>, read whole (GOO_FUZZ_SEEDS names the
// folder); empty when it cannot be read.
inline std::vector<unsigned char> fuzzSeed(const std::string& target, const std::string& name)
{
    std::ifstream in(std::string(GOO_FUZZ_SEEDS) + "/" + target + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#endif
