#pragma once

// Root of the engine classes. Holds nothing; deleting through it is always safe.
class KObjectBase {
public:
    KObjectBase() = default;
    virtual ~KObjectBase();
};
