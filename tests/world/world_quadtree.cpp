// The loose quadtree: descent, containment, removal and pruning, listings and the entity
// searches.
#include <gtest/gtest.h>

#include <cmath>
#include <list>

#include "quadtree.h"
#include "worldtestelements.h"

using worldtest::makeElement;
using worldtest::TestElement;

namespace {

// One placement case: the centre and big dimension given to makeElement, and the square of the
// node the element is expected to end in.
struct Descent {
    const char* name;
    double x, y, bigDim;
    // The expected node is checked as the half-open square [left, left + size) on each axis, which
    // is why the test also compares right and bottom with left + size and top + size.
    int size, left, top; // the node that receives the element
};

class QuadtreeDescent : public ::testing::TestWithParam<Descent> {};

TEST_P(QuadtreeDescent, StopsInTheExpectedNode)
{
    const Descent& c = GetParam();
    // The tree is owned through this unique_ptr, so it is destroyed at the end of each case.
    const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
    const auto e = makeElement(c.x, c.y, c.bigDim);
    // addElement records the receiving node in e->node, which is what lets the expectations below
    // read the node straight from the element.
    root->addElement(e);
    ASSERT_NE(e->node, nullptr);
    EXPECT_EQ(e->node->getSize(), c.size);
    EXPECT_EQ(e->node->getLeft(), c.left);
    EXPECT_EQ(e->node->getTop(), c.top);
    EXPECT_EQ(e->node->getRight(), c.left + c.size);
    EXPECT_EQ(e->node->getBottom(), c.top + c.size);
    EXPECT_EQ(e->node->getRoot(), root.get());
    // Called on the root, the count covers the whole tree, not only the root's own list.
    EXPECT_EQ(root->getNumElements(), 1);
}

// Per these cases, a node passes an element down while its size is strictly greater than twice the
// big dimension and it is larger than 256; the root square is [-32768, 32768).
const Descent DESCENTS[] = {
    // 1024 > 600 descends, 512 > 600 does not.
    {"big300", 100, 100, 300, 512, 0, 0},
    // 512 > 400 descends into 256, below the split size.
    {"big200", 100, 100, 200, 256, 0, 0},
    // 65536 is not more than 80000: the root keeps it.
    {"rootCase", 100, 100, 40000, 65536, -32768, -32768},
    // Exactly twice the big dimension does not descend.
    {"halfRoot", 100, 100, 32768, 65536, -32768, -32768},
    // The centre lines belong to the right and lower children.
    {"centreLine", 0, 0, 10, 256, 0, 0},
    {"centreLineLeft", -0.5, 0, 10, 256, -256, 0},
    {"negativeQuadrant", -100, 50, 10, 256, -256, 0},
    {"nextToCentreLine", 255.5, 10, 10, 256, 0, 0},
    {"acrossTheLeafEdge", 256, 10, 10, 256, 256, 0},
    // Outside the root: along the nearest edge.
    {"outsideRoot", 100000, 10, 10, 256, 32512, 0},
};

// Checks only size, left and top, enough to tell nodes apart in the pairwise loop without the full
// set of checks in the parameterised test.
void expectNode(const TestElement& e, const Descent& c)
{
    ASSERT_NE(e.node, nullptr);
    EXPECT_EQ(e.node->getSize(), c.size);
    EXPECT_EQ(e.node->getLeft(), c.left);
    EXPECT_EQ(e.node->getTop(), c.top);
}

// Each case is named after its name field, so the names must stay unique and usable as test names.
INSTANTIATE_TEST_SUITE_P(Placement, QuadtreeDescent, ::testing::ValuesIn(DESCENTS),
                         [](const ::testing::TestParamInfo<Descent>& p) {
                             return std::string(p.param.name);
                         });

// The root remembers where the last insertion ended; the next one must still land where a
// descent in a fresh tree would, whatever came before.
TEST(Quadtree, EachInsertionLandsWhereAFreshDescentWould)
{
    // Every ordered pair of cases, a case with itself included, runs in its own fresh tree: 10 ×
    // 10 = 100 trees.
    for (const Descent& first : DESCENTS) {
        for (const Descent& second : DESCENTS) {
            SCOPED_TRACE(std::string(first.name) + " then " + second.name);
            const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
            const auto a = makeElement(first.x, first.y, first.bigDim);
            const auto b = makeElement(second.x, second.y, second.bigDim);
            root->addElement(a);
            root->addElement(b);
            expectNode(*a, first);
            expectNode(*b, second);
        }
    }
    // After the remembered node was pruned away.
    const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
    const auto gone = makeElement(100, 100, 10);
    root->addElement(gone);
    Quadtree* const leaf = gone->node;
    // The element is taken out of its leaf directly, so the root is not asked to do the removal.
    leaf->removeElementInThis(gone.get());
    // Pruning from the emptied leaf removes it and its empty ancestors up to the root, so the node
    // the root remembered from the last insertion no longer exists.
    Quadtree::prune(leaf);
    ASSERT_TRUE(root->isEmpty());
    // The same position as before must again reach the 256 leaf at (0, 0), built anew under this
    // root.
    const auto again = makeElement(100, 100, 10);
    root->addElement(again);
    expectNode(*again, Descent{"again", 100, 100, 10, 256, 0, 0});
    EXPECT_EQ(again->node->getRoot(), root.get());
}

// A point on both centre lines belongs to the right and lower side, so only child 3, the quadrant
// at left 0 and top 0, is created.
TEST(Quadtree, CentrePointGoesToChildThreeFirst)
{
    const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
    root->addElement(makeElement(0, 0, 10));
    EXPECT_EQ(root->getChild(0), nullptr);
    EXPECT_EQ(root->getChild(1), nullptr);
    EXPECT_EQ(root->getChild(2), nullptr);
    ASSERT_NE(root->getChild(3), nullptr);
    EXPECT_EQ(root->getChild(3)->getLeft(), 0);
    EXPECT_EQ(root->getChild(3)->getTop(), 0);
}

// The element at (100, 100) with big dimension 300 sits in the 512 node at (0, 0), as in the
// big300 case.
TEST(Quadtree, ContainmentExcludesTheFarEdgesButFindingIncludesThem)
{
    const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
    const auto e = makeElement(100, 100, 300);
    root->addElement(e);
    Quadtree* const node = e->node;
    EXPECT_TRUE(node->elementContained(e.get()));
    // Small enough for a child: still contained, not pushed down.
    e->side = 1;
    // A side of 1 would fit a child node, yet containment still holds: containment does not ask
    // whether the element could go deeper.
    EXPECT_TRUE(node->elementContained(e.get()));
    // x = 512 is the node's right edge, which lies outside the half-open square, so containment
    // fails while the root's search still finds the node.
    e->pos = DOZE::Vector2d(512, 100);
    EXPECT_FALSE(node->elementContained(e.get()));
    Quadtree* found = nullptr;
    EXPECT_TRUE(root->findElement(e.get(), found));
    EXPECT_EQ(found, node);
    e->pos = DOZE::Vector2d(100, 100);
    // At its old position, a side of 512 is too large for a 512 node, so containment fails on size
    // alone.
    e->side = 512;
    EXPECT_FALSE(node->elementContained(e.get()));
}

// deep lies in the chain of nodes under child 3 and other lies under child 0, so pruning one chain
// must leave the other in place.
TEST(Quadtree, PruningRemovesTheWholeEmptyChain)
{
    const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
    const auto deep = makeElement(100, 100, 10);
    const auto other = makeElement(-20000, -20000, 10);
    root->addElement(deep);
    root->addElement(other);
    std::list<Quadtree*> touched;
    // With a widening of 0 the element is found where its centre lies; the node it leaves is
    // recorded in touched and is not yet pruned.
    ASSERT_TRUE(root->removeElement(deep, touched, 0));
    EXPECT_EQ(deep->node, nullptr);
    // Only one node was emptied, so touched holds exactly one node.
    ASSERT_EQ(touched.size(), 1u);
    // Until pruning runs, the emptied leaf stays in the tree, so the tree reports an empty leaf.
    EXPECT_FALSE(root->noEmptyLeafQuadtree());
    for (Quadtree* node : touched) {
        Quadtree::prune(node);
    }
    EXPECT_TRUE(root->noEmptyLeafQuadtree());
    EXPECT_EQ(root->getChild(3), nullptr);
    EXPECT_NE(root->getChild(0), nullptr);

    touched.clear();
    // Removing the last element empties the child 0 chain, and pruning it must stop at the root,
    // which is not deleted.
    ASSERT_TRUE(root->removeElement(other, touched, 0));
    for (Quadtree* node : touched) {
        Quadtree::prune(node);
    }
    // The root stays, empty and without children.
    EXPECT_TRUE(root->isEmpty());
    EXPECT_TRUE(root->noEmptyLeafQuadtree());
}

// The element stays listed in [0, 256) while its position moves to x = 400, outside that node.
TEST(Quadtree, RemovalWidensOnlyWhenAsked)
{
    const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
    const auto e = makeElement(100, 100, 10); // node [0, 256)
    root->addElement(e);
    e->pos = DOZE::Vector2d(400, 100); // moved one node size away
    std::list<Quadtree*> touched;
    // With a widening of 0 the search misses the node that holds the element, so removal fails and
    // the element stays.
    EXPECT_FALSE(root->removeElement(e, touched, 0));
    // With a widening of 1 the search reaches the holding node, and the count drops to 0.
    EXPECT_TRUE(root->removeElement(e, touched, 1));
    EXPECT_EQ(root->getNumElements(), 0);
}

TEST(Quadtree, PutInRightQuadRehomesAndPrunes)
{
    const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
    const auto e = makeElement(100, 100, 10);
    root->addElement(e);
    Quadtree* const before = e->node;
    // The element is still inside its node, so it is neither moved nor reinserted.
    e->putInRightQuad(); // still contained: nothing moves
    EXPECT_EQ(e->node, before);
    e->pos = DOZE::Vector2d(-5000, 3000);
    // The new leaf is found by descent: floor(-5000 / 256) = -20 gives left -5120, and floor(3000
    // / 256) = 11 gives top 2816.
    e->putInRightQuad();
    ASSERT_NE(e->node, nullptr);
    EXPECT_TRUE(e->node->elementContained(e.get()));
    EXPECT_EQ(e->node->getLeft(), -5120);
    EXPECT_EQ(e->node->getTop(), 2816);
    EXPECT_EQ(root->getNumElements(), 1);
    EXPECT_TRUE(root->noEmptyLeafQuadtree());
    // Leaving the old leaf under child 3 prunes that whole chain, so no empty leaf is left behind.
    EXPECT_EQ(root->getChild(3), nullptr);
}

TEST(Quadtree, PutInRightQuadWithoutNodeChangesNothing)
{
    // An element built directly and never added has no node, and putInRightQuad leaves it that
    // way.
    TestElement loose(0, 0, 10);
    loose.putInRightQuad();
    EXPECT_EQ(loose.node, nullptr);
}

TEST(Quadtree, RemoveElementsAtRadiusZeroTakesOnlyExactHits)
{
    const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
    const auto hit = makeElement(10, 10, 4);
    const auto near = makeElement(10, 11, 4);
    root->addElement(hit);
    root->addElement(near);
    std::list<boost::shared_ptr<Element>> removed;
    std::list<Quadtree*> touched;
    // A radius of 0 matches only an element whose position equals the point; near is 1 unit away
    // and stays.
    root->removeElementsAt(DOZE::Vector2d(10, 10), 0.0, removed, touched);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed.front(), hit);
    EXPECT_EQ(hit->node, nullptr);
    // The removed element's node is cleared and it is handed back in removed, while the other
    // element keeps its node.
    EXPECT_NE(near->node, nullptr);
}

