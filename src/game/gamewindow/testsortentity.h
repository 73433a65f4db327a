#ifndef TESTSORTENTITY_H
#define TESTSORTENTITY_H

// A sort key for trying out orderings: an int drawn at random (0..998) when made. The
// comparisons compare those ints.
class TestSortEntity {
public:
    TestSortEntity();

    int getValue() const { return value; }
    bool operator<(const TestSortEntity& other) const { return value < other.value; }
    bool operator>(const TestSortEntity& other) const { return value > other.value; }
    bool operator==(const TestSortEntity& other) const { return value == other.value; }

private:
    int value;
};

// a < b, for std::sort.
bool sortTestEntity(const TestSortEntity& a, const TestSortEntity& b);

#endif
