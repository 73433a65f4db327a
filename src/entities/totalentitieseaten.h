#ifndef TOTALENTITIESEATEN_H
#define TOTALENTITIESEATEN_H

#include <map>
#include <string>

// How many entities of each definition the active profile has eaten. Singleton.
class TotalEntitiesEaten {
public:
    static TotalEntitiesEaten* instance();
    static void deleteInstance();

    TotalEntitiesEaten(const TotalEntitiesEaten&) = delete;
    TotalEntitiesEaten& operator=(const TotalEntitiesEaten&) = delete;

    // 0 for a name never eaten.
    int getNumEatenSpecificType(const std::string& name) const;

private:
    TotalEntitiesEaten() = default;
    ~TotalEntitiesEaten() = default;

    static TotalEntitiesEaten* pinstance;

    std::map<std::string, int> eaten;
};

#endif