TEST(Quadtree, SweepOfFlaggedElementsClearsReferences)
{
    const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
    const auto flagged = makeElement(10, 10, 4);
    const auto kept = makeElement(20, 20, 4);
    flagged->removeMe = true;
    root->addElement(flagged);
    root->addElement(kept);
    std::list<Quadtree*> touched;
    // The rectangle spans far beyond the root square, so the sweep visits every node and takes
    // each element flagged removeMe.
    root->removeRemoveFromEngines(-1000000, -1000000, 1000000, 1000000, touched);
    EXPECT_EQ(flagged->clearCalls, 1);
    EXPECT_EQ(kept->clearCalls, 0);
    // Both elements share one leaf, so the single node the flagged element leaves is recorded
    // once.
    EXPECT_EQ(touched.size(), 1u);
    EXPECT_EQ(root->getNumElements(), 1);
}

// The root answers its count without a walk, so the count must follow every way in and out.
TEST(Quadtree, TheRootCountFollowsEveryWayInAndOut)
{
    const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
    // Recomputes the count from the root's own list plus each child's count, to compare it with
    // the count the root reports.
    const auto walked = [&root] {
        int count = static_cast<int>(root->getElements().size());
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            if (const Quadtree* const child = root->getChild(quadrant)) {
                count += child->getNumElements();
            }
        }
        return count;
    };
    std::vector<boost::shared_ptr<TestElement>> all;
    // Positions run from x = -6000 to 5700 in steps of 300 over seven rows of y, and every fifth
    // element has big dimension 30000, so elements are spread across several depths.
    for (int i = 0; i < 40; ++i) {
        all.push_back(makeElement(-6000 + 300.0 * i, 150.0 * (i % 7), i % 5 == 0 ? 30000 : 20));
        root->addElement(all.back());
    }
    // The 41st element is added through a base-class pointer and must be counted the same way.
    root->addElement(boost::shared_ptr<Element>(makeElement(5, 5, 5)));
    EXPECT_EQ(root->getNumElements(), 41);
    EXPECT_EQ(walked(), 41);

    std::list<Quadtree*> touched;
    // Five elements leave by five routes here (removeElement, direct node removal, removal at a
    // point, and two flagged for the sweep), while all[30] is moved, not removed: 41 − 5 = 36.
    ASSERT_TRUE(root->removeElement(all[3], touched, 0));
    // Removal straight from the holding node bypasses the root, and the root's count must drop all
    // the same.
    EXPECT_TRUE(all[4]->node->removeElementInThis(all[4].get()));
    std::list<boost::shared_ptr<Element>> removed;
    // A radius of 1 around all[10]'s own position picks out only that element, as the expected
    // single removal shows.
    root->removeElementsAt(all[10]->getPos(), 1.0, removed, touched);
    EXPECT_EQ(removed.size(), 1u);
    all[20]->removeMe = true;
    all[21]->removeMe = true;
    root->removeRemoveFromEngines(-1000000, -1000000, 1000000, 1000000, touched);
    // The move keeps the total unchanged but has to move the element's count from one branch to
    // another.
    all[30]->pos = DOZE::Vector2d(9000, -9000);
    all[30]->putInRightQuad();
    EXPECT_EQ(root->getNumElements(), 36);
    EXPECT_EQ(walked(), 36);

    Quadtree* const child = root->getChild(2); // below left of the centre
    ASSERT_NE(child, nullptr);
    const int inChild = child->getNumElements();
    ASSERT_GT(inChild, 0);
    // Deleting a child drops all of its elements from the root count at once.
    root->deleteChild(child);
    EXPECT_EQ(root->getNumElements(), 36 - inChild);
    EXPECT_EQ(walked(), 36 - inChild);
}

