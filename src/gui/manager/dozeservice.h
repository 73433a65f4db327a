#ifndef DOZE_SERVICE_H
#define DOZE_SERVICE_H

namespace DOZE {

// The slot of one service interface. A higher layer that owns an implementation installs
// it at start-up and removes it (install(nullptr)) at shutdown; the slot does not own it.
// While nothing is installed, get() returns the interface's Null, a neutral implementation,
// so the GUI runs on its own in tests.
//
// Interface must declare a nested class Null deriving from it.
template <class Interface>
class Service {
public:
    static Interface& get()
    {
        Interface* current = slot();
        return current != nullptr ? *current : neutral();
    }
    static void install(Interface* implementation) { slot() = implementation; }
    static Interface* installed() { return slot(); }

private:
    static Interface*& slot()
    {
        static Interface* current = nullptr;
        return current;
    }
    static Interface& neutral()
    {
        static typename Interface::Null instance;
        return instance;
    }
};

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
