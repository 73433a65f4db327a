#ifndef KOBJECTLISTABLE_H
#define KOBJECTLISTABLE_H

#include "KObjectBase.h"

// A node of an intrusive doubly linked list (see KList). Both links are null after
// construction.
class KObjectListable : public KObjectBase {
public:
    KObjectListable() = default;
    ~KObjectListable() override;

    KObjectListable* _lpNext = nullptr;
    KObjectListable* _lpPrevious = nullptr;
};

// The head of an intrusive list of T (a KObjectListable). The list never owns or frees
// its nodes; removing a node leaves the node's own links as they were.
template <typename T>
class KList : public KObjectListable {
public:
    int getCount() const { return _nCount; }
    T* getHead() const { return static_cast<T*>(_lpHead); }
    T* getTail() const { return static_cast<T*>(_lpTail); }

    void addToTail(T* node)
    {
        node->_lpNext = nullptr;
        node->_lpPrevious = _lpTail;
        if (_lpTail)
            _lpTail->_lpNext = node;
        else
            _lpHead = node;
        _lpTail = node;
        ++_nCount;
    }

    void addToHead(T* node)
    {
        node->_lpPrevious = nullptr;
        node->_lpNext = _lpHead;
        if (_lpHead)
            _lpHead->_lpPrevious = node;
        else
            _lpTail = node;
        _lpHead = node;
        ++_nCount;
    }

    void remove(T* node)
    {
        if (node->_lpNext)
            node->_lpNext->_lpPrevious = node->_lpPrevious;
        if (node->_lpPrevious)
            node->_lpPrevious->_lpNext = node->_lpNext;
        if (_lpHead == node)
            _lpHead = node->_lpNext;
        if (_lpTail == node)
            _lpTail = node->_lpPrevious;
        --_nCount;
    }

private:
    int _nCount = 0;
    KObjectListable* _lpHead = nullptr;
    KObjectListable* _lpTail = nullptr;
};

#endif