// The node whose list holds e, by a walk of every list; null when none does.
const Quadtree* listHolder(const Quadtree& node, const Element* e)
{
    // The node's own list is checked before its children, so the first holder found in depth-first
    // order is returned.
    for (const boost::shared_ptr<Element>& held : node.getElements()) {
        if (held.get() == e) {
            return &node;
        }
    }
    // Children are walked through getChild only, and findElement's own search takes no part, so
    // this serves as an independent check.
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        if (const Quadtree* const child = node.getChild(quadrant)) {
            if (const Quadtree* const holder = listHolder(*child, e)) {
                return holder;
            }
        }
    }
    return nullptr;
}

// The tree finds an element through the record it keeps in it: that record must follow
// every way in and out, and a copy of an element must be in no node.
TEST(Quadtree, FindingAgreesWithTheListsAfterEveryWayInAndOut)
{
    const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
    std::vector<boost::shared_ptr<TestElement>> all;
    for (int i = 0; i < 40; ++i) {
        all.push_back(makeElement(-6000 + 300.0 * i, 150.0 * (i % 7), i % 5 == 0 ? 30000 : 20));
        root->addElement(all.back());
    }
    // For every element, findElement and the list walk must both miss or must name the same node;
    // x is printed to tell the failing element.
    const auto agree = [&root, &all](const std::string& step) {
        SCOPED_TRACE(step);
        for (const auto& e : all) {
            Quadtree* found = nullptr;
            const bool isFound = root->findElement(e.get(), found);
            const Quadtree* const holder = listHolder(*root, e.get());
            // Reports the element's x, since the SCOPED_TRACE gives only the step.
            EXPECT_EQ(isFound, holder != nullptr) << e->getPos().x;
            EXPECT_EQ(isFound ? found : nullptr, holder) << e->getPos().x;
        }
    };
    agree("added");
    std::list<Quadtree*> touched;
    ASSERT_TRUE(root->removeElement(all[3], touched, 0));
    ASSERT_TRUE(all[4]->node->removeElementInThis(all[4].get()));
    // The neighbours record where all[5] stood in its node's list, for putting it back there
    // later.
    QuadtreeNeighbours neighbours;
    ASSERT_TRUE(all[5]->node->removeElementInThis(all[5].get(), neighbours));
    // all[5] has already left its node, and the root's own list never held it, so this removal
    // finds nothing.
    EXPECT_FALSE(root->removeElementInThis(all[5].get(), neighbours));
    std::list<boost::shared_ptr<Element>> removed;
    root->removeElementsAt(all[10]->getPos(), 1.0, removed, touched);
    all[20]->removeMe = true;
    root->removeRemoveFromEngines(-1000000, -1000000, 1000000, 1000000, touched);
    all[30]->pos = DOZE::Vector2d(9000, -9000);
    all[30]->putInRightQuad();
    agree("removed and moved");
    // The nodes emptied above are pruned before the elements are re-added, so re-adding has to
    // rebuild the nodes that pruning removed.
    for (Quadtree* node : touched) {
        Quadtree::prune(node);
    }
    // all[5] goes back with its recorded neighbours; all[4] and all[3] go back without any.
    root->addElement(boost::shared_ptr<Element>(all[5]), neighbours);
    root->addElement(all[4]);
    root->addElement(all[3]);
    agree("pruned and added again");
    // A node that goes takes its elements' records with it.
    root->deleteChild(root->getChild(2));
    // Elements of the deleted child are now in no list, and findElement must not report them.
    agree("child deleted");
    // An element that left its node's square is not found from the root, as a search of the
    // squares that hold its centre would not find it.
    all[31]->pos = DOZE::Vector2d(20000, 20000);
    // all[31] is still listed, so listHolder would find it where findElement does not; that is why
    // agree is not called here and the position is restored right after.
    Quadtree* found = nullptr;
    EXPECT_FALSE(root->findElement(all[31].get(), found));
    all[31]->pos = DOZE::Vector2d(-6000 + 300.0 * 31, 150.0 * (31 % 7));
    // A clone is a distinct object that was never added, so the tree has no record of it.
    const boost::shared_ptr<Element> copy = all[32]->clone();
    EXPECT_FALSE(root->findElement(copy.get(), found));
    // Another tree does not find what this one holds.
    const std::unique_ptr<Quadtree> other = Quadtree::createRoot();
    // A fresh tree holds nothing, so no element is found in it.
    EXPECT_FALSE(other->findElement(all[33].get(), found));
}

