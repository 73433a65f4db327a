#ifndef DOZE_SERVICE_H
#define DOZE_SERVICE_H

#include "dozeserviceslots.h"

#include <boost/core/demangle.hpp>

#include <string>
#include <typeinfo>

namespace DOZE {

// The slot of one service interface. A higher layer that owns an implementation installs
// it at start-up and removes it (install(nullptr)) at shutdown; the slot does not own it.
// While nothing is installed, get() returns the interface's Null, a neutral implementation,
// so the GUI runs on its own in tests. Every slot the program uses enters itself in
// ServiceSlots, which also reports the first use of a Null.
//
// Interface must declare a nested class Null deriving from it (unless only find() is used).
template <class Interface>
class Service {
public:
    static Interface& get()
    {
        Interface* current = find();
        return current != nullptr ? *current : neutral();
    }
    // The installed implementation, or null where the caller's own stand-in is to do nothing.
    static Interface* find()
    {
        Interface* current = slot();
        if (current == nullptr && ServiceSlots::isReporting())
            ServiceSlots::standInUsed(name());
        return current;
    }
    static void install(Interface* implementation) { slot() = implementation; }
    // What is installed, for its owner: never reported.
    static Interface* installed() { return slot(); }
    static const std::string& name()
    {
        static const std::string interfaceName = boost::core::demangle(typeid(Interface).name());
        return interfaceName;
    }

private:
    static Interface*& slot()
    {
        static_cast<void>(entered);
        static Interface* current = nullptr;
        return current;
    }
    static Interface& neutral()
    {
        static typename Interface::Null instance;
        return instance;
    }
    static bool filled() { return installed() != nullptr; }

    static const bool entered;
};

template <class Interface>
const bool Service<Interface>::entered = ServiceSlots::add(Service<Interface>::name(),
                                                           &Service<Interface>::filled);

template <class Interface>
Interface& service()
{
    return Service<Interface>::get();
}

// Installs an implementation for its own lifetime and then puts back the one it replaced.
template <class Interface>
class ScopedService {
public:
    explicit ScopedService(Interface& implementation) : previous(Service<Interface>::installed())
    {
        Service<Interface>::install(&implementation);
    }
    ~ScopedService() { Service<Interface>::install(previous); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    Interface* previous;
};

} // namespace DOZE

#endif
