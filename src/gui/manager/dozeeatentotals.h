#ifndef DOZE_EATENTOTALS_H
#define DOZE_EATENTOTALS_H

#include <string>

namespace DOZE {

// How many entities of a definition the active profile has eaten, for the storefront's
// achievements. Installed through Service<EatenTotals>; the Null counts none.
class EatenTotals {
public:
    class Null;
    virtual ~EatenTotals() = default;

    virtual int getNumEatenSpecificType(const std::string& name) const = 0;
};

class EatenTotals::Null : public EatenTotals {
public:
    int getNumEatenSpecificType(const std::string&) const override { return 0; }
};

} // namespace DOZE

#endif