// The order of a node's elements after elements left it and came back beside their old
// neighbours, and where an element goes when its neighbours are no longer in the tree.
TEST(Quadtree, ElementsPutBackBesideTheirNeighboursKeepTheNodeOrder)
{
    // Six elements at x = 10 … 15 all fall into the same 256 leaf at (0, 0), so they share one
    // list.
    const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
    std::vector<boost::shared_ptr<TestElement>> all;
    for (int i = 0; i < 6; ++i) {
        all.push_back(makeElement(10.0 + i, 10, 4));
        root->addElement(all.back());
    }
    // Every element here goes back into this one node, so its list order is what gets compared.
    Quadtree* const node = all[0]->node;
    const auto order = [node] {
        std::vector<const Element*> listed;
        for (const boost::shared_ptr<Element>& e : node->getElements()) {
            listed.push_back(e.get());
        }
        return listed;
    };
    // The order before any removal is the reference that the reinsertions must restore.
    const std::vector<const Element*> before = order();
    // Out in one order (a newcomer joining meanwhile), back in the reverse one.
    std::vector<QuadtreeNeighbours> places(all.size());
    // Each element gets its own slot in places, indexed by element, so reinsertion can use the
    // neighbours recorded at its own removal.
    for (const int i : {1, 3, 0, 5}) {
        ASSERT_TRUE(node->removeElementInThis(all[i].get(), places[i]));
    }
    // The newcomer joins and leaves the list between removals and reinsertions, so the list is
    // changed in between.
    const auto newcomer = makeElement(12, 12, 4);
    root->addElement(newcomer);
    ASSERT_TRUE(node->removeElementInThis(newcomer.get()));
    // Reinserting in the reverse order means each element finds its recorded neighbours already
    // back in the list.
    for (const int i : {5, 0, 3, 1}) {
        root->addElement(boost::shared_ptr<Element>(all[i]), places[i]);
    }
    EXPECT_EQ(order(), before);

    // The next neighbour gone: after the previous one; both gone: at the end of its node.
    QuadtreeNeighbours place;
    // all[2]'s recorded neighbours are all[1] before it and all[3] after it.
    ASSERT_TRUE(node->removeElementInThis(all[2].get(), place));
    ASSERT_TRUE(node->removeElementInThis(all[3].get()));
    // all[3] is gone, so all[2] goes in right after all[1], its previous neighbour, giving 0, 1,
    // 2, 4, 5.
    root->addElement(boost::shared_ptr<Element>(all[2]), place);
    EXPECT_EQ(order(), (std::vector<const Element*>{all[0].get(), all[1].get(), all[2].get(),
                                                    all[4].get(), all[5].get()}));
    // This time the recorded neighbours are all[1] and all[4], and both are removed before the
    // reinsertion.
    ASSERT_TRUE(node->removeElementInThis(all[2].get(), place));
    ASSERT_TRUE(node->removeElementInThis(all[1].get()));
    ASSERT_TRUE(node->removeElementInThis(all[4].get()));
    // With both neighbours gone, all[2] is appended to the end of the node's list, after all[0]
    // and all[5].
    root->addElement(boost::shared_ptr<Element>(all[2]), place);
    EXPECT_EQ(order(), (std::vector<const Element*>{all[0].get(), all[5].get(), all[2].get()}));
    // Neighbours in another tree count as gone.
    const std::unique_ptr<Quadtree> other = Quadtree::createRoot();
    // all[0] and all[5] are in the first tree, not in other, so all[1] is placed as if it had no
    // neighbours.
    other->addElement(boost::shared_ptr<Element>(all[1]), QuadtreeNeighbours{all[0], all[5]});
    ASSERT_NE(all[1]->node, nullptr);
    EXPECT_EQ(all[1]->node->getRoot(), other.get());
    // all[1] is the only element in other, so its node's list holds just that element.
    EXPECT_EQ(all[1]->node->getElements().size(), 1u);
}

