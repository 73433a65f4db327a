#ifndef DOZE_LOADPROGRESS_H
#define DOZE_LOADPROGRESS_H

namespace DOZE {

// Progress of the start-up loading. Resource loaders call step() after each piece they
// load; the manager's loading bar (Manager::loadBar) draws one more step. Installed through
// Service<LoadProgress>; the Null shows nothing.
class LoadProgress {
public:
    class Null;
    virtual ~LoadProgress() = default;

    virtual void step() = 0;
};

class LoadProgress::Null : public LoadProgress {
public:
    void step() override {}
};

} // namespace DOZE

#endif
