#ifndef DOZE_SINGLETON_H
#define DOZE_SINGLETON_H

// Defines, in the class's source file, the class-wide pointer and the two functions of a
// singleton whose class declares
//     static Class* instance();
//     static void deleteInstance();
//     static Class* pinstance;
// instance() makes the object on first use (with its default constructor, or with the
// expression given to DOZE_DEFINE_SINGLETON_MADE_BY); deleteInstance() deletes it and clears
// the pointer, so that the next instance() makes a new one. Use it inside the class's
// namespace.
#define DOZE_DEFINE_SINGLETON(Class) DOZE_DEFINE_SINGLETON_MADE_BY(Class, new Class())

#define DOZE_DEFINE_SINGLETON_MADE_BY(Class, making)                                           \
    Class* Class::pinstance = nullptr;                                                         \
    Class* Class::instance()                                                                   \
    {                                                                                          \
        if (pinstance == nullptr)                                                              \
            pinstance = making;                                                                \
        return pinstance;                                                                      \
    }                                                                                          \
    void Class::deleteInstance()                                                               \
    {                                                                                          \
        delete pinstance;                                                                      \
        pinstance = nullptr;                                                                   \
    }

#endif