TEST(Quadtree, DestroyingARootClearsEveryElement)
{
    std::vector<boost::shared_ptr<TestElement>> all = {
        makeElement(10, 10, 4), makeElement(-3000, 200, 50), makeElement(0, 0, 50000)};
    {
        // The tree exists only in this block; its destruction at the block's end is what the loop
        // below checks.
        const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
        for (const auto& e : all) {
            root->addElement(e);
        }
    }
    // clear is called exactly once for each element, including the big one, which stays in the
    // root because 65536 is not more than 2 × 50000.
    for (const auto& e : all) {
        EXPECT_EQ(e->clearCalls, 1);
    }
}

// Rectangle listings test the extents strictly: touching is not overlapping.
struct Listing {
    // A query rectangle and whether the single element at the origin should be listed.
    int x1, y1, x2, y2;
    bool listed;
};

class QuadtreeListing : public ::testing::TestWithParam<Listing> {};

// Both listing overloads, raw pointers and shared pointers, must agree for every rectangle.
TEST_P(QuadtreeListing, StrictOverlap)
{
    const Listing& c = GetParam();
    const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
    root->addElement(makeElement(0, 0, 10)); // extents [-5, 5] on both axes
    std::vector<Element*> raw;
    std::vector<boost::shared_ptr<Element>> shared;
    // The same rectangle is given to both overloads, so one case checks both listings.
    root->getUnsortedElements(c.x1, c.y1, c.x2, c.y2, raw);
    root->getUnsortedElements(c.x1, c.y1, c.x2, c.y2, shared);
    EXPECT_EQ(raw.size(), c.listed ? 1u : 0u);
    EXPECT_EQ(shared.size(), c.listed ? 1u : 0u);
}

