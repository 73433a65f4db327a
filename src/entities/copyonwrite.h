#ifndef COPYONWRITE_H
#define COPYONWRITE_H

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

// A value that copies share until one of them changes it: reading goes to the shared value,
// edit() first takes a copy of its own when others hold the same one. Copying a holder costs
// a reference count instead of the value. A reference read before an edit may see the value
// the others still share. Main thread only.
template <class T>
class CopyOnWrite {
public:
    CopyOnWrite() : value(boost::make_shared<T>()) {}

    const T& operator*() const { return *value; }
    const T* operator->() const { return value.get(); }

    // The value to change, this holder's alone.
    T& edit()
    {
        if (value.use_count() > 1) {
            value = boost::make_shared<T>(*value);
        }
        return *value;
    }

    // True while another holder shares the same value.
    bool shared() const { return value.use_count() > 1; }

private:
    boost::shared_ptr<T> value;
};

#endif
