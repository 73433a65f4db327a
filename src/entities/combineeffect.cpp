/*
 * Decides what happens when two entities touch. A 6 x 6 table of codes is turned once into one
 * CombineEffect per cell and kept in a lazily built singleton. The contact code looks up a cell by
 * the two reaction codes. It asks that cell whether to refuse the contact or skip the physical
 * response, then calls runEffect with both entities. The cell pointers stay valid until
 * deleteInstance.
 */
#include "combineeffect.h"

#include "elemententity.h"

namespace {

// Row: A's reaction toward B; column: B's toward A; both in the order none, slide, eat,
// damage, destroyself, damagedestroyself.
constexpr int COMBINE_TABLE[CombineEffects::SIZE][CombineEffects::SIZE] = {
    {0, 0, 2, 0, 0, 0},
    {0, 4, 2, 6, 9, 11},
    {1, 1, 3, 1, 1, 1},
    {0, 5, 2, 7, 9, 11},
    {0, 8, 2, 8, 12, 12},
    {0, 10, 2, 10, 12, 12},
};
// Effects whose bodies pass through each other: 0-3 and 8-12.
constexpr unsigned NO_COLLISION_MASK = 0x1F0F;
// One past the highest Effect code, so getNoCollision answers false for any code outside the mask.
constexpr int EFFECT_COUNT = 13;

void eat(const boost::shared_ptr<ElementEntity>& eater, const boost::shared_ptr<ElementEntity>& eaten)
{
    eater->eatEntity(eaten, eater);
}

} // namespace

bool CombineEffect::getNoCollision() const
{
    // The effect's code selects one bit of the mask, and codes outside 0..12 give false.
    return effect >= 0 && effect < EFFECT_COUNT && ((NO_COLLISION_MASK >> effect) & 1u) != 0;
}

void CombineEffect::runEffect(const boost::shared_ptr<ElementEntity>& a,
                              const boost::shared_ptr<ElementEntity>& b) const
{
    // NOTHING, BOTH_EAT, BOTH_SLIDE and unknown codes fall to default and run nothing here.
    switch (effect) {
    case A_EATS_B: eat(a, b); break;
    case B_EATS_A: eat(b, a); break;
    case A_DAMAGES_B: a->damageEntity(b.get()); break;
    case B_DAMAGES_A: b->damageEntity(a.get()); break;
    // A damages B first, then B damages A.
    case BOTH_DAMAGE:
        a->damageEntity(b.get());
        b->damageEntity(a.get());
        break;
    case A_DESTROYS_SELF: a->destroySelf(); break;
    case B_DESTROYS_SELF: b->destroySelf(); break;
    // The damage comes before the self-destruction, while the entity still exists in play.
    case A_DAMAGES_B_DESTROYS_SELF:
        a->damageEntity(b.get());
        a->destroySelf();
        break;
    case B_DAMAGES_A_DESTROYS_SELF:
        b->damageEntity(a.get());
        b->destroySelf();
        break;
    case BOTH_DESTROY_SELF:
        a->destroySelf();
        b->destroySelf();
        break;
    default: break;
    }
}

CombineEffects* CombineEffects::pinstance = nullptr;

// Built on the first call. After deleteInstance, the next call builds a new table.
CombineEffects* CombineEffects::instance()
{
    if (!pinstance) {
        pinstance = new CombineEffects();
    }
    return pinstance;
}

void CombineEffects::deleteInstance()
{
    delete pinstance;
    pinstance = nullptr;
}

CombineEffects::CombineEffects()
{
    for (int a = 0; a < SIZE; ++a) {
        for (int b = 0; b < SIZE; ++b) {
            // Each cell owns its own effect object, which holds the code from the same row and
            // column.
            table[a][b].reset(new CombineEffect(COMBINE_TABLE[a][b]));
        }
    }
}

const CombineEffect* CombineEffects::getCombineEffect(int reactionA, int reactionB) const
{
    const bool valid = reactionA >= 0 && reactionA < SIZE && reactionB >= 0 && reactionB < SIZE;
    // Any code out of range, for example (6, 2) or (-1, 0), gives the shared cell [0][0].
    return valid ? table[reactionA][reactionB].get() : table[0][0].get();
}