// A rectangle whose edge lies exactly on an extent (x1 = 5, x2 = -5, y1 = 5, y2 = -5) lists
// nothing, while moving it one unit inward (4 or -4) lists the element.
INSTANTIATE_TEST_SUITE_P(
    Edges, QuadtreeListing,
    ::testing::Values(Listing{5, -100, 100, 100, false}, Listing{4, -100, 100, 100, true},
                      Listing{-100, -100, -5, 100, false}, Listing{-100, -100, -4, 100, true},
                      Listing{-100, 5, 100, 100, false}, Listing{-100, -100, 100, -5, false},
                      Listing{-1, -1, 1, 1, true}));

TEST(Quadtree, ListingsHaveNoFixedCapacity)
{
    const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
    for (int i = 0; i < 2500; ++i) {
        // 2500 elements are laid out on a 50 × 50 grid with a step of 7, covering 0 … 343 on each
        // axis, all inside the query rectangle below.
        root->addElement(makeElement(i % 50 * 7.0, i / 50 * 7.0, 2));
    }
    std::vector<Element*> raw;
    root->getUnsortedElements(-10, -10, 1000, 1000, raw);
    EXPECT_EQ(raw.size(), 2500u);
    std::vector<Element*> all;
    root->getAllUnsortedElements(all);
    EXPECT_EQ(all.size(), 2500u);
}

TEST(Quadtree, UpdateTouchesOnlyOverlappingElements)
{
    const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
    const auto inside = makeElement(10, 10, 4);
    const auto outside = makeElement(500, 10, 4);
    root->addElement(inside);
    root->addElement(outside);
    // Only the element inside (0, 0)–(100, 100) is updated; the one at x = 500 lies outside the
    // rectangle.
    root->update(0, 0, 100, 100);
    EXPECT_EQ(inside->updateCalls, 1);
    EXPECT_EQ(outside->updateCalls, 0);
    // updateAll ignores position, so each of the two elements gets one more update.
    root->updateAll();
    EXPECT_EQ(inside->updateCalls, 2);
    EXPECT_EQ(outside->updateCalls, 1);
}

TEST(Quadtree, SortedListingPutsTheLowestPriorityFirst)
{
    const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
    const int priorities[] = {5, 1, 5};
    for (int i = 0; i < 3; ++i) {
        const auto e = makeElement(i * 10.0, 0, 4);
        e->setDrawPriority(priorities[i]);
        root->addElement(e);
    }
    std::vector<boost::shared_ptr<Element>> sorted;
    // The sort is by ascending draw priority, so the element with priority 1 comes first, ahead of
    // both elements with 5.
    root->getSortedElements(-100, -100, 100, 100, sorted);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0]->getDrawPriority(), 1);
    EXPECT_EQ(sorted[1]->getDrawPriority(), 5);
    EXPECT_EQ(sorted[2]->getDrawPriority(), 5);
}

TEST(Quadtree, ListingsOfEntitiesAndTransfers)
{
    const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
    const auto entity = makeElement(0, 0, 4);
    const auto carried = makeElement(10, 0, 4);
    const auto wall = makeElement(20, 0, 4, Element::TYPE_WALL);
    carried->transferLevels = 2;
    wall->transferLevels = 5;
    // All three elements share one leaf and differ only in type and transferLevels.
    for (const auto& e : {entity, carried, wall}) {
        root->addElement(e);
    }
    std::vector<boost::shared_ptr<Element>> entities;
    // The wall is left out of the entity listing, so two of the three are returned.
    root->getAllEntities(entities);
    EXPECT_EQ(entities.size(), 2u);
    std::vector<boost::shared_ptr<Element>> transfers;
    // At transfer level 1 only carried is listed: the wall is not, though its level is 5, and
    // entity keeps the level makeElement gives it.
    root->getUnsortedElementsTransfers(1, -100, -100, 100, 100, transfers);
    ASSERT_EQ(transfers.size(), 1u);
    EXPECT_EQ(transfers[0], carried);
}

TEST(Quadtree, ElementsAtAndNodeLookup)
{
    const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
    const auto a = makeElement(0, 0, 4);
    const auto b = makeElement(30, 0, 4);
    root->addElement(a);
    root->addElement(b);
    std::vector<boost::shared_ptr<Element>> limited;
    // With the flag true the radius applies, and b, whose centre is 30 units away, is left out.
    root->getElementsAt(DOZE::Vector2d(0, 0), 10, true, limited);
    ASSERT_EQ(limited.size(), 1u);
    EXPECT_EQ(limited[0], a);
    std::vector<boost::shared_ptr<Element>> everything;
    // With the flag false, b is listed as well as a, even though it lies outside the radius.
    root->getElementsAt(DOZE::Vector2d(0, 0), 10, false, everything);
    EXPECT_EQ(everything.size(), 2u);
    // Returns the node that holds the element inside the rectangle; an element that was never
    // added gives null.
    EXPECT_EQ(root->findQuadtreeWithElement(-100, -100, 100, 100, b), b->node);
    EXPECT_EQ(root->findQuadtreeWithElement(-100, -100, 100, 100, makeElement(0, 0, 1)), nullptr);
}

// The entity searches.
class RejectAll : public EntityAffectTest {
public:
    // Refuses every candidate, so a search that consults this controller must end with nothing
    // found.
    bool affectEntity(ElementEntityBase*) override { return false; }
};

