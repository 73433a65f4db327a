#ifndef COMBINEEFFECT_H
#define COMBINEEFFECT_H

#include <array>
#include <memory>

#include <boost/shared_ptr.hpp>

class ElementEntity;

// What happens when two entities A and B touch, given A's reaction toward B and B's toward
// A: one cell of the fixed combine table.
class CombineEffect {
public:
    enum Effect {
        NOTHING = 0,                // no contact at all
        A_EATS_B = 1,
        B_EATS_A = 2,
        BOTH_EAT = 3,               // nothing happens
        BOTH_SLIDE = 4,             // plain collision
        A_DAMAGES_B = 5,
        B_DAMAGES_A = 6,
        BOTH_DAMAGE = 7,
        A_DESTROYS_SELF = 8,
        B_DESTROYS_SELF = 9,
        A_DAMAGES_B_DESTROYS_SELF = 10,
        B_DAMAGES_A_DESTROYS_SELF = 11,
        BOTH_DESTROY_SELF = 12
    };

    explicit CombineEffect(int effectCode) : effect(effectCode) {}
    CombineEffect(const CombineEffect&) = delete;
    CombineEffect& operator=(const CombineEffect&) = delete;
    virtual ~CombineEffect() = default;

    int getEffect() const { return effect; }
    // The contact filter refuses the contact.
    virtual bool getNoEffect() const { return effect == NOTHING; }
    // The bodies overlap without a physical response.
    virtual bool getNoCollision() const;
    // Runs the effect; both handles keep the entities alive meanwhile.
    virtual void runEffect(const boost::shared_ptr<ElementEntity>& a,
                           const boost::shared_ptr<ElementEntity>& b) const;

private:
    const int effect;
};

// The 6 x 6 combine table, row = A's reaction toward B, column = B's toward A. Built on
// first use, never changed, deleted at shutdown.
class CombineEffects {
public:
    static constexpr int SIZE = 6;

    static CombineEffects* instance();
    static void deleteInstance();

    CombineEffects(const CombineEffects&) = delete;
    CombineEffects& operator=(const CombineEffects&) = delete;

    // Both codes must lie in 0..5 (reaction rules refuse others); outside, the answer is
    // the "nothing" cell.
    const CombineEffect* getCombineEffect(int reactionA, int reactionB) const;

private:
    CombineEffects();
    ~CombineEffects() = default;

    static CombineEffects* pinstance;
    std::array<std::array<std::unique_ptr<CombineEffect>, SIZE>, SIZE> table;
};

#endif
