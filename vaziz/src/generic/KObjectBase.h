#ifndef KOBJECTBASE_H
#define KOBJECTBASE_H

// Root of the engine classes. Holds nothing; deleting through it is always safe.
class KObjectBase {
public:
    KObjectBase() = default;
    virtual ~KObjectBase();
};

#endif