struct SearchWorld {
    // The searcher is itself in the tree, at the origin with size 10, and the search rectangle is
    // ±1000 around it.
    SearchWorld() : root(Quadtree::createRoot()), searcher(makeElement(0, 0, 10))
    {
        root->addElement(searcher);
        search.left = search.top = -1000;
        search.right = search.bottom = 1000;
        search.searcher = searcher.get();
    }
    // Every added candidate gets an area, 100 unless given, for the area-based searches.
    boost::shared_ptr<TestElement> add(double x, double y, double size, double area = 100)
    {
        const auto e = makeElement(x, y, size);
        e->area = area;
        root->addElement(e);
        return e;
    }
    std::unique_ptr<Quadtree> root;
    boost::shared_ptr<TestElement> searcher;
    EntitySearch search;
};

TEST(QuadtreeSearch, ClosestEntityKeepsTheFirstOfEqualScores)
{
    SearchWorld w;
    w.add(50, 0, 10);                 // edge gap 40
    w.add(30, 0, 10);                 // gap 20, node below the centre line
    const auto b = w.add(0, -30, 10); // gap 20, node above: walked first
    // closestDist is the starting limit: a candidate must score below it to be taken.
    w.search.closestDist = 100;
    // Gaps are measured edge to edge: the candidates score 50 − 10 = 40, 30 − 10 = 20 and 30 − 10
    // = 20.
    w.root->getClosestEntity(w.search);
    // Of the two candidates with gap 20, b is walked first and is kept; the later equal score does
    // not replace it.
    EXPECT_EQ(w.search.closestEnt.get(), b.get());
    EXPECT_DOUBLE_EQ(w.search.closestDist, 20.0);
}

TEST(QuadtreeSearch, ClosestEntityInOneNodeKeepsTheEarlierArrival)
{
    SearchWorld w;
    const auto first = w.add(30, 10, 10);
    w.add(10, 30, 10);
    // Both candidates are sqrt(1000) from the searcher's centre and share one node, so the tie
    // goes to the one added first.
    w.search.closestDist = 100;
    w.root->getClosestEntity(w.search);
    EXPECT_EQ(w.search.closestEnt.get(), first.get());
}

TEST(QuadtreeSearch, ClosestEntityRespectsTheStartingScoreAndTheRules)
{
    SearchWorld w;
    const auto far = w.add(30, 0, 10); // gap 20
    // The only candidate's gap of 20 is not below 15, so nothing is taken and the limit is left as
    // it was.
    w.search.closestDist = 15;
    w.root->getClosestEntity(w.search);
    EXPECT_EQ(w.search.closestEnt, nullptr);
    EXPECT_DOUBLE_EQ(w.search.closestDist, 15.0);

    // Its centre is 8 from the searcher's, less than the sum of the half sizes, 10, so the gap is
    // negative: 8 − 10 = -2.
    const auto overlapping = w.add(0, 8, 10); // gap -2
    w.root->getClosestEntity(w.search);
    EXPECT_EQ(w.search.closestEnt.get(), overlapping.get());
    EXPECT_DOUBLE_EQ(w.search.closestDist, -2.0);

    // Each rule sets one flag that excludes the overlapping candidate, so far must win instead.
    const struct {
        const char* name;
        void (*exclude)(TestElement&);
    } rules[] = {
        {"dead", [](TestElement& e) { e.dead = true; }},
        {"emitter", [](TestElement& e) { e.emitter = true; }},
        {"justEmitted", [](TestElement& e) { e.justEmitted = true; }},
        {"notEntity", [](TestElement& e) { e.elementType = Element::TYPE_DECORATION; }},
    };
    for (const auto& rule : rules) {
        SCOPED_TRACE(rule.name);
        TestElement& e = *overlapping;
        // The whole element is copied first so the four fields can be restored before the next
        // rule is tried.
        const TestElement saved = e;
        rule.exclude(e);
        w.search.closestEnt.reset();
        w.search.closestDist = 100;
        // ignoreJustEmitted is set so that the justEmitted rule excludes the candidate.
        w.search.ignoreJustEmitted = true;
        w.root->getClosestEntity(w.search);
        EXPECT_EQ(w.search.closestEnt.get(), far.get());
        e.dead = saved.dead;
        e.emitter = saved.emitter;
        e.justEmitted = saved.justEmitted;
        e.elementType = saved.elementType;
    }
    // With a controller that refuses everyone, even the overlapping candidate is not taken.
    RejectAll controller;
    w.search.controller = &controller;
    w.search.closestEnt.reset();
    w.search.closestDist = 100;
    w.root->getClosestEntity(w.search);
    EXPECT_EQ(w.search.closestEnt, nullptr);
}

