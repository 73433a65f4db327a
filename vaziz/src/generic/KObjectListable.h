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
    KObjectListable* previous = nullptr;
};

// The head of an intrusive list of T (a KObjectListable). The list never owns or frees
// its nodes; removing a node leaves the node's own links as they were.
template <typename T>
class KList : public KObjectListable {
public:
    int getCount() const { return count; }
    T* getHead() const { return static_cast<T*>(head); }
    T* getTail() const { return static_cast<T*>(tail); }

    void addToTail(T* node)
    {
        node->_lpNext = nullptr;
        node->previous = tail;
        if (tail)
            tail->_lpNext = node;
        else
            head = node;
        tail = node;
        ++count;
    }

    void addToHead(T* node)
    {
        node->previous = nullptr;
        node->_lpNext = head;
        if (head)
            head->previous = node;
        else
            tail = node;
        head = node;
        ++count;
    }

    void remove(T* node)
    {
        if (node->_lpNext)
            node->_lpNext->previous = node->previous;
        if (node->previous)
            node->previous->_lpNext = node->_lpNext;
        if (head == node)
            head = node->_lpNext;
        if (tail == node)
            tail = node->previous;
        --count;
    }

private:
    int count = 0;
    KObjectListable* head = nullptr;
    KObjectListable* tail = nullptr;
};

#endif