// A candidate whose gap equals the limit is refused and one a hair below it is taken, at
// every scale: skipping far candidates early must never refuse one that the exact gap takes.
TEST(QuadtreeSearch, DistanceLimitsAreStrictAtEveryScale)
{
    // The cases range from tiny to large sizes and include zero sizes, an exact overlap and a
    // distance of 1e-9, so the limit is checked at many magnitudes.
    const struct {
        double searcherSize, x, y, size;
    } cases[] = {
        {10, 30, 0, 10}, {10, 3, 4, 10}, {0.002, 0.003, 0.001, 0.0005}, {40, 12345.6, -789.1, 55},
        {10, 0, 0, 10},  {0, 7, 0, 0},   {10, 1e-9, 0, 1e-9},           {300, 210.7, 170.3, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "candidate at (" << c.x << ", " << c.y << ")");
        SearchWorld w;
        w.searcher->side = c.searcherSize;
        const auto candidate = w.add(c.x, c.y, c.size, 1);
        w.search.left = w.search.top = -20000;
        w.search.right = w.search.bottom = 20000;
        // The exact gap comes from the same function the searches use.
        const double gap = ElementEntityBase::distanceToEntityCountRadius(*w.searcher, *candidate);
        // The next representable double above the gap: the smallest limit that must accept the
        // candidate.
        const double justAbove = std::nextafter(gap, 1e300);
        for (const double limit : {gap, justAbove}) {
            // A limit equal to the gap must refuse the candidate, and only the next double up
            // takes it.
            const ElementEntityBase* const expected = limit > gap ? candidate.get() : nullptr;
            w.search.closestEnt.reset();
            w.search.closestDist = limit;
            w.root->getClosestEntity(w.search);
            EXPECT_EQ(w.search.closestEnt.get(), expected);

            w.search.closestEnt.reset();
            w.search.closestDist = 1e300;
            // The candidate's area is 1, below maxArea 2, so only the radius decides in the area
            // search.
            w.search.maxArea = 2;
            w.search.withinRadius = limit;
            w.root->getClosestEntityWithArea(w.search);
            EXPECT_EQ(w.search.closestEnt.get(), expected);
        }
    }
}

TEST(QuadtreeSearch, ClosestWithAreaScoresRatioAndStaysInsideTheLevel)
{
    SearchWorld w;
    w.searcher->area = 100;
    // The score is the searcher's area divided by the candidate's, times 100, plus the gap: 100 /
    // 10 × 100 + 20 = 1020.
    w.add(30, 0, 10, 10);                      // ratio 10 -> 1000 + 20
    const auto large = w.add(60, 0, 10, 50);   // ratio 2 -> 200 + 50
    w.add(0, 30, 10, 200);                     // not below maxArea
    // Its score, 100 / 90 × 100 + 30 ≈ 141.1, would beat 250, but a centre exactly on the level's
    // left edge does not count as inside.
    const auto onEdge = w.add(-40, 0, 10, 90); // ratio 1.11 but on the level's left edge
    LevelBounds level{-40, -500, 500, 500};
    // withinLevel limits candidates to the level's bounds.
    w.search.withinLevel = &level;
    w.search.maxArea = 150;
    w.search.withinRadius = 1000;
    w.search.closestDist = 1e300;
    w.root->getClosestEntityWithArea(w.search);
    EXPECT_EQ(w.search.closestEnt.get(), large.get());
    EXPECT_DOUBLE_EQ(w.search.closestDist, 250.0);
    // Moving the edge one unit past the candidate puts it inside, and its lower score of about
    // 141.1 wins.
    level.left = -41;
    w.search.closestDist = 1e300;
    w.root->getClosestEntityWithArea(w.search);
    EXPECT_EQ(w.search.closestEnt.get(), onEdge.get());
}

TEST(QuadtreeSearch, ClosestTouchRatioOutOfBoundsAndEmitters)
{
    SearchWorld w;
    w.searcher->area = 200;
    // The searcher's area of 200 over 10 gives a ratio of exactly 20, which is refused, so the
    // ratio limit is strict.
    w.add(10, 0, 2, 10);                       // ratio exactly 20: rejected
    const auto outside = w.add(20, 0, 2, 100); // ratio 2, but out of bounds
    outside->outOfBoundsFor = 0.5;
    const auto emitter = w.add(40, 0, 2, 100); // ratio 2, carries an emitter: allowed
    emitter->emitter = true;
    // Distances are measured from the touch point, not from the searcher: the emitter's edge is 40
    // − 1 = 39 away.
    w.search.touchPoint = DOZE::Vector2d(0, 0);
    w.search.withinRadius = 1000;
    w.search.closestDist = 1e300;
    w.root->getClosestTouch(w.search);
    EXPECT_EQ(w.search.closestEnt.get(), emitter.get());
    // Score 239: the ratio 200 / 100 = 2, times 100, plus the gap of 39 from the touch point.
    EXPECT_DOUBLE_EQ(w.search.closestDist, 2 * 100.0 + 39.0);
}

TEST(QuadtreeSearch, GatherListsTheSearcherToo)
{
    SearchWorld w;
    w.add(30, 0, 10);
    const auto eaten = w.add(5, 0, 2);
    // Of the two other candidates only one is listed, and the near one is the one flagged
    // beingEaten.
    eaten->beingEaten = true;
    std::list<ElementEntityBase*> found;
    w.search.entities = &found;
    w.search.point = DOZE::Vector2d(0, 0);
    w.search.withinRadius = 40;
    w.search.maxArea = 1000;
    w.root->getEntitiesInRadius(w.search);
    // The searcher lies inside the radius too and is listed first, ahead of any other entity.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found.front(), w.searcher.get());
}

} // namespace
